// A networked match's input: what each machine pressed, what is guessed of
// it, and the frame's input the rules read.
#include <algorithm>

#include "net/net_session_parts.h"
#include "core/names.h"

namespace {

const MachineFrame NoInput{};

// Gone after its last frame: for good, or until it came back.
bool leftBefore(const MachineState& m, int f) { return f > m.lastFrame && (m.left || f < m.backAt); }

void setKey(InputFrame& input, int key) { input.keys[key >> 5] |= 1u << (key & 31); }

}  // namespace

const MachineFrame& machineFrame(const NetSession& s, int machine, int f) {
  const MachineState& m = s.machines[machine];
  if (!m.present || leftBefore(m, f)) return NoInput;
  // Back from its back frame on, nothing of it is known yet: no guess.
  if (f >= m.backAt && m.known < m.backAt) return NoInput;
  // The guess: the last input known, held on.
  const int at = std::min(f, m.known);
  if (at < 0) return NoInput;
  return m.inputs[at % NetInputRing];
}

uint8_t computerSlots(const NetSession& s, int frame) {
  uint8_t slots = 0;
  for (const MachineState& m : s.machines) {
    const bool gone = leftBefore(m, frame);
    if (gone) slots |= m.slots & ~m.lateSlots;
    if (!gone && frame >= m.joinedAt) slots |= m.lateSlots;
  }
  return slots;
}

InputFrame mergedInput(const NetSession& s, int frame) {
  uint8_t pads[NetSlots] = {};
  for (int slot = 0; slot < NetSlots; ++slot) {
    const int owner = s.owners[slot];
    if (owner < NetMachines) pads[slot] = machineFrame(s, owner, frame).pads[slot];
  }
  uint8_t shared = 0;
  for (int m = 0; m < NetMachines; ++m) shared |= machineFrame(s, m, frame).shared;
  return inputOfWords(pads, shared);
}

InputFrame inputOfWords(const uint8_t pads[NetSlots], uint8_t shared) {
  InputFrame input;
  for (int slot = 0; slot < NetSlots; ++slot) input.pads[slot] = pads[slot];
  if (shared & SharedPause) setKey(input, Key::Enter);
  if (shared & SharedUp) setKey(input, Key::Up);
  if (shared & SharedDown) setKey(input, Key::Down);
  if (shared & SharedConfirm) setKey(input, Key::Z);
  if (shared & SharedSpace) setKey(input, Key::Space);
  return input;
}

int pauseOpener(const NetSession& s, int f) {
  int held = -1;
  for (int m = 0; m < NetMachines; ++m) {
    if (!(machineFrame(s, m, f).shared & SharedPause)) continue;
    if (f == 0 || !(machineFrame(s, m, f - 1).shared & SharedPause)) return m;
    if (held < 0) held = m;
  }
  return held;
}

void noteUsedInput(NetSession& s, int f, const InputFrame& input) {
  const int i = f % NetInputRing;
  s.usedTakeOver[i] = computerSlots(s, f);
  s.usedKeys[i] = input;
}

namespace {

// Whether frame f, played already, would now be played otherwise.
bool guessedWrong(const NetSession& s, int f) {
  const InputFrame now = mergedInput(s, f);
  const int i = f % NetInputRing;
  return !(now == s.usedKeys[i]) || computerSlots(s, f) != s.usedTakeOver[i];
}

}  // namespace

void storeInput(NetSession& s, int machine, int frame, const MachineFrame& input) {
  MachineState& m = s.machines[machine];
  // Input comes in order of frames; a frame known already is a copy, one
  // past a gap comes again with the gap.
  if (frame != m.known + 1 || leftBefore(m, frame)) return;
  MachineFrame kept{};
  for (int slot = 0; slot < NetSlots; ++slot) {
    if (m.slots & (1 << slot)) kept.pads[slot] = input.pads[slot];
  }
  kept.shared = input.shared;
  m.inputs[frame % NetInputRing] = kept;
  m.known = frame;
  // Its last frame before it came back: the frames between are nobody's.
  if (!m.left && frame == m.lastFrame && m.backAt != MaxSessionFrame) m.known = m.backAt - 1;
  if (frame < s.frame && guessedWrong(s, frame)) {
    s.rollbackFrom = s.rollbackFrom < 0 ? frame : std::min(s.rollbackFrom, frame);
  }
}

void takeLocalInput(NetSession& s, const MachineFrame& local) {
  const int target = s.frame + s.delay;
  MachineState& me = s.machines[s.machine];
  // A delay just raised leaves a frame between: it holds the last input on,
  // as every machine's guess of it would. One just lowered takes nothing
  // until the frames already sent are played.
  while (me.known + 1 < target) storeInput(s, s.machine, me.known + 1, machineFrame(s, s.machine, me.known));
  if (me.known < target) storeInput(s, s.machine, target, local);
}

int knownByAll(const NetSession& s) {
  int known = MaxSessionFrame;
  for (const MachineState& m : s.machines) {
    if (!m.present) continue;
    // A leaver's input is known past its last frame: nobody's.
    if (m.left && m.known >= m.lastFrame) continue;
    known = std::min(known, m.known);
  }
  return known;
}

bool storeInputs(NetSession& s, const InputsPacket& in, int64_t nowMs) {
  // Past this the ring would write over a frame still read.
  const int last = std::min(in.firstFrame + in.frames - 1, s.confirmed + InputsAhead);
  for (int i = 0; in.firstFrame + i <= last; ++i) {
    MachineFrame f{};
    for (int slot = 0; slot < NetSlots; ++slot) f.pads[slot] = in.pads[i][slot];
    f.shared = in.shared[i];
    storeInput(s, in.sender, in.firstFrame + i, f);
  }
  s.machines[in.sender].heardMs = nowMs;
  s.delays[in.sender] = in.delay;
  return in.frames == 0 || last == in.firstFrame + in.frames - 1;
}
