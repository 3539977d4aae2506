// The clients' direct links for input (net_session_mesh.h).
#include "net/net_session_mesh.h"

#include <algorithm>
#include <cstdio>

#include "net/net_session_parts.h"

namespace {

// Events of one tick: no more of a machine's packets than the network's own
// limit lets through (see MaxPacketsPerPeer there).
constexpr int MeshPacketsPerTick = 48;

bool isClient(const NetSession& s, int m) { return m > 0 && m < NetMachines && m != s.machine; }

int meshMachineOfPeer(const NetSession& s, int peer) {
  for (int m = 1; m < NetMachines; ++m) {
    if (m != s.machine && s.mesh.peer[m] == peer) return m;
  }
  return -1;
}

// A client below this one asks for its link: taken only with that
// machine's token, from the address the host named for it.
void takeLinkAsked(NetSession& s, const NetEvent& e, int64_t nowMs) {
  NetMesh& mesh = s.mesh;
  uint32_t address = 0;
  int port = 0;
  const bool seen = s.net->peerAddress != nullptr && s.net->peerAddress(s.net->self, e.peer, &address, &port);
  for (int m = 1; m < s.machine; ++m) {
    if (e.connectData != meshToken(s.session, m) || !s.machines[m].present || mesh.peer[m] >= 0) continue;
    if (!seen || address != mesh.address[m] || port != mesh.port[m]) break;
    mesh.peer[m] = e.peer;
    mesh.open[m] = true;
    mesh.heardMs[m] = nowMs;
    return;
  }
  countDrop(s);
  s.net->disconnect(s.net->self, e.peer);
}

// A client's link that came while this machine was still starting its
// match (the start's own code took the connection): known by the address
// the host named for that client once its first packet comes.
int adoptLink(NetSession& s, int peer, int64_t nowMs) {
  uint32_t address = 0;
  int port = 0;
  if (s.net->peerAddress == nullptr || !s.net->peerAddress(s.net->self, peer, &address, &port)) return -1;
  for (int m = 1; m < s.machine; ++m) {
    NetMesh& mesh = s.mesh;
    if (mesh.peer[m] >= 0 || !s.machines[m].present || mesh.port[m] == 0) continue;
    if (address != mesh.address[m] || port != mesh.port[m]) continue;
    mesh.peer[m] = peer;
    mesh.open[m] = true;
    mesh.heardMs[m] = nowMs;
    return m;
  }
  return -1;
}

// Over a direct link only the sender's own input comes.
void takeMeshPacket(NetSession& s, const NetEvent& e, int m, int64_t nowMs) {
  PacketExpect expect;
  expect.session = s.session;
  expect.frameHigh = std::min(MaxSessionFrame, s.frame + 4 * NetInputRing);
  Packet p;
  const bool read = e.channel == NetInputs && decodePacket(e.bytes, e.size, expect, p) == PacketResult::Ok &&
                    p.kind == PacketKind::Inputs;
  const InputsPacket& in = p.inputs;
  if (!read || in.sender != m || !s.machines[m].present || in.slots != s.machines[m].slots ||
      !inputsAllowed(in, s.owners, m)) {
    countDrop(s);
    return;
  }
  s.mesh.ack[m] = std::max(s.mesh.ack[m], (int)in.ackFrame);
  s.mesh.heardMs[m] = nowMs;
  if (!storeInputs(s, in, nowMs)) countDrop(s);
}

}  // namespace

uint32_t meshToken(uint32_t session, int machine) {
  uint64_t z = session * 0x9E3779B97F4A7C15ull + (uint64_t)machine * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 31)) * 0x94D049BB133111EBull;
  return (uint32_t)(z ^ (z >> 29));
}

void startMesh(NetSession& s, const MatchStartPacket& start, int64_t nowMs) {
  s.mesh = NetMesh{};
  if (s.machine == 0) return;
  for (int m = 1; m < NetMachines; ++m) {
    s.mesh.address[m] = start.address[m];
    s.mesh.port[m] = start.port[m];
    s.mesh.heardMs[m] = nowMs;
    if (m <= s.machine || !s.machines[m].present || start.port[m] == 0) continue;
    const uint8_t* a = reinterpret_cast<const uint8_t*>(&start.address[m]);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
    s.mesh.peer[m] = s.net->connect(s.net->self, text, start.port[m], meshToken(s.session, s.machine));
  }
}

bool takeMeshEvent(NetSession& s, const NetEvent& e, int heard[NetSlots], int64_t nowMs) {
  int m = meshMachineOfPeer(s, e.peer);
  if (e.kind == NetEventKind::Connected) {
    if (m >= 0) {
      s.mesh.open[m] = true;  // the link this machine began
      s.mesh.heardMs[m] = nowMs;
    } else {
      takeLinkAsked(s, e, nowMs);
    }
    return true;
  }
  if (m < 0 && e.kind == NetEventKind::Received) m = adoptLink(s, e.peer, nowMs);
  if (m < 0) return false;
  if (e.kind == NetEventKind::Disconnected) {
    s.mesh.peer[m] = -1;  // the host's relaying goes on serving the pair
    s.mesh.open[m] = false;
  } else if (e.kind == NetEventKind::Received && ++heard[m] <= MeshPacketsPerTick) {
    takeMeshPacket(s, e, m, nowMs);
  } else if (e.kind == NetEventKind::Received) {
    countDrop(s);
  }
  return true;
}

void sendMeshInputs(NetSession& s) {
  for (int m = 1; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (!isClient(s, m) || !s.mesh.open[m] || !c.present || c.left) continue;
    Packet p;
    p.kind = PacketKind::Inputs;
    fillInputs(s, s.machine, s.mesh.ack[m], p.inputs);
    sendPacket(s, s.mesh.peer[m], NetInputs, p);
  }
}

void endMesh(NetSession& s) {
  for (int m = 1; m < NetMachines; ++m) {
    if (s.mesh.peer[m] >= 0) s.net->disconnect(s.net->self, s.mesh.peer[m]);
    s.mesh.peer[m] = -1;
    s.mesh.open[m] = false;
  }
}

int meshRoundTripMs(const NetSession& s, int m, int64_t nowMs) {
  if (!isClient(s, m) || !s.mesh.open[m] || nowMs - s.mesh.heardMs[m] >= SilentWarnMs) return -1;
  return s.net->roundTripMs(s.net->self, s.mesh.peer[m]);
}
