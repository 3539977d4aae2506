// The host's side of the lobby (net_lobby.h): who may join, which slots they
// get, and the start handshake.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/net_lobby_parts.h"

namespace {

// Both states own a machine number and slots; Ready has also answered the MatchStart. Refused and
// Closing peers do not count, even where their record still names a machine.
bool joined(const LobbyPeer& p) { return p.state == LobbyPeer::Joined || p.state == LobbyPeer::Ready; }

// The handlers below index `peers` without a check of their own and rely on lobbyHostEvent having
// asked this first.
bool validPeer(int peer) { return peer >= 0 && peer < NetMaxPeers; }

// Must follow every change of `lobby` made in the lobby phase, or the clients show an old one.
// Peers not yet welcomed are left out, as they would drop it.
void broadcastLobby(LobbyHost& h, Transport& net) {
  Packet p;
  p.kind = PacketKind::Lobby;
  p.lobby = h.lobby;
  for (int i = 0; i < NetMaxPeers; ++i) {
    if (joined(h.peers[i])) sendLobbyPacket(net, i, p);
  }
}

// The mask belongs to the peer's record, which a new connection resets, so a later peer on the
// same id is logged afresh while the totals in `drops` run on.
void drop(LobbyHost& h, int peer, LobbyDrop kind, const char* detail) {
  noteLobbyDrop(h.drops, h.peers[peer].noted, h.log, peer, kind, detail);
}

// The peer is told why and then left to go by itself; it is disconnected
// when it has not gone after RefuseGraceMs (a disconnect at once could
// overtake the reason on some transports).
void refuse(LobbyHost& h, Transport& net, int peer, const RefusePacket& why, int64_t now) {
  Packet p;
  p.kind = PacketKind::Refuse;
  p.refuse = why;
  sendLobbyPacket(net, peer, p);
  h.peers[peer].state = LobbyPeer::Refused;
  // From here `since` no longer means the time of connecting: timeouts() measures RefuseGraceMs
  // from it.
  h.peers[peer].since = now;
  logLobbyLine(h.log, "network: refused peer %d: %s", peer, why.why);
}

// The attribute has the compiler check the arguments against the format; a text too long for `why`
// is cut.
__attribute__((format(printf, 2, 3))) RefusePacket because(RefuseReason reason, const char* format, ...) {
  RefusePacket r;
  r.reason = reason;
  va_list args;
  va_start(args, format);
  std::vsnprintf(r.why, sizeof r.why, format, args);
  va_end(args);
  return r;
}

int freeMachine(const LobbyHost& h) {
  // Starts at 1 because machine 0 is the host. With machines 1 and 3 joined it gives 2.
  for (int m = 1; m < NetSlots; ++m) {
    bool taken = false;
    for (const LobbyPeer& p : h.peers) taken = taken || (joined(p) && p.machine == m);
    if (!taken) return m;
  }
  return -1;
}

// The lowest `count` free slots as a mask, or 0 when fewer are free.
uint8_t freeSlots(const LobbyHost& h, int count) {
  uint8_t mask = 0;
  // With slots 2 and 3 free, a count of 1 gives mask 4 and a count of 2 gives 12; a count of 3
  // runs out of slots with one still wanted and gives 0. A count of 0 gives 0 as well, which
  // admits() takes for a full match.
  for (int s = 0; s < NetSlots && count > 0; ++s) {
    if (h.lobby.owners[s] != NoOwner) continue;
    mask = (uint8_t)(mask | 1u << s);
    --count;
  }
  return count == 0 ? mask : 0;
}

// Whether `hello` may join; else why not.
bool admits(const LobbyHost& h, const HelloPacket& hello, RefusePacket& no) {
  // Only the first reason that applies is sent, so the order matters: a latecomer hears that a
  // match is running, whatever its version.
  if (h.phase != HostPhase::Lobby) {
    no = because(RefuseReason::InMatch, "a match is already running");
  } else if (std::strcmp(hello.gameVersion, h.me.gameVersion) != 0) {
    no = because(RefuseReason::Version, "version differs: host %s, this machine %s", h.me.gameVersion,
                 hello.gameVersion);
  } else if (hello.replayVersion != h.me.replayVersion) {
    no = because(RefuseReason::Version, "replay version differs: host %d, this machine %d",
                 h.me.replayVersion, hello.replayVersion);
  } else if (hello.rulesCheck != h.me.rulesCheck) {
    // Both are needed: a number to tell the machine by, and enough free slots for all of its
    // players, who are never let in in part.
    no = because(RefuseReason::RulesDiffer, "the rules differ from the host's");
  } else if (freeMachine(h) < 0 || freeSlots(h, hello.localPlayers) == 0) {
    no = because(RefuseReason::Full, "the match is full");
  } else {
    return true;
  }
  return false;
}

void hello(LobbyHost& h, Transport& net, int peer, const HelloPacket& hello, int64_t now) {
  RefusePacket no;
  if (!admits(h, hello, no)) return refuse(h, net, peer, no, now);
  LobbyPeer& p = h.peers[peer];
  p.state = LobbyPeer::Joined;
  // The peer already counts as joined here, but its `machine` is still NoOwner and hides no
  // number. admits() has just found a free machine and enough slots, and nothing has changed
  // since, so neither call can fail.
  p.machine = (uint8_t)freeMachine(h);
  p.slots = freeSlots(h, hello.localPlayers);
  std::memcpy(p.name, hello.name, sizeof p.name);
  for (int s = 0; s < NetSlots; ++s) {
    if (p.slots & (1u << s)) h.lobby.owners[s] = p.machine;
  }
  Packet w;
  w.kind = PacketKind::Welcome;
  w.welcome = {p.machine, p.slots};
  // The Welcome is sent before the Lobby because a client drops any Lobby that comes before it is
  // welcomed.
  sendLobbyPacket(net, peer, w);
  broadcastLobby(h, net);
}

void connected(LobbyHost& h, Transport& net, const NetEvent& e, int64_t now) {
  // Peer ids are used again, so nothing of the previous holder's machine, slots or logged drops
  // may remain.
  h.peers[e.peer] = LobbyPeer{};
  h.peers[e.peer].state = LobbyPeer::Connected;
  h.peers[e.peer].since = now;
  if (e.connectData != NetProtocol) {
    refuse(h, net, e.peer,
           because(RefuseReason::Version, "protocol differs: host %u, this machine %u", NetProtocol,
                   e.connectData),
           now);
  }
}

// A client leaving in the lobby frees its slots for the next one.
void disconnected(LobbyHost& h, Transport& net, int peer) {
  // Copied first, because the reset wipes the machine number that the loop below looks for.
  const LobbyPeer p = h.peers[peer];
  h.peers[peer] = LobbyPeer{};
  // Once a start is under way the owners stay as the MatchStart gave them.
  if (!joined(p) || h.phase != HostPhase::Lobby) return;
  for (uint8_t& owner : h.lobby.owners) {
    if (owner == p.machine) owner = NoOwner;
  }
  broadcastLobby(h, net);
}

bool helloWithOtherProtocol(const NetEvent& e, PacketResult r) {
  // A hello of another protocol version cannot be decoded, but its kind is read from the second
  // byte so that the peer can be told why. The size is tested before that byte is touched.
  return r == PacketResult::WrongVersion && e.channel == NetControl && e.size >= 2 &&
         e.bytes[1] == (uint8_t)PacketKind::Hello;
}

void received(LobbyHost& h, Transport& net, const NetEvent& e, int64_t now) {
  LobbyPeer& p = h.peers[e.peer];
  if (++p.handledThisPoll > LobbyPacketsPerPeer) return drop(h, e.peer, DropFlood, "too many at once");
  PacketExpect expect;
  // Session 0 is what is expected in the lobby, which is why startLobbyMatch takes no match
  // numbered 0.
  expect.session = h.phase == HostPhase::Lobby ? 0 : h.start.session;
  Packet packet;
  const PacketResult r = decodePacket(e.bytes, e.size, expect, packet);
  if (r != PacketResult::Ok) {
    if (p.state == LobbyPeer::Connected && helloWithOtherProtocol(e, r)) {
      return refuse(h, net, e.peer, because(RefuseReason::Version, "protocol differs"), now);
    }
    return drop(h, e.peer, DropUndecodable, packetResultName(r));
  }
  if (p.state == LobbyPeer::Connected && packet.kind != PacketKind::Hello) {
    return drop(h, e.peer, DropBeforeHello, "not a hello");
  }
  if (e.channel != NetControl) return drop(h, e.peer, DropOutOfPlace, "on the inputs channel");
  if (p.state == LobbyPeer::Connected) return hello(h, net, e.peer, packet.hello, now);
  if (packet.kind == PacketKind::Go && p.state == LobbyPeer::Joined && h.phase == HostPhase::Starting) {
    // A second Go finds the peer no longer Joined and is dropped as out of place.
    p.state = LobbyPeer::Ready;
    return;
  }
  drop(h, e.peer, DropOutOfPlace, "not expected now");
}

void closePeer(LobbyHost& h, Transport& net, int peer) {
  net.disconnect(net.self, peer);
  // A Closing peer matches none of the timeouts, so it is disconnected once, and goWhenReady() no
  // longer waits for it. The record is cleared when the transport reports the disconnection.
  h.peers[peer].state = LobbyPeer::Closing;
}

// Connected and Refused peers are timed from their own `since`, Joined ones from the common
// `startAt`: a start sent at 10000 drops the silent from 13000 on.
void timeouts(LobbyHost& h, Transport& net, int64_t now) {
  for (int i = 0; i < NetMaxPeers; ++i) {
    LobbyPeer& p = h.peers[i];
    if (p.state == LobbyPeer::Connected && now - p.since >= HelloTimeoutMs) {
      logLobbyLine(h.log, "network: peer %d said no hello; dropped", i);
      closePeer(h, net, i);
    } else if (p.state == LobbyPeer::Refused && now - p.since >= RefuseGraceMs) {
      closePeer(h, net, i);
    } else if (p.state == LobbyPeer::Joined && h.phase == HostPhase::Starting &&
               now - h.startAt >= StartTimeoutMs) {
      logLobbyLine(h.log, "network: machine %d did not answer the start; dropped", p.machine);
      closePeer(h, net, i);
    }
  }
}

// Every client that is still there has answered: Go to all of them.
void goWhenReady(LobbyHost& h, Transport& net) {
  for (const LobbyPeer& p : h.peers) {
    // One client still to answer holds everybody back. With no clients at all the host passes
    // straight to Started.
    if (p.state == LobbyPeer::Joined) return;
  }
  Packet go;
  go.kind = PacketKind::Go;
  go.goSession = h.start.session;
  for (int i = 0; i < NetMaxPeers; ++i) {
    if (h.peers[i].state == LobbyPeer::Ready) sendLobbyPacket(net, i, go);
  }
  h.phase = HostPhase::Started;
}

}  // namespace

void startLobbyHost(LobbyHost& host, const LobbyIdentity& me, int localPlayers, const SetupChoices& setup,
                    int inputDelay) {
  host = LobbyHost{};
  host.me = me;
  host.lobby.setup = setup;
  host.lobby.inputDelay = (uint8_t)inputDelay;
  // Owner 0 is the host's own machine number: two local players give it slots 0 and 1.
  for (int s = 0; s < localPlayers && s < NetSlots; ++s) host.lobby.owners[s] = 0;
}

void lobbyHostEvent(LobbyHost& host, Transport& net, const NetEvent& event, int64_t nowMs) {
  if (!validPeer(event.peer)) return;
  switch (event.kind) {
    case NetEventKind::Connected: return connected(host, net, event, nowMs);
    case NetEventKind::Disconnected: return disconnected(host, net, event.peer);
    case NetEventKind::Received: return received(host, net, event, nowMs);
    case NetEventKind::None: return;
  }
}

void pollLobbyHost(LobbyHost& host, Transport& net, int64_t nowMs) {
  NetEvent event;
  for (int n = 0; n < LobbyEventsPerPoll && net.poll(net.self, event); ++n) {
    lobbyHostEvent(host, net, event, nowMs);
  }
  for (LobbyPeer& p : host.peers) p.handledThisPoll = 0;
  // Runs after the events, so an answer that arrived in this poll still counts at its deadline,
  // and before goWhenReady(), so that dropping the last silent client lets the match go in the
  // same poll.
  timeouts(host, net, nowMs);
  if (host.phase == HostPhase::Starting) goWhenReady(host, net);
}

void setLobbySetup(LobbyHost& host, Transport& net, const SetupChoices& setup, int inputDelay) {
  // From the start on every machine plays the copy in `start`, which a change here would not
  // reach.
  if (host.phase != HostPhase::Lobby) return;
  host.lobby.setup = setup;
  host.lobby.inputDelay = (uint8_t)inputDelay;
  broadcastLobby(host, net);
}

bool startLobbyMatch(LobbyHost& host, Transport& net, uint32_t session, uint32_t matchSeed, uint32_t showSeed,
                     int64_t nowMs) {
  if (host.phase != HostPhase::Lobby || session == 0) return false;
  // The lobby is copied as it stands, and the same record is sent to the clients and kept for the
  // host's own session.
  host.start = {session, matchSeed, showSeed, host.lobby};
  host.phase = HostPhase::Starting;
  host.startAt = nowMs;
  Packet p;
  p.kind = PacketKind::MatchStart;
  p.matchStart = host.start;
  for (int i = 0; i < NetMaxPeers; ++i) {
    if (joined(host.peers[i])) sendLobbyPacket(net, i, p);
  }
  // Starts a host without clients at once; with clients it returns at the first one still Joined,
  // and pollLobbyHost tries again.
  goWhenReady(host, net);
  return true;
}

int lobbyMachineOfPeer(const LobbyHost& host, int peer) {
  return validPeer(peer) && joined(host.peers[peer]) ? host.peers[peer].machine : -1;
}

// Machine 0 gives -1 too, since no peer stands for the host itself.
int lobbyPeerOfMachine(const LobbyHost& host, int machine) {
  for (int i = 0; i < NetMaxPeers; ++i) {
    if (joined(host.peers[i]) && host.peers[i].machine == machine) return i;
  }
  return -1;
}

void lobbyHostBackFromMatch(LobbyHost& host, Transport& net, uint8_t leftMachines) {
  host.phase = HostPhase::Lobby;
  for (LobbyPeer& p : host.peers) {
    // Back to Joined so that the next start waits for a new Go; a peer left Ready would count as
    // having answered already.
    if (p.state == LobbyPeer::Ready) p.state = LobbyPeer::Joined;
    // The range is tested before the shift. A `leftMachines` of 4 means that machine 2 left.
    if (!joined(p) || p.machine >= NetSlots || !(leftMachines & (1u << p.machine))) continue;
    for (uint8_t& owner : host.lobby.owners) {
      if (owner == p.machine) owner = NoOwner;
    }
    // Only after the owners are freed: `p` is the record itself, and its machine number goes with
    // it.
    p = LobbyPeer{};
  }
  broadcastLobby(host, net);
}
