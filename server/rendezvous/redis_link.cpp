/*
 * Runs Redis commands over pooled connections, opening one when none is idle. The mutex covers the
 * idle list but not the network traffic, so threads can wait on Redis at the same time, each with
 * its own connection.
 */
#include "redis_link.h"

#include <sys/time.h>

namespace rdv {

RedisLink::~RedisLink() {
  for (redisContext* c : idle_) redisFree(c);
}

redisContext* RedisLink::borrow() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      redisContext* c = idle_.back();
      idle_.pop_back();
      return c;
    }
  }
  // One second, for connecting and for each later read or write.
  timeval timeout{1, 0};
  redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, timeout);
  if (c && !c->err && redisSetTimeout(c, timeout) == REDIS_OK) return c;
  if (c) redisFree(c);
  return nullptr;
}

Reply RedisLink::run(const std::vector<std::string>& words) {
  redisContext* c = borrow();
  if (!c) return nullptr;
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  for (const auto& w : words) {
    argv.push_back(w.data());
    lengths.push_back(w.size());
  }
  auto* r = static_cast<redisReply*>(
      redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data()));
  // An error reply closes the connection as well, and the caller sees the same null as for a lost
  // link.
  if (!r || c->err || r->type == REDIS_REPLY_ERROR) {
    if (r) freeReplyObject(r);
    redisFree(c);
    return nullptr;
  }
  std::lock_guard lock(mutex_);
  idle_.push_back(c);
  return Reply(r);
}

bool RedisLink::reachable(std::string& error) {
  Reply r = run({"PING"});
  if (!r) error = "cannot reach Redis at " + host_ + ":" + std::to_string(port_);
  return r != nullptr;
}

}  // namespace rdv
