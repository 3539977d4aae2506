// A small pool of hiredis connections: each call borrows one, and a
// connection that failed is closed rather than given back.
#pragma once
#include <hiredis/hiredis.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rdv {

struct ReplyFree {
  void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

class RedisLink {
public:
  RedisLink(std::string host, int port) : host_(std::move(host)), port_(port) {}
  ~RedisLink();
  // Runs one command given as its words; nothing when Redis failed.
  Reply run(const std::vector<std::string>& words);
  bool reachable(std::string& error);

private:
  redisContext* borrow();
  std::string host_;
  int port_;
  std::mutex mutex_;
  std::vector<redisContext*> idle_;
};

}  // namespace rdv
