// The frame loop of a networked match: hear, take the local input, go back
// if a guess was wrong, play or wait, tell the others.
#include "net/net_session.h"

#include <algorithm>

#include "net/net_session_parts.h"
#include "core/match_state.h"
#include "core/match_walk.h"
#include "core/net_view.h"

namespace {

bool isMe(const NetSession& s, int m) { return m == s.machine; }

// A client whose match differs from the host's waits this long for the
// host's word: the host waits up to VerdictWaitMs for the other digests.
constexpr int HeldForWordMs = 3 * VerdictWaitMs;

// Frames 0 to delay - 1 have no input on any machine: nobody pressed
// anything before the match began.
void startMachine(MachineState& m, int delay, int64_t nowMs) {
  m.known = delay - 1;
  m.heardMs = nowMs;
  m.heldUpMs = 0;
  for (MachineFrame& f : m.inputs) f = MachineFrame{};
}

// A guess was wrong: back to the frame it was made for, and on to the present.
void rollBack(NetSession& s) {
  if (s.rollbackFrom < 0 || s.rollbackFrom >= s.frame) {
    s.rollbackFrom = -1;
    return;
  }
  const int from = s.rollbackFrom;
  s.rollbackFrom = -1;
  if (!restoreFrame(*s.ring, from)) return;  // cannot happen within the window
  s.pausedBy = from > 0 ? s.pausedAfter[(from - 1) % NetInputRing] : -1;
  for (int f = from; f < s.frame; ++f) playAndSave(s, f, true);
  const int depth = s.frame - from;
  s.counters.rollbacks += 1;
  s.counters.framesReplayed += depth;
  s.counters.deepestRollback = std::max(s.counters.deepestRollback, depth);
}

}  // namespace

void playAndSave(NetSession& s, int f, bool again) {
  handOverSlots(computerSlots(s, f));
  const InputFrame input = mergedInput(s, f);
  noteUsedInput(s, f, input);
  netView.pausedBy = s.pausedBy;  // as this frame's picture shows it
  const bool wasOpen = pauseState != 0;
  playFrame(input, f, again);
  if (pauseState == 0) {
    s.pausedBy = -1;
  } else if (!wasOpen) {
    s.pausedBy = pauseOpener(s, f);
  }
  s.pausedAfter[f % NetInputRing] = (int8_t)s.pausedBy;
  saveFrame(*s.ring, f + 1);
}

void startNetSession(NetSession& s, Transport* net, RollbackRing* ring, const MatchStartPacket& start,
                     int machine, const int peerOf[NetMachines], int window, int64_t nowMs) {
  s = NetSession{};
  s.net = net;
  s.ring = ring;
  s.session = start.session;
  s.machine = machine;
  s.delay = std::clamp((int)start.lobby.inputDelay, 0, MaxInputDelay);
  s.baseDelay = s.delay;
  s.delayByHand = start.lobby.delayByHand != 0;
  for (int& d : s.delays) d = s.delay;
  s.window = std::clamp(window, 0, MaxPredictionWindow);
  s.heldUpCheckMs = nowMs;
  for (int slot = 0; slot < NetSlots; ++slot) {
    const int owner = start.lobby.owners[slot];
    s.owners[slot] = (uint8_t)owner;
    if (owner < NetMachines) {
      s.machines[owner].present = true;
      s.machines[owner].slots |= (uint8_t)(1 << slot);
    }
  }
  s.machines[0].present = true;  // the host plays on even with nobody at it
  s.machines[machine].present = true;
  for (int m = 0; m < NetMachines; ++m) {
    startMachine(s.machines[m], s.delay, nowMs);
    s.machines[m].peer = isMe(s, m) ? -1 : peerOf[m];
  }
  for (int8_t& by : s.pausedAfter) by = -1;
  startMesh(s, start, nowMs);
  clearRing(*ring);
  saveFrame(*ring, 0);
}

NetTick tickNetSession(NetSession& s, const MachineFrame& local, int64_t nowMs) {
  hearNetwork(s, nowMs);
  // The host's word heard before it went counts.
  if (s.differsFrame != NoFrame) return NetTick::Differs;
  if (s.desyncFrame != NoFrame) return NetTick::Desync;
  rollBack(s);
  confirmFrames(s);
  judgeDigests(s, nowMs);
  if (s.backTick != nullptr) s.backTick(s, nowMs);
  if (s.desyncFrame != NoFrame) return NetTick::Desync;
  if (s.heldAt != NoFrame && nowMs - s.heldSinceMs >= HeldForWordMs) {
    s.differsFrame = s.heldAt;  // no word came: this machine leaves of itself
    return NetTick::Differs;
  }
  if (s.ended) return NetTick::Ended;
  // Without the host only the frames whose input came from everyone are
  // played: the match may still end among them, as it does on the host.
  const bool hostGone = s.hostLost || s.hostLeft;
  if (hostGone && s.frame > knownByAll(s)) return s.hostLeft ? NetTick::HostLeft : NetTick::HostLost;
  if (s.heldAt != NoFrame || s.frame > knownByAll(s) + (hostGone ? 0 : s.window)) {
    s.counters.stalls += 1;
    sendInputs(s, nowMs);
    return NetTick::Waiting;
  }
  takeLocalInput(s, local);
  playAndSave(s, s.frame, false);
  s.frame += 1;
  s.counters.framesPlayed += 1;
  measureAhead(s, nowMs);
  adjustDelay(s, nowMs);
  sendInputs(s, nowMs);
  return NetTick::Played;
}

bool lingerNetSession(NetSession& s, int64_t nowMs) {
  hearNetwork(s, nowMs);
  if (s.hostLost || s.hostLeft) return false;
  bool short_ = false;
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m == s.machine || !c.present || c.left || c.peer < 0) continue;
    short_ = short_ || c.ack < s.confirmed;
  }
  if (short_) sendInputs(s, nowMs);
  return short_;
}

uint8_t machinesLeft(const NetSession& s) {
  uint8_t left = 0;
  for (int m = 0; m < NetMachines; ++m) left = (uint8_t)(left | (s.machines[m].left ? 1u << m : 0u));
  return left;
}
