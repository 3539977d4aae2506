#include "platform/sound_limiter.h"

#include <cmath>

namespace {

// The gain falls to what a coming peak needs within the look-ahead (a time
// constant of a quarter of it) and climbs back over about a fifth of a second.
const float attackStep = 1.0f - std::exp(-4.0f / float(LimiterLookahead));
const float releaseStep = 1.0f - std::exp(-1.0f / (0.2f * 44100.0f));

float cutOf(const float* frame, int channels) {
  float peak = 0.0f;
  for (int c = 0; c < channels; ++c) peak = std::fmax(peak, std::fabs(frame[c]));
  return peak > LimiterCeiling ? 1.0f - LimiterCeiling / peak : 0.0f;
}

}  // namespace

void resetLimiter(Limiter& limiter, int channels) {
  limiter = Limiter{};
  limiter.channels = channels < 1 ? 1 : (channels > LimiterMaxChannels ? LimiterMaxChannels : channels);
}

void limitFrame(Limiter& limiter, const float* in, float* out) {
  const int channels = limiter.channels;
  float* slot = limiter.waiting[limiter.at];
  const float leavingCut = limiter.cuts[limiter.at];
  float leaving[LimiterMaxChannels];
  for (int c = 0; c < channels; ++c) leaving[c] = slot[c];
  for (int c = 0; c < channels; ++c) slot[c] = in[c];
  limiter.cuts[limiter.at] = cutOf(in, channels);
  limiter.at = (limiter.at + 1) % LimiterLookahead;

  float deepest = leavingCut;
  for (float cut : limiter.cuts) deepest = std::fmax(deepest, cut);
  const float target = 1.0f - deepest;
  const float step = target < limiter.gain ? attackStep : releaseStep;
  limiter.gain += (target - limiter.gain) * step;
  // The smoothing may lag a frame's own need by a hair; the frame never waits for it.
  const float gain = std::fmin(limiter.gain, 1.0f - leavingCut);
  for (int c = 0; c < channels; ++c) out[c] = leaving[c] * gain;
}
