// An in-memory network for tests: several transports in one process on a
// virtual clock that the test advances, each direction between two
// endpoints with its own link (delay, jitter, loss, duplication, reordering,
// an outage). Its draws come from its own seeded generator, so a seed plays
// the same traffic again and the game's generators are never touched.
//
// The reliable channel delivers everything, in order: a lost packet is
// resent after a round trip, and one sent during an outage after it ends.
// The unsequenced channel loses, duplicates and reorders as the link says;
// during an outage nothing sent crosses. Connections never time out.
#pragma once

#include <cstdint>

#include "platform/net.h"

constexpr int MemoryNetEndpoints = 16;
constexpr int MemoryNetFlights = 512;  // packets in flight at once, all links

struct LinkModel {
  int delayMs = 0;           // one way
  int jitterMs = 0;          // 0..jitterMs more, drawn per packet
  int lossPercent = 0;       // 0..90; a reliable packet is resent instead
  int duplicatePercent = 0;  // unsequenced only: a second copy, its own delay
  int reorderPercent = 0;    // unsequenced only: held back one more delay + jitter
  int outageFromMs = 0;      // nothing crosses while from <= now < until
  int outageUntilMs = 0;
};

struct MemoryPeer {
  enum State : uint8_t { Free, Connecting, Connected } state = Free;
  int endpoint = -1;    // the other side
  int remotePeer = -1;  // our id on the other side
};

struct MemoryEndpoint {
  bool open = false;
  bool listening = false;
  char address[48] = {};
  int port = 0;
  MemoryPeer peers[NetMaxPeers];
  struct MemoryNet* net = nullptr;
  int index = 0;
};

struct MemoryFlight {
  enum Kind : uint8_t { Unused, Data, Connect, Accept, Refuse, Leave, LeftHere } kind = Unused;
  int from = 0, to = 0;
  int fromPeer = -1, toPeer = -1;  // ids on the sending and the receiving side
  uint32_t connectData = 0;
  int channel = 0;
  int64_t at = 0;    // delivered when the clock reaches it
  uint64_t seq = 0;  // ties broken in sending order
  int size = 0;
  uint8_t bytes[NetMaxPacket];
};

struct MemoryNet {
  int64_t nowMs = 0;
  uint64_t random = 0;
  uint64_t nextSeq = 0;
  int nextPort = NetDefaultPort;
  int overflows = 0;  // packets dropped because every flight was taken
  LinkModel links[MemoryNetEndpoints][MemoryNetEndpoints];
  int64_t lastReliable[MemoryNetEndpoints][MemoryNetEndpoints];
  MemoryEndpoint endpoints[MemoryNetEndpoints];
  MemoryFlight flights[MemoryNetFlights];
};

// Everything back to the start: no endpoints open, perfect links, clock 0.
void resetMemoryNet(MemoryNet& net, uint64_t seed);
// Endpoint `index` (0..MemoryNetEndpoints-1) as a transport, opened anew.
Transport memoryTransport(MemoryNet& net, int index);
void setLink(MemoryNet& net, int from, int to, const LinkModel& link);
// Both directions between a and b.
void setLinks(MemoryNet& net, int a, int b, const LinkModel& link);
void advanceMemoryNet(MemoryNet& net, int ms);
