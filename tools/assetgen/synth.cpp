// Oscillators, envelopes, filters and level helpers.
#include "synth.h"

#include <algorithm>
#include <cmath>

// Supplies the sample-level tools for sound making: seeded random numbers, oscillators, filters,
// envelopes and level control. Callers own the generator and filter states and pass them in by
// reference, so equal seeds and equal call order give equal results. The oscillators keep no state
// and take the phase from the caller.
Rng makeRng(uint64_t seed) { return Rng{seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull}; }

// A xorshift step with a multiply that returns the upper 32 bits. The state must not be zero,
// because it would stay zero.
uint32_t rngNext(Rng& r) {
  r.state ^= r.state >> 12;
  r.state ^= r.state << 25;
  r.state ^= r.state >> 27;
  return uint32_t((r.state * 0x2545F4914F6CDD1Dull) >> 32);
}

// Uses 24 bits, which a float holds exactly, so the result is at least 0 and always below 1.
float rngUnit(Rng& r) { return float(rngNext(r) >> 8) / 16777216.0f; }
float rngSigned(Rng& r) { return rngUnit(r) * 2.0f - 1.0f; }
int rngBelow(Rng& r, int n) { return n <= 0 ? 0 : int(rngNext(r) % uint32_t(n)); }

namespace {

// polyBLEP correction around a discontinuity at phase 0.
float blep(float t, float dt) {
  // dt is the phase step per sample; the jump is smoothed for one sample on either side.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float wrap(float p) { return p - std::floor(p); }

}  // namespace

float oscillate(Wave w, float phase, float inc) {
  const float p = wrap(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2.0f * Pi * p);
    case Wave::Triangle: return 1.0f - 4.0f * std::abs(p - 0.5f);
    case Wave::Saw: return 2.0f * p - 1.0f - blep(p, inc);
    case Wave::Square: {
      float v = p < 0.5f ? 1.0f : -1.0f;
      // The wave rises at phase 0 and falls at 0.5; adding 0.5 moves the falling edge to 0, where
      // blep expects it.
      return v + blep(p, inc) - blep(wrap(p + 0.5f), inc);
    }
    case Wave::Pulse25: {
      float v = p < 0.25f ? 1.0f : -1.0f;
      return v + blep(p, inc) - blep(wrap(p + 0.75f), inc);
    }
  }
  return 0.0f;
}

float noteFrequency(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

float lowpass(OnePole& f, float x, float cutoffHz) {
  const float a = 1.0f - std::exp(-2.0f * Pi * std::min(cutoffHz, 20000.0f) / float(SampleRate));
  f.z += a * (x - f.z);
  return f.z;
}

float highpass(OnePole& f, float x, float cutoffHz) { return x - lowpass(f, x, cutoffHz); }

float bandpass(Svf& f, float x, float cutoffHz, float q) {
  const float g = 2.0f * std::sin(Pi * std::min(cutoffHz, 16000.0f) / float(SampleRate));
  // Uses band and low from the previous sample, so the update order below matters.
  const float high = x - f.low - f.band / q;
  f.band += g * high;
  f.low += g * f.band;
  return f.band;
}

// The factor 6.9 brings the level to about 0.001, or -60 dB, after the given seconds.
float decayEnv(float t, float seconds) { return t < 0 ? 0.0f : std::exp(-6.9f * t / seconds); }

float arEnv(float t, float attack, float hold, float release) {
  if (t < 0) return 0.0f;
  if (t < attack) return t / attack;
  if (t < attack + hold) return 1.0f;
  return std::exp(-6.9f * (t - attack - hold) / release);
}

Samples silence(float seconds) { return Samples(size_t(seconds * float(SampleRate)), 0.0f); }

float peakOf(const Samples& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

float loudestRms(const Samples& s, float windowSeconds) {
  const size_t win = std::max<size_t>(1, size_t(windowSeconds * float(SampleRate)));
  if (s.size() <= win) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return float(std::sqrt(sum / double(std::max<size_t>(1, s.size()))));
  }
  // Keeps a running sum of squares, adding the new sample and dropping the one that leaves the
  // window.
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= win) sum -= double(s[i - win]) * s[i - win];
    if (i + 1 >= win) best = std::max(best, sum);
  }
  return float(std::sqrt(best / double(win)));
}

void scale(Samples& s, float gain) {
  for (float& v : s) v *= gain;
}

void fadeEdges(Samples& s, float inSeconds, float outSeconds) {
  const size_t in = std::min(s.size(), size_t(inSeconds * float(SampleRate)));
  const size_t out = std::min(s.size(), size_t(outSeconds * float(SampleRate)));
  for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

void levelEffect(Samples& s, float targetRms, float ceiling) {
  const float peak = peakOf(s), rms = loudestRms(s, 0.25f);
  // Silence is left alone, which also avoids dividing by zero.
  if (peak <= 0 || rms <= 0) return;
  // The smaller gain wins: peak 0.5 and RMS 0.1 with ceiling 0.89 and target 0.25 give 1.78, not
  // 2.5.
  scale(s, std::min(ceiling / peak, targetRms / rms));
}
