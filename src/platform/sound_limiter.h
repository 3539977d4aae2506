// The last stage of the sound output: a look-ahead peak limiter on the mixed
// sum, before it becomes 16-bit samples. It sees each frame (one sample per
// output channel) a short while before it leaves, so the gain is already
// down when a peak arrives; the gain then comes back slowly. Whatever goes
// in, nothing leaves above the ceiling. No SDL here: the tests run it offline.
#pragma once

constexpr int LimiterMaxChannels = 8;
// About 1.5 ms at 44.1 kHz: how early a peak is seen, and how late everything leaves.
constexpr int LimiterLookahead = 64;
// A little under full scale (-0.5 dBFS), as a share of it.
constexpr float LimiterCeiling = 0.944f;

struct Limiter {
  int channels = 2;
  float gain = 1.0f;
  int at = 0;  // the slot of the oldest waiting frame
  float waiting[LimiterLookahead][LimiterMaxChannels] = {};
  // How far under unity each waiting frame needs the gain: 0 for most.
  float cuts[LimiterLookahead] = {};
};

// Back to unity gain with nothing waiting; 1 to LimiterMaxChannels channels.
void resetLimiter(Limiter& limiter, int channels);
// Takes one frame in (full scale is 1.0) and gives back, in `out`, the frame
// that entered LimiterLookahead frames earlier, limited.
void limitFrame(Limiter& limiter, const float* in, float* out);
