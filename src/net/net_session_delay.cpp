// A machine's input delay, following the time its input takes to reach the
// others. The delay is this machine's own: its input stream has one frame of
// input for every frame whatever the delay, so every machine plays and
// records the same frames. Raising it holds the last input on for the frame
// between; lowering it sends nothing for a frame (see takeLocalInput).
#include <algorithm>
#include <cmath>

#include "net/net_session_parts.h"

namespace {

constexpr double FrameMs = 1000.0 / 60.0;
// Room for jitter and for a lost packet's repair by the next.
constexpr int MarginMs = 40;
// Frames of the window kept free: a frame of waiting for the tick, one of
// the clocks' difference.
constexpr int SpareFrames = 2;
// The delay goes up as soon as the round trips call for it (a frame held
// on costs nothing but the frame); it comes down one frame at most this
// often, so that a round trip that wavers does not move it back and forth.
constexpr int LowerEveryFrames = 60;

bool isHost(const NetSession& s) { return s.machine == 0; }

int halfTrip(const NetSession& s, int peer) {
  const int rtt = peer >= 0 ? s.net->roundTripMs(s.net->self, peer) : -1;
  return rtt > 0 ? rtt / 2 : -1;
}

// The delay that lets this machine's input reach the furthest machine with
// the window's spare frames left, never below the one the match began with.
int wantedDelay(const NetSession& s, int64_t nowMs) {
  int worst = 0;
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m != s.machine && c.present && !c.left) worst = std::max(worst, oneWayMs(s, m, nowMs));
  }
  const int frames = (int)std::ceil((worst + MarginMs) / FrameMs);
  return std::clamp(frames + SpareFrames - s.window, s.baseDelay, MaxInputDelay);
}

}  // namespace

int oneWayMs(const NetSession& s, int m, int64_t nowMs) {
  if (isHost(s)) return halfTrip(s, s.machines[m].peer);
  const int toHost = halfTrip(s, s.machines[0].peer);
  if (m == 0) return toHost;
  // Through the host: its link and, as far as can be told here, one as long.
  const int relayed = toHost > 0 ? 2 * toHost : -1;
  const int rtt = meshRoundTripMs(s, m, nowMs);
  const int direct = rtt > 0 ? rtt / 2 : -1;
  if (direct < 0 || relayed < 0) return std::max(direct, relayed);
  return std::min(direct, relayed);
}

void adjustDelay(NetSession& s, int64_t nowMs) {
  if (s.delayByHand) return;
  const int wanted = wantedDelay(s, nowMs);
  if (wanted > s.delay) s.delay = wanted;
  else if (wanted < s.delay && s.frame % LowerEveryFrames == 0) s.delay -= 1;
  s.delays[s.machine] = s.delay;
}
