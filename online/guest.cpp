// join: one link, to the host (member 0), and the bridge the game's ENet
// connects to.
#include <chrono>

#include "ending.h"
#include "inbox.h"
#include "peer_link.h"
#include "sessions.h"
#include "status.h"

namespace online {

namespace {

// The limit applies only while the link is not up; after that, failed() alone can end it.
bool tooLate(const PeerLink& link) {
  return !link.up() && std::chrono::steady_clock::now() - link.started > std::chrono::seconds(kLinkTimeoutSeconds);
}

int serveGuest(MainLoop& loop, Ending& ending, InboxReader& inbox, PeerLink& host) {
  while (!ending.requested()) {
    loop.runOnce(250);
    Failure gone;
    // Only the host's "ice" messages matter here, since a guest has a single link, to member 0.
    for (const Message& m : inbox.take(gone))
      if (m.from == 0 && m.kind == "ice") host.remoteDescription(m.data);
    if (host.failed() || tooLate(host)) {
      sayError("link-failed", "No link to the host could be made.");
      return 1;
    }
  }
  return 0;
}

}  // namespace

int failWith(const Failure& failure) {
  sayError(failure.word, failure.sentence);
  return 1;
}

int runGuest(const Options& options) {
  // The address and the code are checked before anything is opened, so a bad one ends the run
  // without contacting the rendezvous.
  if (Failure f = refuseAddress(options.url)) return failWith(f);
  std::string code = normalCode(options.code);
  if (code.empty()) return failWith({"no-such-room", "That is not an invite code.", 0});
  MainLoop loop;
  Ending ending(loop);
  sayStep("rendezvous");
  RendezvousAddress address{options.url, options.caFile};
  Rendezvous rendezvous(address);
  Room room;
  if (Failure f = rendezvous.joinRoom(code, options.name, room, options.spectator)) return failWith(f);
  int status = 0;
  {
    InboxReader inbox(address, room);
    // The callback is empty because waking the loop is enough: serveGuest takes the messages after
    // each runOnce.
    loop.watch(inbox.wakeFd(), [] {});
    sayStep("gathering");
    PeerLink host({loop, rendezvous, room, 0}, 0, {room.turn, false, {}});
    // Set before start(), so the link cannot come up unheard. The bridge's port is told before
    // "connected", so a reader has it by then.
    host.onUp = [&host] {
      say("bridge " + std::to_string(host.bridgePort()));
      sayStep("connected");
    };
    if (!host.start()) {
      sayError("link-failed", "The network link could not be started.");
      status = 1;
    } else {
      status = serveGuest(loop, ending, inbox, host);
    }
    // The link is closed while the loop, the room and the inbox still exist. The block then
    // destroys host and inbox, and the room is left last.
    closeLinks(loop, {&host.ice()}, kCloseBoundMs);
    loop.unwatch(inbox.wakeFd());
  }
  (void)rendezvous.leave(room);
  return status;
}

}  // namespace online
