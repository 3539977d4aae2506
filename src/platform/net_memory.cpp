// The in-memory network (net_memory.h). Every packet in flight waits in one
// fixed pool with the time it arrives; a poll takes the earliest one due for
// its endpoint. No heap after the test has made its MemoryNet.
#include "platform/net_memory.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace {

// The state moves on by a fixed step per call, so a seed replays the same traffic only while the
// draws are made in the same order; an extra draw anywhere shifts the ones after it.
uint64_t draw(MemoryNet& net) {  // splitmix64
  uint64_t z = (net.random += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The remainder is 0..99, so 0 percent never hits and 100 always does, but a draw is spent either
// way.
bool chance(MemoryNet& net, int percent) { return (int)(draw(net) % 100) < percent; }

// The + 1 makes the full jitter reachable: delay 40 and jitter 10 give 40..50 ms. Without jitter
// no number is drawn.
int64_t travel(MemoryNet& net, const LinkModel& l) {
  return l.delayMs + (l.jitterMs > 0 ? (int64_t)(draw(net) % (uint64_t)(l.jitterMs + 1)) : 0);
}

bool inOutage(const LinkModel& l, int64_t t) { return t >= l.outageFromMs && t < l.outageUntilMs; }

// Takes the first unused slot, so a place in the pool says nothing of the order of arrival; `at`
// and `seq` carry that. With the pool full the packet is lost, a reliable or control one too, and
// just counted.
void put(MemoryNet& net, const MemoryFlight& f, int64_t at) {
  for (MemoryFlight& slot : net.flights) {
    if (slot.kind != MemoryFlight::Unused) continue;
    slot = f;
    slot.at = at;
    slot.seq = net.nextSeq++;
    return;
  }
  ++net.overflows;
}

// A reliable packet crosses at last, after the resends its losses and an
// outage cost, and never before one sent earlier on the same link.
void sendReliable(MemoryNet& net, const MemoryFlight& f) {
  const LinkModel& l = net.links[f.from][f.to];
  // A loss costs a full round trip at the link's slowest, at least 10 ms: delay 40 and jitter 10
  // make it 90.
  const int64_t resend = std::max(10, 2 * l.delayMs + l.jitterMs);
  int64_t t = net.nowMs;
  for (;;) {
    // Tested again on every pass, since a resend may itself fall into the outage: with one from
    // 100 to 300, a packet lost at 50 and resent at 140 waits until 300.
    if (inOutage(l, t)) t = l.outageUntilMs;
    // The cap leaves every try some chance to cross; at 100 percent the loop would never end.
    if (!chance(net, std::min(l.lossPercent, 90))) break;
    t += resend;
  }
  int64_t& last = net.lastReliable[f.from][f.to];
  // A quick draw may not overtake the packet before it, so it is held to that one's time; the
  // equal times are then settled by `seq`.
  last = std::max(t + travel(net, l), last);
  put(net, f, last);
}

void sendUnsequenced(MemoryNet& net, const MemoryFlight& f) {
  const LinkModel& l = net.links[f.from][f.to];
  if (inOutage(l, net.nowMs) || chance(net, l.lossPercent)) return;
  int64_t at = net.nowMs + travel(net, l);
  // The extra 1 lets later packets pass even on a link without delay. With delay 40 and no jitter
  // the packet lands after 81 ms, behind one sent 40 ms later.
  if (chance(net, l.reorderPercent)) at += travel(net, l) + 1;
  put(net, f, at);
  // The copy's time counts from now, not from the held-back time, so it can arrive before the
  // first one.
  if (chance(net, l.duplicatePercent)) put(net, f, net.nowMs + travel(net, l));
}

void launch(MemoryNet& net, const MemoryFlight& f, bool reliable) {
  if (!net.endpoints[f.to].open) return;
  // What an endpoint sends itself, such as a LeftHere notice, skips the link: no delay, no loss,
  // and no draw spent.
  if (f.from == f.to) return put(net, f, net.nowMs);
  reliable ? sendReliable(net, f) : sendUnsequenced(net, f);
}

MemoryFlight control(MemoryFlight::Kind kind, int from, int fromPeer, int to, int toPeer) {
  MemoryFlight f;
  f.kind = kind;
  f.from = from;
  f.fromPeer = fromPeer;
  f.to = to;
  f.toPeer = toPeer;
  return f;
}

MemoryEndpoint& self(void* s) { return *static_cast<MemoryEndpoint*>(s); }

bool validPeer(int peer) { return peer >= 0 && peer < NetMaxPeers; }

int freePeer(const MemoryEndpoint& e) {
  for (int p = 0; p < NetMaxPeers; ++p) {
    if (e.peers[p].state == MemoryPeer::Free) return p;
  }
  return -1;
}

// ---- arrivals ------------------------------------------------------------------------

bool fromOurPeer(const MemoryEndpoint& e, const MemoryFlight& f, MemoryPeer::State state) {
  if (!validPeer(f.toPeer)) return false;
  const MemoryPeer& p = e.peers[f.toPeer];
  // Ids are reused, so the other side's endpoint and id must match too, or a late packet of an
  // ended connection would reach its successor. While connecting, the remote id is still -1 and
  // cannot be compared.
  return p.state == state && p.endpoint == f.from &&
         (state == MemoryPeer::Connecting || p.remotePeer == f.fromPeer);
}

bool acceptConnect(MemoryEndpoint& e, const MemoryFlight& f, NetEvent& event) {
  const int p = e.listening ? freePeer(e) : -1;
  if (p < 0) {
    launch(*e.net, control(MemoryFlight::Refuse, e.index, -1, f.from, f.fromPeer), true);
    return false;
  }
  // This side counts as connected at once, while the client learns its remote id from the Accept.
  // Control packets sent from here on cannot overtake that Accept.
  e.peers[p] = {MemoryPeer::Connected, f.from, f.fromPeer};
  launch(*e.net, control(MemoryFlight::Accept, e.index, p, f.from, f.fromPeer), true);
  event.kind = NetEventKind::Connected;
  event.peer = p;
  event.connectData = f.connectData;
  return true;
}

// Turns one arrival into an event; false when it means nothing any more (a
// packet for a peer that has left since).
bool arrive(MemoryEndpoint& e, const MemoryFlight& f, NetEvent& event) {
  // Written before the arrival is judged, so the event means something only when true is returned.
  // A Connect replaces this with the id it is given.
  event.peer = f.toPeer;
  event.connectData = 0;
  switch (f.kind) {
    case MemoryFlight::Data:
      // An unsequenced packet that overtakes the Accept finds its peer still connecting and is
      // dropped here.
      if (!fromOurPeer(e, f, MemoryPeer::Connected)) return false;
      event.kind = NetEventKind::Received;
      event.channel = f.channel;
      event.size = f.size;
      std::memcpy(event.bytes, f.bytes, (size_t)f.size);
      return true;
    case MemoryFlight::Connect: return acceptConnect(e, f, event);
    case MemoryFlight::Accept:
      if (!fromOurPeer(e, f, MemoryPeer::Connecting)) return false;
      e.peers[f.toPeer].state = MemoryPeer::Connected;
      e.peers[f.toPeer].remotePeer = f.fromPeer;
      event.kind = NetEventKind::Connected;
      return true;
    case MemoryFlight::Refuse:
    case MemoryFlight::Leave: {
      const auto state = f.kind == MemoryFlight::Refuse ? MemoryPeer::Connecting : MemoryPeer::Connected;
      if (!fromOurPeer(e, f, state)) return false;
      e.peers[f.toPeer] = MemoryPeer{};
      event.kind = NetEventKind::Disconnected;
      return true;
    }
    case MemoryFlight::LeftHere:
      // An endpoint of -1 is the place held by a connect that found nobody. After a disconnect the
      // place was freed already, and a connection to a real endpoint that has taken it since must
      // stay.
      if (e.peers[f.toPeer].endpoint < 0) e.peers[f.toPeer] = MemoryPeer{};
      event.kind = NetEventKind::Disconnected;
      return true;
    case MemoryFlight::Unused: break;
  }
  return false;
}

MemoryFlight* nextDue(MemoryNet& net, int to) {
  MemoryFlight* best = nullptr;
  for (MemoryFlight& f : net.flights) {
    if (f.kind == MemoryFlight::Unused || f.to != to || f.at > net.nowMs) continue;
    if (best == nullptr || f.at < best->at || (f.at == best->at && f.seq < best->seq)) best = &f;
  }
  return best;
}

// ---- the transport's calls ---------------------------------------------------------------

bool memHost(void* s, const char* address, int port) {
  MemoryEndpoint& e = self(s);
  MemoryNet& net = *e.net;
  if (e.listening || port < 0 || port > 65535 || std::strlen(address) >= sizeof e.address) return false;
  if (port == 0) port = net.nextPort++;
  // Addresses are compared as text, so two spellings of one address are different places. One port
  // may serve several addresses.
  for (const MemoryEndpoint& other : net.endpoints) {
    if (other.listening && other.port == port && std::strcmp(other.address, address) == 0) return false;
  }
  std::strcpy(e.address, address);
  e.port = port;
  e.listening = true;
  return true;
}

int memConnect(void* s, const char* address, int port, uint32_t connectData) {
  MemoryEndpoint& e = self(s);
  const int p = freePeer(e);
  if (p < 0) return -1;
  for (const MemoryEndpoint& other : e.net->endpoints) {
    if (!other.listening || other.port != port || std::strcmp(other.address, address) != 0) continue;
    e.peers[p] = {MemoryPeer::Connecting, other.index, -1};
    MemoryFlight f = control(MemoryFlight::Connect, e.index, p, other.index, -1);
    f.connectData = connectData;
    launch(*e.net, f, true);
    return p;
  }
  e.peers[p] = {MemoryPeer::Connecting, -1, -1};  // nobody there: held until the notice
  // The caller still gets a valid id, and its next poll reports Disconnected without the clock
  // having to move.
  launch(*e.net, control(MemoryFlight::LeftHere, e.index, -1, e.index, p), true);
  return p;
}

bool memPoll(void* s, NetEvent& event) {
  MemoryEndpoint& e = self(s);
  while (MemoryFlight* f = e.open ? nextDue(*e.net, e.index) : nullptr) {
    // Copied and its slot freed first, because handling a Connect puts an answer into the same
    // pool and may overwrite this very slot.
    const MemoryFlight arrived = *f;
    f->kind = MemoryFlight::Unused;
    if (arrive(e, arrived, event)) return true;
  }
  return false;
}

bool memSend(void* s, int peer, int channel, const uint8_t* bytes, int size) {
  MemoryEndpoint& e = self(s);
  if (!validPeer(peer) || e.peers[peer].state != MemoryPeer::Connected) return false;
  if (size < 0 || size > NetMaxPacket || (channel != NetControl && channel != NetInputs)) return false;
  const MemoryPeer& p = e.peers[peer];
  MemoryFlight f = control(MemoryFlight::Data, e.index, peer, p.endpoint, p.remotePeer);
  f.channel = channel;
  f.size = size;
  if (size > 0) std::memcpy(f.bytes, bytes, (size_t)size);
  launch(*e.net, f, channel == NetControl);
  // True means accepted for sending: the packet may still be lost on the link, dropped for a full
  // pool, or addressed to a closed endpoint.
  return true;
}

void memDisconnect(void* s, int peer) {
  MemoryEndpoint& e = self(s);
  if (!validPeer(peer) || e.peers[peer].state == MemoryPeer::Free) return;
  // Copied because the place is cleared before its endpoint and remote id are used. A peer still
  // connecting has no known remote id, so no Leave is sent for it.
  const MemoryPeer p = e.peers[peer];
  e.peers[peer] = MemoryPeer{};
  if (p.state == MemoryPeer::Connected) {
    launch(*e.net, control(MemoryFlight::Leave, e.index, peer, p.endpoint, p.remotePeer), true);
  }
  launch(*e.net, control(MemoryFlight::LeftHere, e.index, -1, e.index, peer), true);
}

int memRoundTrip(void* s, int peer) {
  const MemoryEndpoint& e = self(s);
  if (!validPeer(peer) || e.peers[peer].state != MemoryPeer::Connected) return -1;
  const LinkModel& there = e.net->links[e.index][e.peers[peer].endpoint];
  const LinkModel& back = e.net->links[e.peers[peer].endpoint][e.index];
  // Worked out from the links, not measured: both delays plus the average jitter, so 40 and 10
  // each way give 90. Losses and outages do not count.
  return there.delayMs + back.delayMs + (there.jitterMs + back.jitterMs) / 2;
}

bool memPeerAddress(void* s, int peer, uint32_t* address, int* port) {
  const MemoryEndpoint& e = self(s);
  if (!validPeer(peer) || e.peers[peer].state != MemoryPeer::Connected) return false;
  const MemoryEndpoint& other = e.net->endpoints[e.peers[peer].endpoint];
  in_addr a{};
  // Just a listening endpoint has an address to show, and it must be numeric IPv4 text; otherwise
  // the outputs stay untouched.
  if (!other.listening || inet_pton(AF_INET, other.address, &a) != 1) return false;
  *address = a.s_addr;
  *port = other.port;
  return true;
}

int memBoundPort(void* s) { return self(s).listening ? self(s).port : 0; }

void memClose(void* s) {
  MemoryEndpoint& e = self(s);
  // Must come before `open` is cleared. The Leaves stay in flight to the other endpoints, while
  // the notices to this one are swept out below with everything else bound for it.
  for (int p = 0; p < NetMaxPeers; ++p) memDisconnect(s, p);
  for (MemoryFlight& f : e.net->flights) {
    if (f.to == e.index) f.kind = MemoryFlight::Unused;
  }
  e.open = false;
  e.listening = false;
}

}  // namespace

void resetMemoryNet(MemoryNet& net, uint64_t seed) {
  net.nowMs = 0;
  net.random = seed;
  net.nextSeq = 0;
  net.nextPort = NetDefaultPort;
  net.overflows = 0;
  for (int a = 0; a < MemoryNetEndpoints; ++a) {
    for (int b = 0; b < MemoryNetEndpoints; ++b) {
      net.links[a][b] = LinkModel{};
      net.lastReliable[a][b] = 0;
    }
    // This clears the endpoint's `net` as well, so a transport handed out earlier needs
    // memoryTransport again before use.
    net.endpoints[a] = MemoryEndpoint{};
  }
  for (MemoryFlight& f : net.flights) f.kind = MemoryFlight::Unused;
}

Transport memoryTransport(MemoryNet& net, int index) {
  MemoryEndpoint& e = net.endpoints[index];
  // Peers from an earlier use of this index are forgotten without a Leave. The transport points
  // into `net`, which must outlive it and stay where it is; the index is not checked.
  e = MemoryEndpoint{};
  e.open = true;
  e.net = &net;
  e.index = index;
  Transport t{&e, memHost, memConnect, memPoll, memSend, memDisconnect, memRoundTrip, memBoundPort, memClose};
  t.peerAddress = memPeerAddress;
  return t;
}

// Packets already in flight keep their arrival times, and later reliable ones still queue behind
// them even if the new link is faster.
void setLink(MemoryNet& net, int from, int to, const LinkModel& link) { net.links[from][to] = link; }

void setLinks(MemoryNet& net, int a, int b, const LinkModel& link) {
  setLink(net, a, b, link);
  setLink(net, b, a, link);
}

// Nothing is delivered here; polls do that, and answers leave at the new time. With delay 40, one
// step of 100 brings an answer at 140 rather than 80, so small steps give truer timing.
void advanceMemoryNet(MemoryNet& net, int ms) { net.nowMs += std::max(ms, 0); }
