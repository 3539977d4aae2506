// host: makes the room, says its code, renews it, and keeps one link (and
// one bridge to the game's port) per guest.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "ending.h"
#include "inbox.h"
#include "peer_link.h"
#include "sessions.h"
#include "status.h"

namespace online {

namespace {

using Clock = std::chrono::steady_clock;

// A guest's link sits in guests under its member number until drop moves it to closing. It is
// destroyed only once its agent reports closed, because the closing callback still writes into the
// link.
struct Host {
  MainLoop& loop;
  Rendezvous& rendezvous;
  Room& room;
  unsigned gamePort;
  std::map<int, std::unique_ptr<PeerLink>> guests;
  std::vector<std::unique_ptr<PeerLink>> closing;  // kept until their agents close

  void drop(int member) {
    auto it = guests.find(member);
    if (it == guests.end()) return;
    it->second->ice().close();
    closing.push_back(std::move(it->second));
    guests.erase(it);
    say("guest " + std::to_string(member) + " left");
  }

  void joined(int member, const std::string& name) {
    // Guests are numbered from 1, so a smaller number gets no link.
    if (member < 1) return;
    drop(member);  // the same seat again: a new link
    say("guest " + std::to_string(member) + " joined " + oneLine(name));
    // true makes this side the controlling one in ICE, and the empty list means every interface. A
    // nonzero gamePort is what makes PeerLink open its bridge the host's way.
    auto link = std::make_unique<PeerLink>(PeerPlace{loop, rendezvous, room, gamePort}, member,
                                           LinkSettings{room.turn, true, {}});
    link->onUp = [] { sayStep("connected"); };
    sayStep("gathering");
    // A link that cannot start never enters the map and is destroyed on return, which is allowed
    // because no close has begun on it.
    if (link->start()) guests[member] = std::move(link);
    else say("guest " + std::to_string(member) + " left");
  }

  void message(const Message& m) {
    // For "ice" the seat is looked up first, since guests[...] on an absent number would insert a
    // null pointer and call through it.
    if (m.kind == "joined") joined(m.from, m.data);
    else if (m.kind == "left") drop(m.from);
    else if (m.kind == "ice" && guests.count(m.from)) guests[m.from]->remoteDescription(m.data);
  }

  // Links only flag their failure from inside loop callbacks. Dropping them here, after runOnce
  // has returned, means no link goes away while its own callback is running.
  void dropFailed() {
    // Numbers are gathered first because drop erases from the map being walked.
    std::vector<int> failed;
    for (auto& [member, link] : guests) {
      // The time limit applies only to links that never came up; one that is up is never late.
      bool late = !link->up() && Clock::now() - link->started > std::chrono::seconds(kLinkTimeoutSeconds);
      if (link->failed() || late) failed.push_back(member);
    }
    for (int member : failed) {
      std::fprintf(stderr, "quentariso-online: no link to guest %d\n", member);
      drop(member);
    }
    std::erase_if(closing, [](const std::unique_ptr<PeerLink>& l) { return l->ice().closed(); });
  }

  // Links already closing are included, as their agents may not have finished. A second close() on
  // them returns at once.
  void closeAll() {
    std::vector<IceLink*> all;
    for (auto& [member, link] : guests) all.push_back(&link->ice());
    for (auto& link : closing) all.push_back(&link->ice());
    closeLinks(loop, all, kCloseBoundMs);
  }
};

// A room lives expires_in seconds (60) unless renewed: renewed at a third
// of that, so that two renewals may fail before it ends.
std::chrono::seconds renewalPeriod(const Room& room) { return std::chrono::seconds(std::max(1, room.expiresIn / 3)); }

void serveHost(Host& host, Ending& ending, InboxReader& inbox) {
  auto renewAt = Clock::now() + renewalPeriod(host.room);
  bool roomGone = false;
  while (!ending.requested()) {
    // With no traffic the wait still ends after 250 ms, so the ending, the renewal time and late
    // links keep being checked.
    host.loop.runOnce(250);
    Failure gone;
    for (const Message& m : inbox.take(gone)) host.message(m);
    // take hands back the same failure on each later pass; roomGone keeps it to one report and
    // also stops the renewals.
    if (gone && !roomGone) {  // links already up go on; no one new can come
      std::fprintf(stderr, "quentariso-online: the room is gone: %s\n", gone.sentence.c_str());
      roomGone = true;
    }
    if (!roomGone && Clock::now() >= renewAt) {
      if (Failure f = host.rendezvous.renew(host.room))
        std::fprintf(stderr, "quentariso-online: room not renewed: %s\n", f.sentence.c_str());
      // Set after a failed renewal too, so the next try comes a full period later and not on the
      // next pass. With 60 seconds that is 20.
      renewAt = Clock::now() + renewalPeriod(host.room);
    }
    host.dropFailed();
  }
}

}  // namespace

int runHost(const Options& options) {
  if (Failure f = refuseAddress(options.url)) return failWith(f);
  MainLoop loop;
  Ending ending(loop);
  sayStep("rendezvous");
  RendezvousAddress address{options.url, options.caFile};
  Rendezvous rendezvous(address);
  Room room;
  if (Failure f = rendezvous.createRoom(options.name, room)) return failWith(f);
  say("code " + room.code);
  {
    // The inner block ends the inbox thread and destroys the links before the room is left, and
    // while loop, rendezvous and room, which Host refers to, still exist.
    Host host{loop, rendezvous, room, options.gamePort, {}, {}};
    InboxReader inbox(address, room);
    // Nothing to do in the callback: the byte only has to end the poll, and inbox.take drains the
    // pipe right after.
    loop.watch(inbox.wakeFd(), [] {});
    serveHost(host, ending, inbox);
    host.closeAll();
    loop.unwatch(inbox.wakeFd());
  }
  (void)rendezvous.leave(room);
  return 0;
}

}  // namespace online
