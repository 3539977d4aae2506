/*
 * Carries a running match over to a machine that comes back. noteHistory gathers confirmed frames
 * into runs of equal input, buildResume joins that history with the saved match and each machine's
 * state, and packResume squeezes it into bytes. On the other end unpackResume opens them and
 * checks ranges before accepting, after which recordHistory can replay the runs into a recording.
 * The history must have caught up with the confirmed frames before buildResume is called.
 */
#include "net/net_transfer.h"

#include <cstring>

#include "core/match_walk.h"
#include "platform/squeeze.h"

namespace {

constexpr uint32_t ResumeMagic = 0x51524531;  // "QRE1"

// Values travel as their bytes in memory, so both ends need the same layout and byte order.
template <typename T>
void put(std::vector<uint8_t>& out, const T& v) {
  const auto* b = reinterpret_cast<const uint8_t*>(&v);
  out.insert(out.end(), b, b + sizeof v);
}

template <typename T>
bool take(const uint8_t*& at, const uint8_t* end, T& v) {
  // Compares with what is left before reading; on failure `at` stays where it was.
  if ((size_t)(end - at) < sizeof v) return false;
  std::memcpy(&v, at, sizeof v);
  at += sizeof v;
  return true;
}

bool goodOwners(const LobbyPacket& lobby) {
  for (uint8_t owner : lobby.owners) {
    if (owner != NoOwner && owner >= NetMachines) return false;
  }
  return lobby.inputDelay <= MaxInputDelay;
}

bool goodMachine(const ResumeMachine& m, int frame) {
  const bool frames = m.known >= NoFrame && m.known <= frame + InputsAhead && m.lastFrame >= NoFrame &&
                      m.lastFrame <= MaxSessionFrame && m.backAt >= 0 && m.backAt <= MaxSessionFrame;
  // Late slots must be among the machine's own: slots 0011 with late slots 0100 is refused.
  const bool late = (m.lateSlots & ~m.slots) == 0 && m.joinedAt >= 0 && m.joinedAt <= MaxSessionFrame;
  return frames && late && m.slots <= 0xF && m.present <= 1 && m.left <= 1;
}

bool goodFixed(const ResumeFixed& f) {
  if (f.machine < 1 || f.machine >= NetMachines || f.delay > MaxInputDelay || !goodOwners(f.start.lobby)) return false;
  // The upper bound leaves room for goodMachine to add InputsAhead to the frame.
  if (f.frame < 0 || f.frame > MaxSessionFrame - InputsAhead || f.backFrame <= f.frame) return false;
  // Inputs are stored by frame modulo NetInputRing, so a return a whole ring ahead would fall on
  // the entry of `frame` itself.
  if (f.backFrame >= f.frame + NetInputRing || f.judged < 0 || f.judged > f.frame || f.judged % DigestEvery != 0) {
    return false;
  }
  if (f.pausedBy < -1 || f.pausedBy >= NetMachines) return false;
  for (uint8_t owner : f.owners) {
    if (owner != NoOwner && owner >= NetMachines) return false;
  }
  for (const ResumeMachine& m : f.machines) {
    if (!goodMachine(m, f.frame)) return false;
  }
  return true;
}

bool goodHistory(const MatchHistory& h, int frames) {
  // Wider than the counts it adds, so that huge runs cannot wrap round to the expected total.
  long long total = 0;
  for (const ReplayRun& run : h.runs) {
    if (run.frames < 1 || run.computer > 0xF) return false;
    total += run.frames;
  }
  return total == frames && h.frames == frames;
}

}  // namespace

void noteHistory(MatchHistory& h, const NetSession& s) {
  for (; h.frames <= s.confirmed; ++h.frames) {
    // A save holds the match as its frame begins, so the result of frame n is in save n + 1.
    // Without it h.frames stays put, and the next call tries the same frame again.
    const FrameSave* after = frameSave(*s.ring, h.frames + 1);
    if (after == nullptr) return;
    const InputFrame input = mergedInput(s, h.frames);
    const uint8_t computer = computerSlots(s, h.frames);
    // Three frames alike and then a different one become two runs, of 3 and 1; a change in the
    // computer's slots also starts a new run.
    if (!h.runs.empty() && h.runs.back().input == input && h.runs.back().computer == computer) {
      h.runs.back().frames += 1;
    } else {
      h.runs.push_back(ReplayRun{1, input, computer});
    }
    h.digest = foldReplayFields(h.digest, after->match.match);
  }
}

void recordHistory(const MatchHistory& h, HistoryCursor& at) {
  while (at.frames < h.frames && at.run < h.runs.size()) {
    const ReplayRun& run = h.runs[at.run];
    // Moves on only when more frames are waiting. A cursor that has used up the last run rests at
    // its end, since noteHistory may still lengthen it: after 5 of 5 frames, growth to 6 is picked
    // up at within = 5.
    if (at.within == run.frames) {
      at.run += 1;
      at.within = 0;
      continue;
    }
    recordFrame(run.input, h.digest, run.computer);
    at.within += 1;
    at.frames += 1;
  }
}

bool buildResume(const NetSession& s, const MatchStartPacket& start, const MatchHistory& h, int machine,
                 int backFrame, ResumeState& out) {
  const int frame = s.confirmed + 1;
  const FrameSave* save = frameSave(*s.ring, frame);
  // Frames 0 to confirmed make confirmed + 1 in number, so the history's count must equal the
  // frame resumed at. Both checks come before `out` is written.
  if (save == nullptr || h.frames != frame) return false;
  ResumeFixed& f = out.fixed;
  f.start = start;
  f.machine = (uint8_t)machine;
  f.delay = (uint8_t)s.delay;
  f.frame = frame;
  f.backFrame = backFrame;
  // Rounded down to the last digest frame, the one s.digest was folded at, so judging goes on with
  // the next; if DigestEvery were 60, frame 130 would give 120.
  f.judged = frame / DigestEvery * DigestEvery;
  f.pausedBy = frame > 0 ? s.pausedAfter[(frame - 1) % NetInputRing] : -1;
  f.digest = s.digest;
  std::memcpy(f.owners, s.owners, sizeof f.owners);
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    ResumeMachine& r = f.machines[m];
    r.present = c.present ? 1 : 0;
    r.left = c.left ? 1 : 0;
    r.slots = c.slots;
    r.known = c.known;
    r.lastFrame = c.lastFrame;
    r.backAt = c.backAt;
    r.lateSlots = c.lateSlots;
    r.joinedAt = c.joinedAt;
    std::memcpy(r.inputs, c.inputs, sizeof r.inputs);
  }
  f.save = *save;
  out.history = h;
  return true;
}

std::vector<uint8_t> packResume(const ResumeState& resume) {
  std::vector<uint8_t> plain;
  plain.reserve(sizeof(ResumeFixed) + resume.history.runs.size() * sizeof(ReplayRun) + 64);
  put(plain, ResumeMagic);
  put(plain, (uint32_t)sizeof(ResumeFixed));
  put(plain, resume.fixed);
  put(plain, (uint32_t)resume.history.runs.size());
  put(plain, resume.history.frames);
  put(plain, resume.history.digest);
  for (const ReplayRun& run : resume.history.runs) put(plain, run);
  // The first four bytes hold the size before squeezing, which the reader needs for its buffer. An
  // empty result means squeezing failed.
  std::vector<uint8_t> out(4 + squeezedRoom(plain.size()));
  const uint32_t opened = (uint32_t)plain.size();
  std::memcpy(out.data(), &opened, 4);
  const size_t size = squeezeBytes(plain.data(), plain.size(), out.data() + 4, out.size() - 4);
  out.resize(size == 0 ? 0 : 4 + size);
  return out;
}

bool unpackResume(const uint8_t* bytes, size_t size, ResumeState& out) {
  uint32_t opened = 0;
  const size_t most = sizeof(ResumeFixed) + 64 + (size_t)MaxReplayFrames * sizeof(ReplayRun);
  if (size < 4) return false;
  std::memcpy(&opened, bytes, 4);
  // Checked before the buffer is made, so a wrong size cannot ask for more memory than the longest
  // history needs.
  if (opened > most) return false;
  std::vector<uint8_t> plain(opened);
  if (unsqueezeBytes(bytes + 4, size - 4, plain.data(), plain.size()) != opened) return false;
  const uint8_t *at = plain.data(), *end = at + plain.size();
  uint32_t magic = 0, fixedSize = 0, runs = 0;
  // Magic and size are compared before the fixed part is copied, so one of another size is not
  // read as this one. `out` may be partly filled when this returns false.
  if (!take(at, end, magic) || !take(at, end, fixedSize) || magic != ResumeMagic ||
      fixedSize != sizeof(ResumeFixed) || !take(at, end, out.fixed) || !take(at, end, runs) ||
      !take(at, end, out.history.frames) || !take(at, end, out.history.digest)) {
    return false;
  }
  // The runs must fill the rest exactly, which is why the takes below need no check of their own.
  if (runs > (uint32_t)MaxReplayFrames || (size_t)(end - at) != runs * sizeof(ReplayRun)) return false;
  out.history.runs.resize(runs);
  for (ReplayRun& run : out.history.runs) take(at, end, run);
  return goodFixed(out.fixed) && goodHistory(out.history, out.fixed.frame);
}
