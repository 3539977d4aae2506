// The ENet transport (net_enet.h). Peer ids are the places of ENet's peers
// in its host's array. A client's host is made on its first connect, with
// no address bound.
//
// Anyone can send datagrams to the game's port. One pass of ENet's service
// reads only a few hundred, and the game polls once a frame, so a poll goes
// on reading while datagrams wait, within a budget of time, and the socket
// has a queue of a few megabytes: a flood of strangers' datagrams then costs
// processor time but cannot fill the queue and crowd the peers' packets out.
// ENet drops a stranger's datagram after reading its first bytes (its
// address is no peer's), so nothing cheaper is tried before it.
#include "platform/net_enet.h"

#include <enet/enet.h>

#include <chrono>
#include <cstring>

#include <sys/socket.h>

namespace {

int openTransports = 0;  // ENet is started with the first and stopped after the last

// What the socket's queue is asked to hold; the system may cap it (on Linux
// at net.core.rmem_max).
constexpr int ReceiveQueueBytes = 4 << 20;
// The most the polls of a round (until one finds no event) spend reading
// the socket, give or take one pass of ENet's.
constexpr auto PollBudget = std::chrono::milliseconds(3);

using Clock = std::chrono::steady_clock;

struct EnetState {
  ENetHost* host = nullptr;
  bool inRound = false;  // the last poll found an event
  Clock::time_point roundEnds;
};

EnetState& self(void* s) { return *static_cast<EnetState*>(s); }

ENetPeer* peerAt(EnetState& e, int peer) {
  if (e.host == nullptr || peer < 0 || peer >= NetMaxPeers || (size_t)peer >= e.host->peerCount)
    return nullptr;
  return &e.host->peers[peer];
}

ENetHost* makeHost(const ENetAddress* address) {
  ENetHost* h = enet_host_create(address, NetMaxPeers, 2, 0, 0);
  if (h == nullptr) return nullptr;
  // The system caps the queue a program may ask for (net.core.rmem_max); a
  // privileged program may go past the cap, any other gets what the cap
  // allows. A smaller queue than asked for still works, as ENet's own did.
  const int bytes = ReceiveQueueBytes;
  if (setsockopt(h->socket, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) != 0)
    enet_socket_set_option(h->socket, ENET_SOCKOPT_RCVBUF, ReceiveQueueBytes);
  return h;
}

bool netHost(void* s, const char* address, int port) {
  EnetState& e = self(s);
  ENetAddress a{};
  if (e.host != nullptr || port < 0 || port > 65535 || enet_address_set_host_ip(&a, address) != 0)
    return false;
  a.port = (enet_uint16)port;
  e.host = makeHost(&a);
  return e.host != nullptr;
}

int netConnect(void* s, const char* address, int port, uint32_t connectData) {
  EnetState& e = self(s);
  ENetAddress a{};
  // A name is looked up here (it may wait on the resolver); an empty one
  // would be taken for this machine.
  if (port <= 0 || port > 65535 || address == nullptr || address[0] == '\0' ||
      enet_address_set_host(&a, address) != 0)
    return -1;
  a.port = (enet_uint16)port;
  if (e.host == nullptr) e.host = makeHost(nullptr);
  if (e.host == nullptr) return -1;
  ENetPeer* p = enet_host_connect(e.host, &a, 2, connectData);
  return p == nullptr ? -1 : (int)(p - e.host->peers);
}

// One ENet event as ours; false for a packet that cannot be the game's:
// empty (ENet gives it no bytes at all) or too big.
bool translate(EnetState& e, const ENetEvent& in, NetEvent& out) {
  out.peer = (int)(in.peer - e.host->peers);
  out.connectData = 0;
  if (in.type == ENET_EVENT_TYPE_CONNECT) {
    out.kind = NetEventKind::Connected;
    out.connectData = in.data;
    return true;
  }
  if (in.type == ENET_EVENT_TYPE_DISCONNECT) {
    out.kind = NetEventKind::Disconnected;
    return true;
  }
  if (in.type != ENET_EVENT_TYPE_RECEIVE) return false;
  const bool fits = in.packet->data != nullptr && in.packet->dataLength > 0 &&
                    in.packet->dataLength <= (size_t)NetMaxPacket;
  if (fits) {
    out.kind = NetEventKind::Received;
    out.channel = in.channelID;
    out.size = (int)in.packet->dataLength;
    std::memcpy(out.bytes, in.packet->data, in.packet->dataLength);
  }
  enet_packet_destroy(in.packet);
  return fits;
}

// True when a datagram waits to be read.
bool waiting(ENetHost* h) {
  enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
  return enet_socket_wait(h->socket, &condition, 0) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE) != 0;
}

bool netPoll(void* s, NetEvent& event) {
  EnetState& e = self(s);
  if (e.host == nullptr) return false;
  if (!e.inRound) e.roundEnds = Clock::now() + PollBudget;
  ENetEvent in;
  for (;;) {
    const int got = enet_host_service(e.host, &in, 0);
    e.inRound = got > 0 && translate(e, in, event);
    if (e.inRound) return true;
    if (got < 0 || (got == 0 && !waiting(e.host)) || Clock::now() >= e.roundEnds) return false;
  }
}

bool netSend(void* s, int peer, int channel, const uint8_t* bytes, int size) {
  EnetState& e = self(s);
  ENetPeer* p = peerAt(e, peer);
  if (p == nullptr || p->state != ENET_PEER_STATE_CONNECTED || size < 0 || size > NetMaxPacket) return false;
  if (channel != NetControl && channel != NetInputs) return false;
  const enet_uint32 flags = channel == NetControl ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED;
  ENetPacket* packet = enet_packet_create(bytes, (size_t)size, flags);
  if (packet == nullptr) return false;
  if (enet_peer_send(p, (enet_uint8)channel, packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  enet_host_flush(e.host);
  return true;
}

void netDisconnect(void* s, int peer) {
  ENetPeer* p = peerAt(self(s), peer);
  if (p != nullptr && p->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect(p, 0);
}

int netRoundTrip(void* s, int peer) {
  ENetPeer* p = peerAt(self(s), peer);
  return p == nullptr || p->state != ENET_PEER_STATE_CONNECTED ? -1 : (int)p->roundTripTime;
}

bool netPeerAddress(void* s, int peer, uint32_t* address, int* port) {
  ENetPeer* p = peerAt(self(s), peer);
  if (p == nullptr || p->state != ENET_PEER_STATE_CONNECTED) return false;
  *address = p->address.host;  // ENet keeps it in network order
  *port = p->address.port;
  return true;
}

int netBoundPort(void* s) {
  EnetState& e = self(s);
  ENetAddress a{};
  if (e.host == nullptr || enet_socket_get_address(e.host->socket, &a) != 0) return 0;
  return a.port;
}

// Peers are dropped at once, with one notice each that may or may not arrive.
void netClose(void* s) {
  EnetState* e = static_cast<EnetState*>(s);
  if (e->host != nullptr) {
    for (size_t p = 0; p < e->host->peerCount; ++p) {
      if (e->host->peers[p].state != ENET_PEER_STATE_DISCONNECTED)
        enet_peer_disconnect_now(&e->host->peers[p], 0);
    }
    enet_host_destroy(e->host);
  }
  delete e;
  if (--openTransports == 0) enet_deinitialize();
}

}  // namespace

Transport enetTransport() {
  Transport t{nullptr,       netHost,      netConnect,   netPoll, netSend,
              netDisconnect, netRoundTrip, netBoundPort, netClose};
  t.peerAddress = netPeerAddress;
  if (openTransports == 0 && enet_initialize() != 0) return t;
  ++openTransports;
  t.self = new EnetState;
  return t;
}
