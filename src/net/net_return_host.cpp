// The host's side of letting a machine into the running match, back after
// a drop or joining late (net_return.h): the transfer in pieces and the
// word to the others.
#include <algorithm>
#include <memory>

#include "net/net_return.h"
#include "net/net_return_wire.h"
#include "net/net_session_parts.h"

namespace {

void sendPieces(NetSession& s, NetReturn& r, int peer, const std::vector<uint8_t>& packed) {
  const int count = (int)((packed.size() + ResumePieceBytes - 1) / ResumePieceBytes);
  r.transferBytes = (int)packed.size();
  for (int i = 0; i < count; ++i) {
    ReturnWriter w = returnPacket(KindPiece, s.session);
    w.put((uint64_t)i, 2);
    w.put((uint64_t)count, 2);
    const size_t at = (size_t)i * ResumePieceBytes;
    w.put(packed.data() + at, (int)std::min<size_t>(ResumePieceBytes, packed.size() - at));
    sendReturnPacket(*s.net, peer, w);
    s.counters.bytesSent += w.size;
    s.counters.packetsSent += 1;
  }
}

void tellBack(NetSession& s, int machine) {
  const MachineState& c = s.machines[machine];
  ReturnWriter w = returnPacket(KindBack, s.session);
  w.put((uint64_t)machine, 1);
  w.put((uint64_t)(uint32_t)c.lastFrame, 4);
  w.put((uint64_t)(uint32_t)c.backAt, 4);
  w.put(c.slots, 1);
  w.put(c.lateSlots, 1);
  for (int m = 1; m < NetMachines; ++m) {
    if (m != machine && linkedInMatch(s, m)) sendReturnPacket(*s.net, s.machines[m].peer, w);
  }
}

}  // namespace

bool letBack(NetSession& s, NetReturn& r, int m, int peer, int64_t nowMs, int backFrame) {
  MachineState& c = s.machines[m];
  if (!c.left) announceLeave(s, m);
  auto resume = std::make_unique<ResumeState>();
  const int wasLast = c.lastFrame;
  c.left = false;
  c.backAt = backFrame;
  c.known = backFrame - 1;  // the host has its input up to its last frame
  if (!buildResume(s, r.start, r.history, m, backFrame, *resume)) {
    c.left = true;  // cannot happen: the confirmed frame is always in the ring
    c.backAt = MaxSessionFrame;
    c.lastFrame = wasLast;
    return false;
  }
  c.peer = peer;
  c.ack = s.confirmed;
  c.heardMs = nowMs;
  c.heldUpMs = 0;
  for (int i = 0; i < NetMachines; ++i) {
    c.sentUpTo[i] = NoFrame;
    c.sentAtMs[i] = 0;
  }
  r.backConfirmed[m] = NoFrame;
  r.returns += 1;
  sendPieces(s, r, peer, packResume(*resume));
  tellBack(s, m);
  return true;
}
