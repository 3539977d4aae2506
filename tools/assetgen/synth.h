// Building blocks of the generated audio: a seeded noise source, band-limited
// oscillators, envelopes, filters and level control. 44.1 kHz throughout.
#pragma once

#include <cstdint>
#include <vector>

constexpr int SampleRate = 44100;
constexpr float Pi = 3.14159265f;

using Samples = std::vector<float>;

// xorshift64*: the same seed always gives the same sounds and tunes.
struct Rng {
  uint64_t state;
};
Rng makeRng(uint64_t seed);
uint32_t rngNext(Rng& r);
float rngUnit(Rng& r);     // 0..1
float rngSigned(Rng& r);   // -1..1
int rngBelow(Rng& r, int n);

enum class Wave { Sine, Square, Pulse25, Saw, Triangle };

// One oscillator sample at `phase` (cycles, 0..1) advancing `inc` cycles per
// sample; square and saw edges are smoothed (polyBLEP) against aliasing.
float oscillate(Wave w, float phase, float inc);
float noteFrequency(float midiNote);

// A chain of one-pole and state-variable filters, each with its own state.
struct OnePole {
  float z = 0;
};
float lowpass(OnePole& f, float x, float cutoffHz);
float highpass(OnePole& f, float x, float cutoffHz);

struct Svf {
  float low = 0, band = 0;
};
// Band-pass output of a state-variable filter (resonance q 0.5..10).
float bandpass(Svf& f, float x, float cutoffHz, float q);

// Exponential decay from 1 with the given time to fall to about 1/1000.
float decayEnv(float t, float seconds);
// Linear attack, hold, then exponential release; 0 before start.
float arEnv(float t, float attack, float hold, float release);

Samples silence(float seconds);
float peakOf(const Samples& s);
// RMS over the loudest window of the given length.
float loudestRms(const Samples& s, float windowSeconds);
void scale(Samples& s, float gain);
// Short fades so that nothing starts or stops on a click.
void fadeEdges(Samples& s, float inSeconds, float outSeconds);
// Brings an effect to the shared loudness without letting it peak above `ceiling`.
void levelEffect(Samples& s, float targetRms, float ceiling);
