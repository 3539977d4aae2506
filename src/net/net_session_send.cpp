// What a networked match sends: every packet counted, and a machine's
// leaving announced to the others.
#include <algorithm>

#include "net/net_session_parts.h"

bool sendPacket(NetSession& s, int peer, int channel, const Packet& p) {
  if (peer < 0) return false;
  uint8_t bytes[MaxPacketBytes];
  const int size = encodePacket(p, bytes, sizeof bytes);
  if (size <= 0 || !s.net->send(s.net->self, peer, channel, bytes, size)) return false;
  s.counters.bytesSent += size;
  s.counters.packetsSent += 1;
  return true;
}

bool sendControl(NetSession& s, int peer, const Packet& p) { return sendPacket(s, peer, NetControl, p); }

bool linkedInMatch(const NetSession& s, int m) {
  const MachineState& c = s.machines[m];
  return m != s.machine && c.present && !c.left && c.peer >= 0;
}

void announceLeave(NetSession& s, int machine) {
  MachineState& c = s.machines[machine];
  if (c.left || machine == 0) return;
  c.left = true;
  // Gone again before its input came back: it left where it left before.
  if (c.backAt == MaxSessionFrame || c.known >= c.backAt) c.lastFrame = c.known;
  c.backAt = MaxSessionFrame;
  if (c.lastFrame + 1 < s.frame) {
    s.rollbackFrom = s.rollbackFrom < 0 ? c.lastFrame + 1 : std::min(s.rollbackFrom, c.lastFrame + 1);
  }
  Packet p;
  p.kind = PacketKind::Leave;
  p.leave.session = s.session;
  p.leave.slots = c.slots;
  p.leave.lastFrame = c.lastFrame;
  for (int m = 1; m < NetMachines; ++m) {
    if (m != machine && s.machines[m].present && !s.machines[m].left) sendPacket(s, s.machines[m].peer, NetControl, p);
  }
  if (c.peer >= 0) s.net->disconnect(s.net->self, c.peer);
}
