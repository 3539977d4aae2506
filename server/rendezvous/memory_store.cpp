/*
 * Keeps rooms, members and their inboxes in memory behind one mutex. create and join seat members
 * and give out tokens, send puts text in an inbox, and take waits on a condition variable until
 * some arrives. Expired rooms are dropped when next looked up or by the sweep in create. The
 * public methods take the lock and the private helpers rely on it being held, so a helper must not
 * call a public method.
 */
#include "memory_store.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <unordered_map>

#include "json.h"
#include "rate_bucket.h"
#include "secure.h"

namespace rdv {

namespace {

using Clock = std::chrono::steady_clock;

// bytes is the total size of the messages in inbox; put, take and clear keep it in step with
// queued_.
struct Slot {
  bool present = false;
  std::string token, name;
  std::vector<std::string> inbox;  // (a deque would cost half a kilobyte empty)
  size_t bytes = 0;
};

struct Room {
  Clock::time_point expires;
  std::array<Slot, kMembers> slots;
};

class MemoryStore final : public Store {
public:
  explicit MemoryStore(const Limits& limits) : limits_(limits), buckets_(limits.rate_per_minute) {}

  Entry create(const std::string& name) override {
    std::lock_guard lock(mutex_);
    // Done before the count, so that expired rooms do not fill the limit.
    sweep();
    Entry e;
    if (rooms_.size() >= static_cast<size_t>(limits_.max_rooms)) return fail(Fail::busy);
    // A new code may already be in use; after eight such clashes the caller is told the store is
    // busy.
    for (int attempt = 0; attempt < 8 && e.code.empty(); ++attempt) {
      std::string code = new_code();
      if (!rooms_.count(code)) e.code = code;
    }
    if (e.code.empty()) return fail(Fail::busy);
    Room& room = rooms_[e.code];
    room.expires = Clock::now() + std::chrono::seconds(limits_.room_seconds);
    e.member = 0;
    e.token = new_token();
    seat(room.slots[0], e.token, name);
    return e;
  }

  Entry join(const std::string& code, const std::string& name, bool spectator) override {
    std::lock_guard lock(mutex_);
    Room* room = find(code);
    if (!room) return fail(Fail::no_such_room);
    // Slot 0 is the creator's. Players take 1 up to kPlayers - 1, spectators kPlayers up to
    // kMembers - 1.
    int first = spectator ? kPlayers : 1, last = spectator ? kMembers : kPlayers;
    for (int m = first; m < last; ++m) {
      if (room->slots[m].present) continue;
      Entry e;
      e.code = code;
      e.member = m;
      e.token = new_token();
      seat(room->slots[m], e.token, name);
      // Tells the creator who came; the join stands even if that inbox is full.
      put(room->slots[0], message_text(m, "joined", name));
      return e;
    }
    return fail(Fail::room_full);
  }

  Fail member_of(const std::string& code, const std::string& token, int& member) override {
    std::lock_guard lock(mutex_);
    Room* room = find(code);
    if (!room) return Fail::no_such_room;
    member = -1;
    for (int m = 0; m < kMembers; ++m) {  // every slot looked at, whichever matches
      const Slot& s = room->slots[m];
      if (s.present && same_secret(s.token, token)) member = m;
    }
    return member < 0 ? Fail::bad_token : Fail::none;
  }

  Fail renew(const std::string& code) override {
    std::lock_guard lock(mutex_);
    Room* room = find(code);
    if (!room) return Fail::no_such_room;
    // Counted from now, not added to the time left.
    room->expires = Clock::now() + std::chrono::seconds(limits_.room_seconds);
    return Fail::none;
  }

  Fail members(const std::string& code, std::vector<MemberName>& out) override {
    std::lock_guard lock(mutex_);
    Room* room = find(code);
    if (!room) return Fail::no_such_room;
    for (int m = 0; m < kMembers; ++m)
      if (room->slots[m].present) out.push_back({m, room->slots[m].name});
    return Fail::none;
  }

  Fail send(const std::string& code, int from, int to, const std::string& message) override {
    std::lock_guard lock(mutex_);
    Room* room = find(code);
    // from must be a slot number already settled, for example by member_of; only to is
    // range-checked.
    if (!room || !room->slots[from].present) return Fail::no_such_room;
    if (to < 0 || to >= kMembers || !room->slots[to].present) return Fail::no_such_room;
    return put(room->slots[to], message) ? Fail::none : Fail::busy;
  }

  Fail take(const std::string& code, int member, const std::string& token,
            std::vector<std::string>& out, Clock::time_point until) override {
    std::unique_lock lock(mutex_);
    for (;;) {
      // Looked up again after each wait: the lock was released meanwhile, so the room may be gone
      // or the slot taken by someone with another token.
      Room* room = find(code);
      if (!room) return Fail::no_such_room;
      Slot& s = room->slots[member];
      if (!s.present || !same_secret(s.token, token)) return Fail::bad_token;
      // At the deadline or on closing an empty inbox also returns, as success with no messages.
      if (!s.inbox.empty() || Clock::now() >= until || closing_) {
        for (auto& m : s.inbox) out.push_back(std::move(m));
        queued_ -= s.bytes;
        s.inbox.clear();
        s.bytes = 0;
        return Fail::none;
      }
      // Messages for other members or rooms wake this too; the loop then checks and waits again.
      arrived_.wait_until(lock, until);
    }
  }

  Fail leave(const std::string& code, int member) override {
    std::lock_guard lock(mutex_);
    Room* room = find(code);
    if (!room) return Fail::no_such_room;
    if (member == 0) {
      // The creator's leaving ends the room for everyone, and room points to nothing after this.
      drop(rooms_.find(code));
    } else {
      clear(room->slots[member]);
      put(room->slots[0], message_text(member, "left", ""));
    }
    // Dropping a room wakes nobody by itself; waiting takes must wake to find it gone.
    arrived_.notify_all();
    return Fail::none;
  }

  bool allow(const char* what, const std::string& address) override {
    std::lock_guard lock(mutex_);
    // The key joins the kind of call and the address, so each kind is limited separately.
    return buckets_.take(std::string(what) + " " + address, Clock::now());
  }

  void close() override {
    std::lock_guard lock(mutex_);
    closing_ = true;
    arrived_.notify_all();
  }

private:
  static Entry fail(Fail f) {
    Entry e;
    e.fail = f;
    return e;
  }

  void seat(Slot& s, const std::string& token, const std::string& name) {
    clear(s);
    s.present = true;
    s.token = token;
    s.name = name;
  }

  void clear(Slot& s) {
    // Has to come before the reset, which sets bytes to zero.
    queued_ -= s.bytes;
    s = Slot{};
  }

  bool put(Slot& s, const std::string& message) {
    // All three limits are tested before anything changes: messages in this inbox, its bytes, and
    // the bytes queued in all rooms.
    if (s.inbox.size() >= kInboxMessages || s.bytes + message.size() > kInboxBytes ||
        queued_ + message.size() > kQueuedBytes)
      return false;
    s.inbox.push_back(message);
    s.bytes += message.size();
    queued_ += message.size();
    arrived_.notify_all();
    return true;
  }

  // The pointer is good only while the lock is held and the room is not dropped.
  Room* find(const std::string& code) {
    auto it = rooms_.find(code);
    if (it == rooms_.end()) return nullptr;
    if (it->second.expires <= Clock::now()) {
      drop(it);
      return nullptr;
    }
    return &it->second;
  }

  void drop(std::unordered_map<std::string, Room>::iterator it) {
    // Gives the queued bytes back to queued_ before the slots vanish.
    for (Slot& s : it->second.slots) clear(s);
    rooms_.erase(it);
  }

  // Forgets rooms nobody renewed; at most once a second, as it visits them all.
  void sweep() {
    auto now = Clock::now();
    if (now < next_sweep_) return;
    next_sweep_ = now + std::chrono::seconds(1);
    for (auto it = rooms_.begin(); it != rooms_.end();) {
      // Taken first, because drop erases it and makes it invalid.
      auto next = std::next(it);
      if (it->second.expires <= now) drop(it);
      it = next;
    }
  }

  Limits limits_;
  std::mutex mutex_;
  // Shared by all rooms, hence notify_all: waking a single waiter could pick the wrong one.
  std::condition_variable arrived_;
  std::unordered_map<std::string, Room> rooms_;
  RateBuckets buckets_;
  // Sum of bytes over all slots of all rooms.
  size_t queued_ = 0;
  bool closing_ = false;
  Clock::time_point next_sweep_{};
};

}  // namespace

std::unique_ptr<Store> memory_store(const Limits& limits) {
  return std::make_unique<MemoryStore>(limits);
}

}  // namespace rdv
