/*
 * Ties one ICE link to the rendezvous and to the game's bridge. Once gathering ends the local
 * description is sent to the member; once the link works the bridge opens, and data then flows
 * both ways. Failures only set a flag, which the owner polls.
 */
#include "peer_link.h"

#include <cstdio>

#include "status.h"

namespace online {

PeerLink::PeerLink(PeerPlace place, int member, LinkSettings settings)
    : started(std::chrono::steady_clock::now()), place_(place), member_(member) {
  LinkEvents events;
  events.gathered = [this] { gathered(); };
  events.ready = [this] { ready(); };
  events.failed = [this] { failed_ = true; };
  events.received = [this](const char* data, size_t size) { bridge_.sendToGame(data, size); };
  link_ = std::make_unique<IceLink>(place.loop.context(), settings, std::move(events));
}

PeerLink::~PeerLink() {
  // The watch calls into this object, so it must go first.
  if (bridge_.fd() >= 0) place_.loop.unwatch(bridge_.fd());
}

bool PeerLink::start() { return link_->start(); }

void PeerLink::remoteDescription(const std::string& text) {
  sayStep("checking");
  if (!link_->setRemote(text)) failed_ = true;
}

void PeerLink::gathered() {
  Failure f = place_.rendezvous.sendTo(place_.room, member_, "ice", link_->localDescription());
  if (f) {
    std::fprintf(stderr, "quentariso-online: description to %d not sent: %s\n", member_, f.sentence.c_str());
    failed_ = true;
  }
}

void PeerLink::ready() {
  // A game port of 0 marks a guest.
  bool opened = place_.gamePort ? bridge_.openForHost(place_.gamePort) : bridge_.openForGuest();
  if (!opened) {
    failed_ = true;
    return;
  }
  place_.loop.watch(bridge_.fd(), [this] { fromGame(); });
  up_ = true;
  say("link " + std::to_string(member_) + " " + pathWord(link_->path()));
  if (onUp) onUp();
}

void PeerLink::fromGame() {
  char buffer[2048];
  // At most 64 reads a turn, so a busy game cannot hold up the loop; poll reports what remains
  // next time.
  for (int i = 0; i < 64; ++i) {
    long n = bridge_.receive(buffer, sizeof buffer);
    if (n < 0) return;
    link_->send(buffer, static_cast<size_t>(n));
  }
}

// The closed answers arrive through the loop, so it has to be run while waiting.
void closeLinks(MainLoop& loop, const std::vector<IceLink*>& links, int boundMs) {
  for (IceLink* l : links) l->close();
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  auto allClosed = [&] {
    for (IceLink* l : links)
      if (!l->closed()) return false;
    return true;
  };
  while (!allClosed() && std::chrono::steady_clock::now() < until) loop.runOnce(20);
}

}  // namespace online
