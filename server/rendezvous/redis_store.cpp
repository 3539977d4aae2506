/*
 * Keeps rooms in Redis by turning each Store call into one command or one Lua script, sent through
 * a RedisLink. Scripts answer with small numbers or words, which are mapped here to Fail values; a
 * null reply means Redis failed and becomes busy. The process itself holds no room state, just the
 * connection pool, the limits and the closing flag. A waiting take asks again and again until
 * something arrives, its time is up or close is called.
 */
#include "redis_store.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "json.h"
#include "redis_link.h"
#include "redis_scripts.h"
#include "secure.h"

namespace rdv {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollEvery = std::chrono::milliseconds(50);

// Wall-clock time rather than the steady clock, because the expiry scores are compared across
// processes.
std::string now_ms() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return std::to_string(ms.count());
}

class RedisStore final : public Store {
public:
  RedisStore(const std::string& host, int port, const Limits& limits)
      : link_(host, port), limits_(limits) {}

  bool reachable(std::string& error) { return link_.reachable(error); }

  Entry create(const std::string& name) override {
    Entry e;
    // A code already in use leads to another try with a new one. Any other answer but "ok", a
    // failed Redis included, ends the loop, and so do eight taken codes in a row; both give busy.
    for (int attempt = 0; attempt < 8; ++attempt) {
      std::string code = new_code(), token = new_token();
      Reply r = script(lua::kCreate, code, {code, token, name, seconds(), now_ms(),
                                            std::to_string(limits_.max_rooms)});
      std::string said = r && r->type == REDIS_REPLY_STRING ? std::string(r->str, r->len) : "";
      if (said == "taken") continue;
      if (said != "ok") break;
      e.code = code;
      e.token = token;
      e.member = 0;
      return e;
    }
    e.fail = Fail::busy;
    return e;
  }

  Entry join(const std::string& code, const std::string& name, bool spectator) override {
    Entry e;
    // Seat 0 belongs to the room's creator. Players are offered 1 to kPlayers - 1 and spectators
    // kPlayers to kMembers - 1, and the script gives out the lowest free seat in that range.
    std::string first = std::to_string(spectator ? kPlayers : 1);
    std::string last = std::to_string((spectator ? kMembers : kPlayers) - 1);
    std::string token = new_token();
    // Starts in the middle of an object because the seat is not known yet: the script puts
    // '{"from":' and the number in front, so seat 2 yields {"from":2,"kind":"joined", and so on.
    std::string notice = ",\"kind\":\"joined\",\"data\":" + quote(name) + "}";
    Reply r = script(lua::kJoin, code, {token, name, first, last, notice, count(), bytes()});
    // -3 stands for a failed or unexpected reply and falls through to busy.
    long long m = r && r->type == REDIS_REPLY_INTEGER ? r->integer : -3;
    e.fail = m == -1 ? Fail::no_such_room : m == -2 ? Fail::room_full : m < 0 ? Fail::busy
                                                                             : Fail::none;
    if (e.fail != Fail::none) return e;
    e.code = code;
    e.token = token;
    e.member = static_cast<int>(m);
    return e;
  }

  Fail member_of(const std::string& code, const std::string& token, int& member) override {
    Reply r = link_.run({"HGETALL", room_key(code)});
    if (!r) return Fail::busy;
    // Redis answers HGETALL for a missing key with an empty array, not an error.
    if (r->elements == 0) return Fail::no_such_room;
    member = -1;
    // The reply alternates field and value, so "t3" followed by a token equal to the caller's
    // makes member 3. The "n" fields hold names and are passed over.
    for (size_t i = 0; i + 1 < r->elements; i += 2) {
      std::string field(r->element[i]->str, r->element[i]->len);
      std::string value(r->element[i + 1]->str, r->element[i + 1]->len);
      if (field[0] == 't' && same_secret(value, token)) member = std::stoi(field.substr(1));
    }
    return member < 0 ? Fail::bad_token : Fail::none;
  }

  Fail renew(const std::string& code) override {
    Reply r = script(lua::kRenew, code, {code, seconds(), now_ms(), std::to_string(kMembers)});
    if (!r) return Fail::busy;
    return r->integer == 1 ? Fail::none : Fail::no_such_room;
  }

  Fail members(const std::string& code, std::vector<MemberName>& out) override {
    Reply r = link_.run({"HGETALL", room_key(code)});
    if (!r) return Fail::busy;
    if (r->elements == 0) return Fail::no_such_room;
    std::string names[kMembers];
    bool present[kMembers] = {};
    for (size_t i = 0; i + 1 < r->elements; i += 2) {
      std::string field(r->element[i]->str, r->element[i]->len);
      int m = std::stoi(field.substr(1));
      if (m < 0 || m >= kMembers) continue;
      if (field[0] == 't') present[m] = true;
      if (field[0] == 'n') names[m].assign(r->element[i + 1]->str, r->element[i + 1]->len);
    }
    // A seat counts as taken by its token field, not by its name, and out is filled in seat order.
    for (int m = 0; m < kMembers; ++m)
      if (present[m]) out.push_back({m, names[m]});
    return Fail::none;
  }

  Fail send(const std::string& code, int from, int to, const std::string& message) override {
    Reply r = script(lua::kSend, code,
                     {std::to_string(to), message, count(), bytes(), std::to_string(from)});
    if (!r) return Fail::busy;
    // 0 means the receiver's inbox is full. The negative answers, for a sender or a receiver no
    // longer in the room, both become no_such_room.
    return r->integer == 1 ? Fail::none : r->integer == 0 ? Fail::busy : Fail::no_such_room;
  }

  Fail take(const std::string& code, int member, const std::string& token,
            std::vector<std::string>& out, Clock::time_point until) override {
    // Polls Redis briefly rather than holding a connection of its own.
    for (;;) {
      // The script empties the inbox as it reads it, so a message is handed out once. It also
      // compares the token on every pass, so a wait ends with bad_token if the seat has changed
      // hands meanwhile.
      Reply r = script(lua::kTake, code, {std::to_string(member), token});
      if (!r) return Fail::busy;
      // Messages come as an array; an integer is a refusal.
      if (r->type == REDIS_REPLY_INTEGER) return r->integer == -1 ? Fail::no_such_room : Fail::bad_token;
      for (size_t i = 0; i < r->elements; ++i)
        out.emplace_back(r->element[i]->str, r->element[i]->len);
      auto now = Clock::now();
      // Tested after the read, so a call whose deadline has already passed still collects what is
      // waiting.
      if (!out.empty() || now >= until || closing_) return Fail::none;
      // With 20 ms left it sleeps 20 rather than 50, so the deadline is not slept past.
      std::this_thread::sleep_for(std::min<Clock::duration>(kPollEvery, until - now));
    }
  }

  Fail leave(const std::string& code, int member) override {
    std::string notice = message_text(member, "left", "");
    // When member 0 leaves, the script deletes the whole room with its inboxes and the notice goes
    // unused. For anyone else it clears that seat and puts the notice in member 0's inbox.
    Reply r = script(lua::kLeave, code, {code, std::to_string(member), std::to_string(kMembers),
                                         notice, count(), bytes()});
    if (!r) return Fail::busy;
    return r->integer == 1 ? Fail::none : Fail::no_such_room;
  }

  bool allow(const char* what, const std::string& address) override {
    auto minute = std::chrono::duration_cast<std::chrono::minutes>(
        std::chrono::system_clock::now().time_since_epoch());
    // The minute's number is part of the key, so a new minute starts from a fresh count, shared by
    // all processes on this Redis. If Redis fails, the call is refused.
    std::string key = std::string("rdv:rate:") + what + ":" + address + ":" +
                      std::to_string(minute.count());
    Reply r = link_.run({"EVAL", lua::kCount, "1", key});
    return r && r->type == REDIS_REPLY_INTEGER && r->integer <= limits_.rate_per_minute;
  }

  void close() override { closing_ = true; }

private:
  static std::string room_key(const std::string& code) { return "rdv:" + code + ":room"; }
  std::string seconds() const { return std::to_string(limits_.room_seconds); }
  static std::string count() { return std::to_string(kInboxMessages); }
  static std::string bytes() { return std::to_string(kInboxBytes); }

  Reply script(const std::string& lua, const std::string& code, std::vector<std::string> args) {
    // "1" is the number of keys: the room's hash becomes KEYS[1] and the prefix ARGV[1], so the
    // caller's first argument is ARGV[2] in the script.
    std::vector<std::string> words = {"EVAL", lua, "1", room_key(code), "rdv:" + code};
    for (auto& a : args) words.push_back(std::move(a));
    return link_.run(words);
  }

  RedisLink link_;
  Limits limits_;
  // Atomic because close sets it while other threads may be waiting in take, which see it on their
  // next pass.
  std::atomic<bool> closing_{false};
};

}  // namespace

std::unique_ptr<Store> redis_store(const std::string& host, int port, const Limits& limits,
                                   std::string& error) {
  auto store = std::make_unique<RedisStore>(host, port, limits);
  if (!store->reachable(error)) return nullptr;
  return store;
}

}  // namespace rdv
