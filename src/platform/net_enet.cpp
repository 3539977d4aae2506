// The ENet transport (net_enet.h). Peer ids are the places of ENet's peers
// in its host's array. A client's host is made on its first connect, with
// no address bound.
#include "platform/net_enet.h"

#include <enet/enet.h>

#include <cstring>

namespace {

int openTransports = 0;  // ENet is started with the first and stopped after the last

struct EnetState {
  ENetHost* host = nullptr;
};

EnetState& self(void* s) { return *static_cast<EnetState*>(s); }

ENetPeer* peerAt(EnetState& e, int peer) {
  if (e.host == nullptr || peer < 0 || peer >= NetMaxPeers || (size_t)peer >= e.host->peerCount)
    return nullptr;
  return &e.host->peers[peer];
}

bool netHost(void* s, const char* address, int port) {
  EnetState& e = self(s);
  ENetAddress a{};
  if (e.host != nullptr || port < 0 || port > 65535 || enet_address_set_host_ip(&a, address) != 0)
    return false;
  a.port = (enet_uint16)port;
  e.host = enet_host_create(&a, NetMaxPeers, 2, 0, 0);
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
  if (e.host == nullptr) e.host = enet_host_create(nullptr, NetMaxPeers, 2, 0, 0);
  if (e.host == nullptr) return -1;
  ENetPeer* p = enet_host_connect(e.host, &a, 2, connectData);
  return p == nullptr ? -1 : (int)(p - e.host->peers);
}

// One ENet event as ours; false for a packet too big to be the game's.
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
  const bool fits = in.packet->dataLength <= (size_t)NetMaxPacket;
  if (fits) {
    out.kind = NetEventKind::Received;
    out.channel = in.channelID;
    out.size = (int)in.packet->dataLength;
    std::memcpy(out.bytes, in.packet->data, in.packet->dataLength);
  }
  enet_packet_destroy(in.packet);
  return fits;
}

bool netPoll(void* s, NetEvent& event) {
  EnetState& e = self(s);
  ENetEvent in;
  while (e.host != nullptr && enet_host_service(e.host, &in, 0) > 0) {
    if (translate(e, in, event)) return true;
  }
  return false;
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
  if (openTransports == 0 && enet_initialize() != 0) return t;
  ++openTransports;
  t.self = new EnetState;
  return t;
}
