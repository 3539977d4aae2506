// The rooms of online play, wherever they are kept: in this process's memory
// or in a Redis shared by several processes. The HTTP side (service.cpp)
// sees only this.
#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace rdv {

// Members 0..3 are players (0 the host), 4.. spectators.
constexpr int kPlayers = 4;
constexpr int kSpectators = 8;
constexpr int kMembers = kPlayers + kSpectators;
constexpr int kInboxMessages = 32;     // waiting in one member's inbox
constexpr size_t kInboxBytes = 64 * 1024;
constexpr size_t kDataBytes = 8 * 1024;  // one message's data
constexpr size_t kNameBytes = 32;

enum class Fail { none, no_such_room, bad_token, room_full, busy };

struct Limits {
  int room_seconds = 60;
  int max_rooms = 20000;    // in this process, or in the shared Redis
  int rate_per_minute = 30; // room creations, and joins, per source address
};

struct Entry {  // a new member: the host of a new room or a guest
  Fail fail = Fail::none;
  std::string code;
  std::string token;
  int member = -1;
};

struct MemberName {
  int member;
  std::string name;
};

class Store {
public:
  virtual ~Store() = default;
  virtual Entry create(const std::string& name) = 0;
  virtual Entry join(const std::string& code, const std::string& name, bool spectator) = 0;
  // Which member of the room holds this token (constant-time compared).
  virtual Fail member_of(const std::string& code, const std::string& token, int& member) = 0;
  virtual Fail renew(const std::string& code) = 0;
  virtual Fail members(const std::string& code, std::vector<MemberName>& out) = 0;
  // message is one encoded JSON object {"from":F,"kind":K,"data":D}
  virtual Fail send(const std::string& code, int from, int to, const std::string& message) = 0;
  // Takes every waiting message; waits until `until` for the first one.
  // The token is the member's: should it leave while this waits, whoever
  // gets its seat next does not have their messages taken.
  virtual Fail take(const std::string& code, int member, const std::string& token,
                    std::vector<std::string>& out, std::chrono::steady_clock::time_point until) = 0;
  virtual Fail leave(const std::string& code, int member) = 0;
  // A room creation or a join from this address: false when over its rate.
  virtual bool allow(const char* what, const std::string& address) = 0;
  // The server is stopping: every long poll answers now, and later ones at once.
  virtual void close() = 0;
};

}  // namespace rdv
