// The HTTP calls of the rendezvous, on top of a Store.
#pragma once
#include <atomic>
#include <string>

#include "store.h"

namespace httplib {
class Server;
}

namespace rdv {

struct ServiceConfig {
  std::string turn_url;     // turn:HOST:PORT
  std::string turn_secret;  // shared with coturn; never leaves the server
  int turn_seconds = 300;   // how long minted credentials stay good
  int max_waiting = 64;     // long polls held at once; the rest answer at once
  int room_seconds = 60;
};

class Service {
public:
  Service(Store& store, ServiceConfig config) : store_(store), config_(std::move(config)) {}
  void install(httplib::Server& server);

private:
  Store& store_;
  ServiceConfig config_;
  std::atomic<int> waiting_{0};
  friend struct Calls;
};

}  // namespace rdv
