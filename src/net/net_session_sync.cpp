// A networked match's agreement: the digests of confirmed frames compared
// between machines, the match's end, and the clock kept together.
#include <algorithm>
#include <cmath>

#include "net/net_session_parts.h"
#include "core/match_walk.h"
#include "core/names.h"

namespace {

constexpr double FrameMs = 1000.0 / 60.0;
// A machine ahead of the others by more than this many frames lengthens its
// frames by a few percent until they meet.
constexpr float AheadToSlow = 1.0f;
constexpr double SlowerFrame = 1.03;

bool inBattle(const Match& m) {
  const int scene = m.round.scene;
  return scene == SceneStandard || scene == SceneFullPower || scene == SceneEvent;
}

void sendDigest(NetSession& s, int frame, uint64_t digest) {
  Packet p;
  p.kind = PacketKind::Digest;
  p.digest = DigestPacket{s.session, frame, digest};
  for (int m = 0; m < NetMachines; ++m) {
    if (linkedInMatch(s, m)) sendControl(s, s.machines[m].peer, p);
  }
}

// The digest at `frame` (a multiple of DigestEvery): everything the rules
// hold as the frame begins, folded onto the digest before it. The match at
// that frame is kept for a dump, should it be judged to differ.
void foldDigest(NetSession& s, int frame) {
  const FrameSave* save = frameSave(*s.ring, frame);
  if (save == nullptr) return;
  s.digest = (s.digest ^ fullDigest(save->match)) * 1099511628211ULL;
  const int k = (frame / DigestEvery) % 8;
  s.digests[k] = s.digest;
  s.digestFrames[k] = frame;
  const int kept = (frame / DigestEvery) % DigestSaves;
  s.digestSaves[kept] = save->match;
  s.digestSaveFrames[kept] = frame;
  sendDigest(s, frame, s.digest);
}

int lineOf(int frame) { return (frame / DigestEvery) % 8; }

void sendStop(NetSession& s, int m, StopReason reason, int frame) {
  Packet p;
  p.kind = PacketKind::Stop;
  p.stop = StopPacket{s.session, reason, frame};
  sendControl(s, s.machines[m].peer, p);
}

// (host) Client m's match differs from this one's at `frame`: it is told,
// and the computer plays its fighters.
void letGoDiffering(NetSession& s, int m, int frame) {
  if (!linkedInMatch(s, m)) return;
  sendStop(s, m, StopReason::Differs, frame);
  s.differedMachine = m;
  s.differedFrame = frame;
  s.differedCount += 1;
  announceLeave(s, m);
}

// The host's judgement of `frame`: each client that sent its digest and
// differs is let go, unless two of them agree against the host.
void judgeFrame(NetSession& s, int frame) {
  const int k = lineOf(frame);
  uint8_t differ = 0;
  for (int m = 1; m < NetMachines; ++m) {
    const bool sent = linkedInMatch(s, m) && s.theirFrames[m][k] == frame;
    if (sent && s.theirDigests[m][k] != s.digests[k]) differ = (uint8_t)(differ | 1u << m);
  }
  for (int a = 1; a < NetMachines; ++a) {
    for (int b = a + 1; b < NetMachines; ++b) {
      const bool both = (differ >> a & 1) && (differ >> b & 1);
      if (!both || s.theirDigests[a][k] != s.theirDigests[b][k]) continue;
      s.desyncFrame = frame;
      for (int m = 1; m < NetMachines; ++m) {
        if (linkedInMatch(s, m)) sendStop(s, m, StopReason::Disagree, frame);
      }
      return;
    }
  }
  for (int m = 1; m < NetMachines; ++m) {
    if (differ >> m & 1) letGoDiffering(s, m, frame);
  }
}

void judgeAsHost(NetSession& s, int64_t nowMs) {
  while (s.desyncFrame == NoFrame) {
    const int frame = s.judged + DigestEvery, k = lineOf(frame);
    if (s.digestFrames[k] != frame) return;
    if (s.judgingFrame != frame) {
      s.judgingFrame = frame;
      s.judgingSinceMs = nowMs;
    }
    bool all = true;
    for (int m = 1; m < NetMachines; ++m) all = all && (!linkedInMatch(s, m) || s.theirFrames[m][k] == frame);
    if (!all && nowMs - s.judgingSinceMs < VerdictWaitMs) return;
    s.judged = frame;
    judgeFrame(s, frame);
  }
}

void judgeAsClient(NetSession& s, int64_t nowMs) {
  while (s.heldAt == NoFrame) {
    const int frame = s.judged + DigestEvery, k = lineOf(frame);
    if (s.digestFrames[k] != frame || s.theirFrames[0][k] != frame) return;
    s.judged = frame;
    if (s.theirDigests[0][k] != s.digests[k]) {
      s.heldAt = frame;
      s.heldSinceMs = nowMs;
    }
  }
}

}  // namespace

// The match ends with the first confirmed frame that leaves the battle: no
// machine confirms a frame past it, so every recording ends alike.
void confirmFrames(NetSession& s) {
  const int upTo = std::min(knownByAll(s), s.frame - 1);
  for (int c = s.confirmed + 1; c <= upTo && !s.ended; ++c) {
    if ((c + 1) % DigestEvery == 0) foldDigest(s, c + 1);
    s.confirmed = c;
    const FrameSave* after = frameSave(*s.ring, c + 1);
    if (after != nullptr && !inBattle(after->match.match)) s.ended = true;
  }
}

bool takeDigest(NetSession& s, int machine, int frame, uint64_t digest) {
  // Its sender confirmed the frame before: it had this machine's input up
  // to the frame before it, which runs the delay past this machine's frame
  // (or further, for a moment after the delay came down).
  const int reach = std::max(s.frame + s.delay, s.machines[s.machine].known + 1);
  if (frame <= 0 || frame % DigestEvery != 0 || frame > reach) return false;
  const int k = lineOf(frame);
  if (frame <= s.judged) {
    // Late, judged without it: it can still show that its sender differs.
    const bool differs = s.digestFrames[k] == frame && s.digests[k] != digest;
    if (s.machine == 0 && differs) letGoDiffering(s, machine, frame);
    return true;
  }
  s.theirFrames[machine][k] = frame;
  s.theirDigests[machine][k] = digest;
  return true;
}

void judgeDigests(NetSession& s, int64_t nowMs) {
  if (s.machine == 0) judgeAsHost(s, nowMs);
  else judgeAsClient(s, nowMs);
}

const MatchSave* digestSave(const NetSession& s, int frame) {
  if (const FrameSave* save = frameSave(*s.ring, frame)) return &save->match;
  for (int i = 0; i < DigestSaves; ++i) {
    if (s.digestSaveFrames[i] == frame) return &s.digestSaves[i];
  }
  return nullptr;
}

void measureAhead(NetSession& s, int64_t nowMs) {
  float worst = -100.0f;
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m == s.machine || !c.present || c.left) continue;
    // Its input for frame `known` left it as it played frame known - its
    // delay, the time of its way here ago.
    const int way = oneWayMs(s, m, nowMs);
    const double theirs = c.known - s.delays[m] + (way > 0 ? way / FrameMs : 0.0);
    worst = std::max(worst, (float)(s.frame - theirs));
  }
  if (worst < -99.0f) worst = 0.0f;
  s.ahead += (worst - s.ahead) / 30.0f;
}

double netFrameMs(const NetSession& s) { return s.ahead > AheadToSlow ? FrameMs * SlowerFrame : FrameMs; }

// The machine furthest behind, past the window, is what the match waits
// for; failing that, a peer gone quiet (on a client only the host is one:
// the others' input comes through it, and stops while the match waits).
int waitingForSlot(const NetSession& s, int64_t nowMs) {
  int wait = -1;
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m == s.machine || !c.present || c.left || s.frame <= c.known + s.window) continue;
    if (wait < 0 || c.known < s.machines[wait].known) wait = m;
  }
  for (int m = 0; m < NetMachines && wait < 0; ++m) {
    if (linkedInMatch(s, m) && nowMs - s.machines[m].heardMs >= SilentWarnMs) wait = m;
  }
  for (int slot = 0; wait >= 0 && slot < NetSlots; ++slot) {
    if (s.machines[wait].slots & (1 << slot)) return slot;
  }
  return -1;
}
