// The rendezvous service's calls, over HTTPS. Each thread keeps a client of
// its own (a client is not shared between threads).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "json.h"
#include "turn.h"

namespace httplib {
class Client;
}

namespace online {

struct RendezvousAddress {
  std::string url;     // https://HOST[:PORT]
  std::string caFile;  // trust this certificate (a test server's) instead of the system's
};

// What went wrong, in the words of the status lines; an empty word is success.
struct Failure {
  std::string word;
  std::string sentence;
  int status = 0;  // the HTTP status, 0 when none came
  explicit operator bool() const { return !word.empty(); }
};

Failure failureOfStatus(int status, const std::string& body);
Failure refuseAddress(const std::string& url);  // empty unless the URL is unusable

struct Room {
  std::string code;
  std::string token;
  int member = -1;
  TurnServer turn;
  int expiresIn = 60;  // seconds the room lives unless the host renews it
};

struct Message {
  int from = -1;
  std::string kind;
  std::string data;
};

class Rendezvous {
 public:
  explicit Rendezvous(const RendezvousAddress& address);
  ~Rendezvous();
  Rendezvous(const Rendezvous&) = delete;
  Rendezvous& operator=(const Rendezvous&) = delete;

  Failure createRoom(const std::string& name, Room& room);
  Failure joinRoom(const std::string& code, const std::string& name, Room& room, bool spectator = false);
  Failure renew(Room& room);  // also updates room.expiresIn
  Failure sendTo(const Room& room, int member, const std::string& kind, const std::string& data);
  Failure inbox(const Room& room, int waitSeconds, std::vector<Message>& out);
  Failure leave(const Room& room);
  void stop();  // from another thread: ends a call in progress

 private:
  Failure call(const char* method, const std::string& path, const std::string& body,
               const std::string& token, Json& reply);
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace online
