// The host's spectators (net_watch.h): their places, their events taken
// aside from the players', and what each is sent.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "net/net_session_parts.h"
#include "net/net_watch.h"
#include "platform/squeeze.h"

namespace {

// A piece of a catching-up spectator holds at most this many frames; at
// most this many frames go unanswered to one spectator, and a tick sends it
// at most this many pieces.
constexpr int PieceFrames = 2048, InFlightFrames = 8 * PieceFrames, PiecesPerTick = 2;
// A following spectator's batch goes at the latest this long after its first frame came.
constexpr int BatchWaitMs = 250;
constexpr int TurnedAwayGraceMs = 1000, ClosingGraceMs = 3000;

int placeOf(const WatchHost& h, int peer) {
  for (int i = 0; i < MaxWatchers; ++i) {
    if (h.places[i].state != WatchPlace::Free && h.places[i].peer == peer) return i;
  }
  return -1;
}

int turnedAwayOf(const WatchHost& h, int peer) {
  for (int i = 0; i < 4; ++i) {
    if (h.turnedAway[i] == peer) return i;
  }
  return -1;
}

bool sendBytes(WatchHost& h, WatchPlace* p, int peer, int channel, const uint8_t* bytes, int size) {
  if (size <= 0 || !h.inner.send(h.inner.self, peer, channel, bytes, size)) return false;
  h.bytesSent += size;
  h.packetsSent += 1;
  if (p != nullptr) {
    p->bytesSent += size;
    p->packetsSent += 1;
    p->sentMs = h.nowMs;
  }
  return true;
}

bool sendPacketTo(WatchHost& h, WatchPlace* p, int peer, const Packet& packet) {
  uint8_t bytes[MaxPacketBytes];
  return sendBytes(h, p, peer, NetControl, bytes, encodePacket(packet, bytes, sizeof bytes));
}

bool sendWatch(WatchHost& h, WatchPlace& p, const WatchPacket& packet) {
  uint8_t bytes[NetMaxPacket];
  return sendBytes(h, &p, p.peer, NetControl, bytes, encodeWatchPacket(packet, bytes, sizeof bytes));
}

// Told why and left to go by itself; disconnected after a grace.
void turnAway(WatchHost& h, int peer, RefuseReason reason, const char* why) {
  Packet p;
  p.kind = PacketKind::Refuse;
  p.refuse.reason = reason;
  std::snprintf(p.refuse.why, sizeof p.refuse.why, "%s", why);
  sendPacketTo(h, nullptr, peer, p);
  h.refused += 1;
  int at = 0;  // a free place, else the longest waiting one's
  for (int i = 1; i < 4 && h.turnedAway[at] >= 0; ++i) {
    if (h.turnedAway[i] < 0 || h.turnedAwayAt[i] < h.turnedAwayAt[at]) at = i;
  }
  if (h.turnedAway[at] >= 0) h.inner.disconnect(h.inner.self, h.turnedAway[at]);
  h.turnedAway[at] = peer;
  h.turnedAwayAt[at] = h.nowMs;
}

void letGo(WatchHost& h, WatchPlace& p) {
  h.inner.disconnect(h.inner.self, p.peer);
  p.state = WatchPlace::Closing;
  p.since = h.nowMs;
}

void sendStart(WatchHost& h, WatchPlace& p) {
  Packet start;
  start.kind = PacketKind::MatchStart;
  start.matchStart = h.start;
  if (!sendPacketTo(h, &p, p.peer, start)) return;
  p.state = WatchPlace::Watching;
  p.session = h.start.session;
  p.sentUpTo = p.acked = 0;
  p.endSent = false;
}

void seat(WatchHost& h, const NetEvent& e) {
  for (WatchPlace& p : h.places) {
    if (p.state != WatchPlace::Free) continue;
    p = WatchPlace{};
    p.state = WatchPlace::Connected;
    p.peer = e.peer;
    p.since = p.heardMs = p.sentMs = h.nowMs;
    return;
  }
  turnAway(h, e.peer, RefuseReason::Full, "eight are watching already");
}

// A spectator must play the match as the machines do: same game, same rules.
void hello(WatchHost& h, WatchPlace& p, const HelloPacket& hello) {
  const char* no = nullptr;
  RefuseReason reason = RefuseReason::Version;
  if (std::strcmp(hello.gameVersion, h.me.gameVersion) != 0 || hello.replayVersion != h.me.replayVersion) {
    no = "its version differs from the host's";
  } else if (hello.rulesCheck != h.me.rulesCheck) {
    no = "the rules differ from the host's";
    reason = RefuseReason::RulesDiffer;
  }
  if (no != nullptr) {
    const int peer = p.peer;
    p = WatchPlace{};
    return turnAway(h, peer, reason, no);
  }
  // Between matches a newcomer waits for the next one.
  p.state = WatchPlace::Waiting;
  if (h.running && !h.over) sendStart(h, p);
}


void received(WatchHost& h, WatchPlace& p, const NetEvent& e) {
  p.heardMs = h.nowMs;
  WatchPacket w;
  if (decodeWatchPacket(e.bytes, e.size, w)) {
    if (w.kind == WatchKind::Ack && p.state == WatchPlace::Watching && w.session == p.session) {
      p.acked = std::max(p.acked, std::min((int)w.frames, p.sentUpTo));
    }
    if (w.kind == WatchKind::Ack && p.state != WatchPlace::Connected) return;
  } else if (p.state == WatchPlace::Connected && e.channel == NetControl) {
    PacketExpect expect;
    Packet packet;
    if (decodePacket(e.bytes, e.size, expect, packet) == PacketResult::Ok && packet.kind == PacketKind::Hello) {
      return hello(h, p, packet.hello);
    }
  }
  h.dropped += 1;
}

// Whether the event is a spectator's (taken here) or a player's.
bool takeEvent(WatchHost& h, const NetEvent& e) {
  if (e.kind == NetEventKind::Connected) {
    if (e.connectData != NetWatchConnect) return false;
    seat(h, e);
    return true;
  }
  const int place = placeOf(h, e.peer), away = turnedAwayOf(h, e.peer);
  if (place < 0 && away < 0) return false;
  if (e.kind == NetEventKind::Disconnected) {
    if (place >= 0) h.places[place] = WatchPlace{};
    if (away >= 0) h.turnedAway[away] = -1;
    return false;  // the lobby and the session know the peer for no one of theirs
  }
  if (e.kind == NetEventKind::Received && place >= 0) received(h, h.places[place], e);
  return true;
}

// The next piece for `p`: from its next frame, up to a change of the slots
// the computer plays, as many frames as fit squeezed in one packet.
void sendPiece(WatchHost& h, WatchPlace& p) {
  const WatchPool& pool = *h.pool;
  const int from = p.sentUpTo;
  int to = std::min(pool.frames, from + PieceFrames);
  for (int i = 0; i < pool.changes; ++i) {
    if (pool.changeFrame[i] > from) to = std::min(to, pool.changeFrame[i]);
  }
  static uint8_t squeezed[NetMaxPacket];
  size_t size = 0;
  for (int n = to - from; n > 0 && size == 0; n /= 2) {
    to = from + n;
    size = squeezeBytes(&pool.frame[from], sizeof(WatchFrame) * (size_t)n, squeezed, NetMaxPacket - WatchHeadBytes);
  }
  if (size == 0) return;
  WatchPacket w;
  w.kind = WatchKind::Inputs;
  w.session = p.session;
  w.first = from;
  w.frames = to - from;
  w.computer = watchedComputer(pool, from);
  w.data = squeezed;
  w.dataSize = (int)size;
  if (sendWatch(h, p, w)) p.sentUpTo = to;
}

// A frame for a following spectator is due once a batch is full, or has
// waited long enough; a catching-up one gets pieces as its answers allow.
bool pieceDue(const WatchHost& h, const WatchPlace& p) {
  const int lack = h.pool->frames - p.sentUpTo;
  if (lack <= 0 || p.sentUpTo - p.acked >= InFlightFrames) return false;
  return lack >= WatchBatchFrames || h.over || h.nowMs - p.sentMs >= BatchWaitMs;
}

void keepCompany(WatchHost& h, WatchPlace& p) {
  WatchPacket w;
  w.kind = WatchKind::Inputs;
  w.session = p.state == WatchPlace::Watching ? p.session : 0;
  w.first = p.state == WatchPlace::Watching ? p.sentUpTo : 0;
  sendWatch(h, p, w);
}

void serveOne(WatchHost& h, WatchPlace& p) {
  if (p.state == WatchPlace::Closing) {
    if (h.nowMs - p.since >= ClosingGraceMs) p = WatchPlace{};  // never said it went: forgotten
    return;
  }
  const bool silent = h.nowMs - p.heardMs >= SilentDropMs;
  if (silent || (p.state == WatchPlace::Connected && h.nowMs - p.since >= HelloTimeoutMs)) return letGo(h, p);
  if (p.state == WatchPlace::Connected) return;
  for (int n = 0; n < PiecesPerTick && p.state == WatchPlace::Watching && pieceDue(h, p); ++n) sendPiece(h, p);
  if (p.state == WatchPlace::Watching && h.over && !p.endSent && p.sentUpTo == h.pool->frames) {
    WatchPacket w;
    w.kind = WatchKind::End;
    w.session = p.session;
    w.frames = h.pool->frames;
    w.why = h.why;
    p.endSent = sendWatch(h, p, w);
  }
  if (h.nowMs - p.sentMs >= WatchKeepAliveMs) keepCompany(h, p);
}

// ---- the wrapped transport ----------------------------------------------------------

WatchHost& of(void* self) { return *(WatchHost*)self; }

bool wrappedPoll(void* self, NetEvent& e) {
  WatchHost& h = of(self);
  while (h.inner.poll(h.inner.self, e)) {
    if (!takeEvent(h, e)) return true;
  }
  return false;
}

}  // namespace

void openWatchHost(WatchHost& host, const Transport& net, const LobbyIdentity& me, WatchPool* pool) {
  host = WatchHost{};
  host.inner = net;
  host.me = me;
  host.pool = pool;
  clearWatchPool(*pool);
}

Transport watchingTransport(WatchHost& host) {
  Transport t;
  t.self = &host;
  t.host = [](void* self, const char* address, int port) { return of(self).inner.host(of(self).inner.self, address, port); };
  t.connect = [](void* self, const char* address, int port, uint32_t data) {
    return of(self).inner.connect(of(self).inner.self, address, port, data);
  };
  t.poll = wrappedPoll;
  t.send = [](void* self, int peer, int channel, const uint8_t* bytes, int size) {
    return of(self).inner.send(of(self).inner.self, peer, channel, bytes, size);
  };
  t.disconnect = [](void* self, int peer) { of(self).inner.disconnect(of(self).inner.self, peer); };
  t.roundTripMs = [](void* self, int peer) { return of(self).inner.roundTripMs(of(self).inner.self, peer); };
  t.boundPort = [](void* self) { return of(self).inner.boundPort(of(self).inner.self); };
  t.close = [](void* self) { of(self).inner.close(of(self).inner.self); };
  t.peerAddress = [](void* self, int peer, uint32_t* address, int* port) {
    const Transport& inner = of(self).inner;
    return inner.peerAddress != nullptr && inner.peerAddress(inner.self, peer, address, port);
  };
  return t;
}

void serveWatchers(WatchHost& host, int64_t nowMs) {
  host.nowMs = nowMs;
  for (int i = 0; i < 4; ++i) {
    if (host.turnedAway[i] >= 0 && nowMs - host.turnedAwayAt[i] >= TurnedAwayGraceMs) {
      host.inner.disconnect(host.inner.self, host.turnedAway[i]);
      host.turnedAway[i] = -1;
    }
  }
  for (WatchPlace& p : host.places) {
    if (p.state != WatchPlace::Free) serveOne(host, p);
  }
}

void beginWatchedMatch(WatchHost& host, const MatchStartPacket& start) {
  host.start = start;
  // A spectator links to nobody: where the players are reached stays theirs.
  for (int m = 0; m < NetSlots; ++m) {
    host.start.address[m] = 0;
    host.start.port[m] = 0;
  }
  host.running = true;
  host.over = false;
  clearWatchPool(*host.pool);
  for (WatchPlace& p : host.places) {
    // One watching the match before has had what it could: it is let go.
    if (p.state == WatchPlace::Watching) letGo(host, p);
    if (p.state == WatchPlace::Waiting) sendStart(host, p);
  }
}

void takeConfirmedFrames(WatchHost& host, const NetSession& s) {
  WatchPool& pool = *host.pool;
  if (!host.running || host.over) return;
  for (int f = pool.frames; f <= s.confirmed && f <= MaxSessionFrame; ++f) {
    WatchFrame w{};
    uint8_t shared = 0, pauses = 0;
    for (int slot = 0; slot < NetSlots; ++slot) {
      const int owner = s.owners[slot];
      if (owner < NetMachines) w.pads[slot] = machineFrame(s, owner, f).pads[slot];
    }
    for (int m = 0; m < NetMachines; ++m) {
      const uint8_t b = machineFrame(s, m, f).shared;
      shared |= b;
      if (b & SharedPause) pauses |= (uint8_t)(1u << m);
    }
    w.keys = (uint8_t)(((shared >> 1) & 0x0F) | (pauses << 4));
    addWatchedFrame(pool, w, computerSlots(s, f));
  }
}

void endWatchedMatch(WatchHost& host, WatchEndWhy why) {
  if (!host.running) return;
  host.over = true;
  host.why = why;
}

bool watchersShortOfTheEnd(const WatchHost& host) {
  for (const WatchPlace& p : host.places) {
    if (host.over && p.state == WatchPlace::Watching && !p.endSent) return true;
  }
  return false;
}

void leaveWatchers(WatchHost& host) {
  for (WatchPlace& p : host.places) {
    if ((p.state != WatchPlace::Waiting && p.state != WatchPlace::Watching) || p.endSent) continue;
    WatchPacket w;
    w.kind = WatchKind::End;
    w.session = p.state == WatchPlace::Watching ? p.session : 0;
    w.frames = p.sentUpTo;
    w.why = WatchEndWhy::HostLeft;
    sendWatch(host, p, w);
  }
}

int watchersIn(const WatchHost& host) {
  int n = 0;
  for (const WatchPlace& p : host.places) n += p.state == WatchPlace::Waiting || p.state == WatchPlace::Watching;
  return n;
}
