// The sound effects: each one synthesised from oscillators, noise and
// envelopes, then brought to a common loudness.
#include <cmath>
#include <cstdio>
#include <string>

#include "audio.h"
#include "media_out.h"
#include "synth.h"

namespace {

// Runs `sample(t)` for every sample of a buffer of the given length.
template <typename F>
Samples render(float seconds, F sample) {
  // sample is called once per sample in time order. The effects rely on that, since their tones,
  // filters and random state move on with each call.
  Samples s = silence(seconds);
  for (size_t i = 0; i < s.size(); ++i) s[i] = sample(float(i) / float(SampleRate));
  return s;
}

// A tone whose pitch follows `freq(t)`, keeping its phase continuous.
struct Tone {
  float phase = 0;
  // Returns the value at the current phase and then advances it. Adding up increments, rather than
  // computing hz times t, avoids a jump in the wave when the pitch changes. One subtraction is
  // enough to wrap as long as hz stays below the sample rate.
  float next(Wave w, float hz) {
    const float inc = hz / float(SampleRate);
    const float v = oscillate(w, phase, inc);
    phase += inc;
    if (phase > 1) phase -= 1;
    return v;
  }
};

// Two quick notes, B5 for 35 ms and then E6, under one envelope that has died away before the
// buffer ends.
Samples blip() {
  Tone a;
  return render(0.09f, [&](float t) {
    const float hz = t < 0.035f ? 988.0f : 1319.0f;
    return 0.5f * a.next(Wave::Square, hz) * arEnv(t, 0.002f, 0.05f, 0.03f);
  });
}

Samples longConfirm() {
  Tone a, b;
  const float notes[5] = {72, 76, 79, 84, 88};
  return render(1.0f, [&](float t) {
    // A new note every 70 ms; the clamp holds the fifth from 0.28 s to the end and keeps the index
    // inside the array.
    const int step = std::min(4, int(t / 0.07f));
    const float hz = noteFrequency(notes[step]);
    const float env = arEnv(t, 0.003f, 0.35f, 0.6f);
    return env * (0.4f * a.next(Wave::Square, hz) + 0.25f * b.next(Wave::Triangle, hz * 2.0f));
  });
}

Samples rocketLaunch() {
  Rng r = makeRng(31);
  Svf bp;
  OnePole lp;
  Tone thump;
  return render(0.7f, [&](float t) {
    // The centre of the noise band climbs from 400 Hz to 2500 Hz over the 0.7 seconds.
    const float sweep = 400.0f + 3000.0f * t;
    const float hiss = bandpass(bp, rngSigned(r), sweep, 1.5f) * arEnv(t, 0.05f, 0.25f, 0.35f);
    const float low = thump.next(Wave::Sine, 90.0f - 40.0f * t) * decayEnv(t, 0.25f);
    return 1.4f * hiss + 0.7f * low + 0.2f * lowpass(lp, rngSigned(r), 900) * decayEnv(t, 0.1f);
  });
}

// A blast: sub drop, crackle and a rumble that closes down.
Samples explosion(float seconds, uint64_t seed, float body, float crack) {
  Rng r = makeRng(seed);
  OnePole lp, lp2;
  Tone sub;
  return render(seconds, [&](float t) {
    // The cutoff starts at 5200 Hz and sinks towards 200 Hz in about a third of the length, so the
    // blast opens bright and turns dull.
    const float cutoff = 200.0f + 5000.0f * decayEnv(t, seconds * 0.35f);
    // Two low-pass stages in series cut the highs more steeply than one; each needs its own filter
    // state.
    const float rumble = lowpass(lp2, lowpass(lp, rngSigned(r), cutoff), cutoff * 1.3f);
    // The sine falls from 30 + body Hz to about 30 Hz within half a second, so body sets how high
    // the drop begins.
    const float drop = sub.next(Wave::Sine, 30.0f + body * std::exp(-t * 10.0f)) * decayEnv(t, seconds * 0.5f);
    // About one sample in fifty becomes a random spike. The second draw happens just for those,
    // but the fixed seed still gives the same crackle on every run.
    const float crackle = (rngUnit(r) < 0.02f ? rngSigned(r) : 0.0f) * crack * decayEnv(t, seconds * 0.3f);
    return 1.8f * rumble * decayEnv(t, seconds) + 0.8f * drop + crackle;
  });
}

Samples bombSet() {
  Rng r = makeRng(5);
  Tone a;
  return render(0.16f, [&](float t) {
    // The pitch falls from 320 Hz to about 120 Hz, with a 10 ms burst of noise on top as the click
    // of contact.
    return 0.8f * a.next(Wave::Sine, 320.0f * std::exp(-t * 6.0f)) * decayEnv(t, 0.12f) +
           0.3f * rngSigned(r) * decayEnv(t, 0.01f);
  });
}

Samples siren() {
  Tone a, b;
  return render(1.6f, [&](float t) {
    // Switches pitch every 0.2 s, which gives four high and low pairs in 1.6 s. Tone keeps its
    // phase, so the switches do not click.
    const bool high = int(t / 0.2f) % 2 == 0;
    const float hz = high ? 880.0f : 660.0f;
    // The sine adds a 12 Hz tremolo that moves the level between 0.6 and 1.0.
    const float env = arEnv(t, 0.01f, 1.35f, 0.2f) * (0.8f + 0.2f * std::sin(2 * Pi * 12 * t));
    return env * (0.35f * a.next(Wave::Square, hz) + 0.2f * b.next(Wave::Saw, hz * 0.5f));
  });
}

Samples kickThump() {
  Rng r = makeRng(9);
  Tone a;
  OnePole lp;
  return render(0.22f, [&](float t) {
    // A fast drop from 220 Hz to 60 Hz gives the punch, and 30 ms of dulled noise gives the slap.
    return 0.9f * a.next(Wave::Sine, 60.0f + 160.0f * std::exp(-t * 30.0f)) * decayEnv(t, 0.18f) +
           0.4f * lowpass(lp, rngSigned(r), 3000) * decayEnv(t, 0.03f);
  });
}

// Bell-like notes (two-operator FM) rippling upward.
Samples noteAttack() {
  const float notes[6] = {72, 76, 79, 83, 86, 91};
  Samples out = silence(1.3f);
  for (int n = 0; n < 6; ++n) {
    const float start = 0.07f * float(n), hz = noteFrequency(notes[n]);
    // Later notes are added over the tails of earlier ones. Truncating the start index can put the
    // first t a hair below zero, where decayEnv returns 0.
    for (size_t i = size_t(start * float(SampleRate)); i < out.size(); ++i) {
      const float t = float(i) / float(SampleRate) - start;
      // The modulator runs at 3.5 times the note, and the half gives overtones that are not whole
      // multiples, as in a bell. It fades faster than the note, so each one starts bright and ends
      // close to a pure sine.
      const float mod = std::sin(2 * Pi * hz * 3.5f * t) * 2.5f * decayEnv(t, 0.4f);
      out[i] += 0.25f * std::sin(2 * Pi * hz * t + mod) * decayEnv(t, 0.7f);
    }
  }
  return out;
}

Samples powerUp() {
  Tone a, b;
  return render(0.45f, [&](float t) {
    // Every 35 ms the note jumps up two semitones, from 67 to 91 by the end, while the factor on
    // the next line also bends the pitch up smoothly to 1.5 times.
    const float step = std::floor(t / 0.035f);
    const float hz = noteFrequency(67.0f + step * 2.0f) * (1.0f + 0.5f * (t / 0.45f));
    return arEnv(t, 0.003f, 0.3f, 0.12f) * (0.35f * a.next(Wave::Square, hz) + 0.25f * b.next(Wave::Triangle, hz * 1.5f));
  });
}

Samples rifleShot() {
  Rng r = makeRng(17);
  OnePole hp, lp;
  Tone ring;
  return render(0.6f, [&](float t) {
    // Crack and body draw separate noise in separate statements, which keeps the order of the
    // draws fixed and the shot the same on each run.
    const float crack = highpass(hp, rngSigned(r), 1500) * decayEnv(t, 0.06f);
    const float body = lowpass(lp, rngSigned(r), 1200) * decayEnv(t, 0.35f);
    const float ping = ring.next(Wave::Sine, 2400.0f - 800.0f * t) * decayEnv(t, 0.25f);
    return 1.6f * crack + 1.2f * body + 0.15f * ping;
  });
}

Samples flameHiss() {
  Rng r = makeRng(23);
  Svf bp;
  OnePole lp;
  return render(0.65f, [&](float t) {
    // The product of a 23 Hz and a 7 Hz sine makes an uneven flicker between 0.5 and 1.0.
    const float flutter = 0.75f + 0.25f * std::sin(2 * Pi * 23 * t) * std::sin(2 * Pi * 7 * t);
    const float roar = lowpass(lp, rngSigned(r), 700);
    return arEnv(t, 0.03f, 0.4f, 0.2f) * flutter * (1.3f * bandpass(bp, rngSigned(r), 2500, 0.8f) + 1.5f * roar);
  });
}

Samples startSignal() {
  Rng r = makeRng(41);
  OnePole hp;
  Tone a, b, c;
  return render(0.9f, [&](float t) {
    const float env = arEnv(t, 0.004f, 0.25f, 0.5f);
    // A C major triad. Each note has its own Tone, because a shared phase would advance three
    // times per sample.
    const float chord = 0.22f * (a.next(Wave::Square, noteFrequency(72)) + b.next(Wave::Square, noteFrequency(76)) +
                                 c.next(Wave::Square, noteFrequency(79)));
    return env * chord + 0.4f * highpass(hp, rngSigned(r), 5000) * decayEnv(t, 0.5f);
  });
}

Samples countBeep() {
  Tone a, b;
  return render(0.2f, [&](float t) {
    return arEnv(t, 0.003f, 0.1f, 0.06f) * (0.45f * a.next(Wave::Square, 880.0f) + 0.2f * b.next(Wave::Sine, 1760.0f));
  });
}

Samples throwWhoosh() {
  Rng r = makeRng(51);
  Svf bp;
  return render(0.32f, [&](float t) {
    // Half a sine over the length takes the band from 600 Hz up to 3000 Hz and back. The same
    // curve shapes the volume, so the sound swells and returns to silence.
    const float sweep = 600.0f + 2400.0f * std::sin(Pi * t / 0.32f);
    return 2.2f * bandpass(bp, rngSigned(r), sweep, 2.0f) * std::sin(Pi * t / 0.32f);
  });
}

Samples defeat() {
  Tone a, b;
  return render(1.0f, [&](float t) {
    // The pitch slides from 620 Hz to about 93 Hz over the second, with a 3% wobble nine times a
    // second.
    const float hz = 620.0f * std::exp(-t * 1.9f) * (1.0f + 0.03f * std::sin(2 * Pi * 9 * t));
    return arEnv(t, 0.005f, 0.6f, 0.35f) * (0.35f * a.next(Wave::Square, hz) + 0.25f * b.next(Wave::Triangle, hz * 0.5f));
  });
}

Samples hazardPuff() {
  Rng r = makeRng(61);
  OnePole lp, lp2;
  return render(0.8f, [&](float t) {
    const float env = std::sin(Pi * std::min(1.0f, t / 0.8f)) * decayEnv(t, 0.9f);
    // The envelope also opens the first filter, so the puff is brighter as it gets louder.
    return 2.5f * env * lowpass(lp2, lowpass(lp, rngSigned(r), 500 + 900 * env), 800);
  });
}

Samples itemDrop() {
  Samples out = silence(0.45f);
  const float notes[2] = {84, 91};
  for (int n = 0; n < 2; ++n) {
    const float start = 0.08f * float(n), hz = noteFrequency(notes[n]);
    for (size_t i = size_t(start * float(SampleRate)); i < out.size(); ++i) {
      const float t = float(i) / float(SampleRate) - start;
      // The quiet partial at 2.76 times the pitch is not a harmonic and gives the two notes a
      // metallic chime.
      out[i] += 0.3f * (std::sin(2 * Pi * hz * t) + 0.3f * std::sin(2 * Pi * hz * 2.76f * t)) * decayEnv(t, 0.3f);
    }
  }
  return out;
}

// The title and menu jingle, looped by the game: every note dies away inside
// the loop and the drone under it runs a whole number of cycles, so the loop
// starts and ends on silence at a zero crossing.
Samples titleJingle() {
  constexpr float Beat = 0.25f;  // 120 beats per minute, eighth notes
  constexpr int Steps = 64;
  // 64 steps of 0.25 s make a loop of 16 seconds.
  const size_t length = size_t(Beat * Steps * float(SampleRate));
  Samples out(length, 0.0f);
  const int melody[Steps] = {72, 0, 76, 79, 0, 76, 79, 84, 83, 0, 79, 76, 0, 74, 76, 0,
                             69, 0, 72, 76, 0, 72, 76, 81, 79, 0, 76, 72, 0, 71, 72, 0,
                             65, 0, 69, 72, 0, 69, 72, 77, 76, 0, 72, 69, 0, 67, 69, 0,
                             67, 0, 71, 74, 0, 71, 74, 79, 77, 0, 74, 71, 0, 67, 0, 0};
  const int bass[8] = {48, 43, 45, 40, 41, 48, 43, 43};
  // Each note has a fresh Tone, so it starts at phase 0, and writing stops at the loop end instead
  // of wrapping round to the start.
  auto addNote = [&](int step, float note, float dur, float amp, Wave w) {
    const size_t start = size_t(float(step) * Beat * float(SampleRate));
    const float hz = noteFrequency(note);
    Tone tone;
    for (size_t i = start; i < length; ++i) {
      const float t = float(i - start) / float(SampleRate);
      const float env = arEnv(t, 0.005f, dur, 0.08f);
      // By this time the 0.08 s release is far below hearing, so stopping here saves work without
      // a click.
      if (t > dur + 0.6f) break;
      out[i] += amp * env * tone.next(w, hz);
    }
  };
  // A zero in the melody is a rest, not a pitch.
  for (int s = 0; s < Steps; ++s)
    if (melody[s]) addNote(s, float(melody[s]), Beat * 0.6f, 0.22f, Wave::Pulse25);
  // Each bass entry covers eight steps: the root first, then the note a fifth above it on the
  // fifth step.
  for (int b = 0; b < 8; ++b) {
    addNote(8 * b, float(bass[b]), Beat * 2.5f, 0.25f, Wave::Triangle);
    addNote(8 * b + 4, float(bass[b] + 7), Beat * 1.5f, 0.18f, Wave::Triangle);
  }
  // a soft drone near 110 Hz, tuned to a whole number of cycles over the loop
  const float droneCycles = std::round(110.0f * float(length) / float(SampleRate));
  for (size_t i = 0; i < length; ++i)
    out[i] += 0.06f * std::sin(2 * Pi * droneCycles * float(i) / float(length));
  // notes still ringing at the loop end are faded out over the last beat
  const size_t tail = size_t(Beat * float(SampleRate));
  for (size_t i = 0; i < tail; ++i) {
    const float k = float(i) / float(tail);
    const size_t at = length - tail + i;
    const float drone = 0.06f * std::sin(2 * Pi * droneCycles * float(at) / float(length));
    // Takes the drone out, fades what is left and puts the drone back, so the drone runs on at
    // full level across the loop point.
    out[at] = drone + (out[at] - drone) * (1.0f - k);
  }
  return out;
}

// name becomes the file name without its extension, and make must be a function without arguments.
struct EffectJob {
  const char* name;
  Samples (*make)();
  float loudness;  // relative to the common level: blips sit a little lower
};

// These two wrappers fix the arguments of explosion so that it fits the table's function pointer.
Samples bazookaHit() { return explosion(1.1f, 71, 90.0f, 1.0f); }
Samples bombBlast() { return explosion(1.3f, 83, 70.0f, 0.8f); }

constexpr EffectJob effectJobs[] = {
    {"ok", blip, 0.8f},           {"oklong", longConfirm, 0.9f},   {"bazooka_launch", rocketLaunch, 1.0f},
    {"bazooka_hit", bazookaHit, 1.0f}, {"bomb", bombBlast, 1.0f},  {"bombset", bombSet, 0.9f},
    {"danger", siren, 0.85f},     {"kick", kickThump, 0.9f},       {"onpuattack", noteAttack, 0.9f},
    {"powerup", powerUp, 0.85f},  {"sniper", rifleShot, 1.0f},     {"spray", flameHiss, 0.85f},
    {"start", startSignal, 0.9f}, {"start123", countBeep, 0.85f},  {"throw", throwWhoosh, 0.9f},
    {"title", titleJingle, 0.75f}, {"dead", defeat, 0.9f},         {"pushoo", hazardPuff, 0.95f},
    {"itemset", itemDrop, 0.85f},
};

}  // namespace

// A failed write is reported and the remaining effects are still written; the result is false if
// at least one failed.
bool writeSoundEffects(const std::filesystem::path& wavDir) {
  bool ok = true;
  for (const EffectJob& job : effectJobs) {
    Samples s = job.make();
    // The title is left out because fading its edges would put a dip in the drone at the loop
    // point. The fades come before levelling, so the level is measured on the final shape.
    if (std::string(job.name) != "title") fadeEdges(s, 0.001f, 0.01f);
    levelEffect(s, 0.25f * job.loudness, 0.89f);
    const std::string path = (wavDir / (std::string(job.name) + ".wav")).string();
    if (!writeWav(path, s)) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}
