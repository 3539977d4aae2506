// A networked match's agreement: the digests of confirmed frames compared
// between machines, the match's end, and the clock kept together.
#include <algorithm>
#include <cmath>

#include "app/net_session_parts.h"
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
  uint8_t bytes[MaxPacketBytes];
  const int size = encodePacket(p, bytes, sizeof bytes);
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m == s.machine || !c.present || c.left || c.peer < 0) continue;
    if (s.net->send(s.net->self, c.peer, NetControl, bytes, size)) {
      s.counters.bytesSent += size;
      s.counters.packetsSent += 1;
    }
  }
}

// The digest at `frame` (a multiple of DigestEvery): everything the rules
// hold as the frame begins, folded onto the digest before it.
void foldDigest(NetSession& s, int frame) {
  const FrameSave* save = frameSave(*s.ring, frame);
  if (save == nullptr) return;
  s.digest = (s.digest ^ fullDigest(save->match)) * 1099511628211ULL;
  const int k = (frame / DigestEvery) % 8;
  s.digests[k] = s.digest;
  s.digestFrames[k] = frame;
  for (int m = 0; m < NetMachines; ++m) {
    if (s.theirFrames[m][k] == frame && s.theirDigests[m][k] != s.digest) s.desyncFrame = frame;
  }
  sendDigest(s, frame, s.digest);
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

void compareDigest(NetSession& s, int frame, uint64_t digest) {
  if (frame <= 0 || frame % DigestEvery != 0) return;
  const int k = (frame / DigestEvery) % 8;
  if (s.digestFrames[k] == frame && s.digests[k] != digest) s.desyncFrame = frame;
  // Kept until this machine gets there; one line per machine would need
  // the sender, so every digest heard counts as anyone's.
  for (int m = 0; m < NetMachines; ++m) {
    if (s.theirFrames[m][k] != frame) {
      s.theirFrames[m][k] = frame;
      s.theirDigests[m][k] = digest;
      return;
    }
    if (s.theirDigests[m][k] != digest) s.desyncFrame = frame;
  }
}

void measureAhead(NetSession& s) {
  float worst = -100.0f;
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m == s.machine || !c.present || c.left) continue;
    const int peer = s.machine == 0 ? c.peer : s.machines[0].peer;
    const int rtt = peer >= 0 ? s.net->roundTripMs(s.net->self, peer) : -1;
    // Its input for frame `known` left it as it played frame known - delay,
    // half a round trip ago (a whole one between two clients).
    const double legs = s.machine == 0 || m == 0 ? 0.5 : 1.0;
    const double theirs = c.known - s.delay + (rtt > 0 ? rtt * legs / FrameMs : 0.0);
    worst = std::max(worst, (float)(s.frame - theirs));
  }
  if (worst < -99.0f) worst = 0.0f;
  s.ahead += (worst - s.ahead) / 30.0f;
}

double netFrameMs(const NetSession& s) { return s.ahead > AheadToSlow ? FrameMs * SlowerFrame : FrameMs; }

int waitingForSlot(const NetSession& s, int64_t nowMs) {
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m == s.machine || !c.present || c.left) continue;
    const bool silent = nowMs - c.heardMs >= SilentWarnMs;
    const bool behind = s.frame > c.known + s.window;
    if (!silent && !behind) continue;
    for (int slot = 0; slot < NetSlots; ++slot) {
      if (c.slots & (1 << slot)) return slot;
    }
  }
  return -1;
}
