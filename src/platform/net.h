// The game's door to the network: a small transport that carries byte
// packets between numbered peers. Two implementations fill it in: ENet over
// UDP (net_enet.h) and an in-memory network on a virtual clock for tests
// (net_memory.h). Nothing above the platform sees a socket or an ENet type.
//
// A transport is a record of calls on its own state (`self`), so that one
// program can hold several at once (a test runs four machines in one).
#pragma once

#include <cstdint>

// The game's UDP port when the player names none: 40150 is not assigned to
// any service and sits below the range systems hand out for outgoing ports.
constexpr int NetDefaultPort = 40150;
// Connections one transport holds at once (ids are 0..NetMaxPeers-1 on each
// side; a client sees the host as the id connect returned). A host serves
// only three clients, but holds many more connections than that: strangers
// that connect and say nothing take a connection for a moment while the
// lobby sends them away, and must not leave none for a player.
constexpr int NetMaxPeers = 32;
// The largest packet carried; the game's own stay well under 128 bytes.
constexpr int NetMaxPacket = 512;

// Channel 0 is reliable and ordered (agreeing on the match, lobby, leaving);
// channel 1 is unreliable and unsequenced (inputs, repaired by redundancy).
enum NetChannel { NetControl = 0, NetInputs = 1 };

enum class NetEventKind : uint8_t { None, Connected, Disconnected, Received };

struct NetEvent {
  NetEventKind kind = NetEventKind::None;
  int peer = -1;
  uint32_t connectData = 0;  // Connected, on the host: what the client sent
  int channel = 0;           // Received
  int size = 0;              // Received: bytes[0..size)
  uint8_t bytes[NetMaxPacket];
};

struct Transport {
  void* self = nullptr;
  // Listens on `address` (a numeric IPv4 address) and `port` (0: any free
  // one, then boundPort tells which). False when the port cannot be bound.
  bool (*host)(void* self, const char* address, int port) = nullptr;
  // Starts a connection to `address` (a host name or a numeric IPv4 address;
  // a name is looked up first, which may take a moment); the peer id, or -1
  // when the name cannot be found. A Connected event follows when
  // the other side has answered, a Disconnected one if it never does.
  int (*connect)(void* self, const char* address, int port, uint32_t connectData) = nullptr;
  // The next event, or false when there is none now. Never blocks.
  bool (*poll)(void* self, NetEvent& event) = nullptr;
  // False when the peer is not connected or the packet is too big.
  bool (*send)(void* self, int peer, int channel, const uint8_t* bytes, int size) = nullptr;
  // Asks the peer to leave; both sides then see Disconnected for it.
  void (*disconnect)(void* self, int peer) = nullptr;
  // The last measured round trip to the peer in milliseconds, -1 for none.
  int (*roundTripMs)(void* self, int peer) = nullptr;
  // The port host bound, 0 before.
  int (*boundPort)(void* self) = nullptr;
  // Drops every peer at once and frees the transport; it is unusable after.
  void (*close)(void* self) = nullptr;
  // Where a connected peer is seen to send from: its IPv4 address in network
  // order and its port. False when the peer is not connected or has none.
  bool (*peerAddress)(void* self, int peer, uint32_t* address, int* port) = nullptr;
};
