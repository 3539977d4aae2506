// What a networked match sends: every packet counted, the input an Inputs
// packet carries, and a machine's leaving announced to the others.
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

int fillInputs(const NetSession& s, int m, int ack, InputsPacket& in) {
  const MachineState& from = s.machines[m];
  in.session = s.session;
  in.sender = (uint8_t)m;
  in.slots = from.slots;
  in.ackFrame = knownByAll(s);
  in.advantage = (int8_t)std::clamp((int)s.ahead, -100, 100);
  in.delay = (uint8_t)s.delays[m];
  in.firstFrame = std::max(0, ack + 1);
  int last = std::min(from.known, in.firstFrame + MaxInputFrames - 1);
  // A machine that came back has no input for the frames it was away: its
  // ring holds old frames there, which nobody may take for those.
  const bool back = from.backAt != MaxSessionFrame;
  if (back && in.firstFrame > from.lastFrame && in.firstFrame < from.backAt) {
    in.firstFrame = from.backAt;
    last = std::min(from.known, in.firstFrame + MaxInputFrames - 1);
  }
  if (back && in.firstFrame <= from.lastFrame) last = std::min(last, from.lastFrame);
  in.frames = (uint8_t)std::max(0, last - in.firstFrame + 1);
  for (int i = 0; i < in.frames; ++i) {
    const MachineFrame& f = from.inputs[(in.firstFrame + i) % NetInputRing];
    for (int slot = 0; slot < NetSlots; ++slot) in.pads[i][slot] = f.pads[slot];
    in.shared[i] = f.shared;
  }
  return last;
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
