// One member's link as the session sees it: the ICE link, its description
// sent through the rendezvous once gathered, and the loopback bridge to the
// game's ENet opened once the link is up.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "bridge.h"
#include "ice_link.h"
#include "main_loop.h"
#include "rendezvous.h"

namespace online {

struct PeerPlace {
  MainLoop& loop;
  Rendezvous& rendezvous;
  const Room& room;
  unsigned gamePort = 0;  // host: where the game listens; 0 on a guest
};

class PeerLink {
 public:
  PeerLink(PeerPlace place, int member, LinkSettings settings);
  ~PeerLink();
  PeerLink(const PeerLink&) = delete;
  PeerLink& operator=(const PeerLink&) = delete;

  bool start();
  void remoteDescription(const std::string& text);
  bool up() const { return up_; }
  bool failed() const { return failed_; }
  unsigned bridgePort() const { return bridge_.port(); }
  IceLink& ice() { return *link_; }
  std::function<void()> onUp;  // after `link N ...` is printed
  std::chrono::steady_clock::time_point started;

 private:
  void gathered();
  void ready();
  void fromGame();
  PeerPlace place_;
  int member_;
  std::unique_ptr<IceLink> link_;
  Bridge bridge_;
  bool up_ = false, failed_ = false;
};

// Closes every link given (each releases its relay allocation) and serves
// the loop until all are closed or `boundMs` has passed.
void closeLinks(MainLoop& loop, const std::vector<IceLink*>& links, int boundMs);

}  // namespace online
