// Renders the composed tunes to stereo, masters them all to one loudness
// and encodes them to MP3, two tunes at a time.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include "audio.h"
#include "media_out.h"
#include "songs.h"

namespace {

struct Stereo {
  Samples l, r;
};

Stereo makeStereo(size_t n) { return Stereo{Samples(n, 0.0f), Samples(n, 0.0f)}; }

void mixIn(Stereo& out, size_t at, float v, float pan) {
  if (at >= out.l.size()) return;
  out.l[at] += v * std::sqrt(1.0f - pan);
  out.r[at] += v * std::sqrt(pan);
}

struct Voice {
  Wave wave;
  float amp, pan, attack, release, cutoff, vibrato;
};

void playNote(Stereo& out, size_t start, float seconds, float hz, const Voice& v) {
  const size_t n = size_t((seconds + v.release) * float(SampleRate));
  float phase = 0, detuned = 0.37f;
  OnePole lp, lp2;
  for (size_t i = 0; i < n; ++i) {
    const float t = float(i) / float(SampleRate);
    const float vib = t > 0.15f ? 1.0f + v.vibrato * std::sin(2 * Pi * 5.5f * t) : 1.0f;
    const float inc = hz * vib / float(SampleRate);
    float x = oscillate(v.wave, phase, inc);
    if (v.wave == Wave::Saw) x = 0.6f * x + 0.4f * oscillate(Wave::Saw, detuned, inc * 1.006f);
    phase += inc;
    detuned += inc * 1.006f;
    if (phase > 1) phase -= 1;
    if (detuned > 1) detuned -= 1;
    const float env = arEnv(t, v.attack, seconds - v.attack, v.release * 0.5f);
    const float bright = v.cutoff * (0.5f + env);
    x = lowpass(lp2, lowpass(lp, x, bright), bright * 1.5f);
    mixIn(out, start + i, x * env * v.amp, v.pan);
  }
}

Samples drumSample(Part part, float tone, uint64_t seed) {
  Rng r = makeRng(seed);
  OnePole lp, hp;
  Svf bp;
  const float len = part == Part::Crash ? 1.6f : part == Part::HatOpen ? 0.35f : part == Part::Kick ? 0.35f : 0.25f;
  Samples s = silence(len);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / float(SampleRate);
    const float n = rngSigned(r);
    float v = 0;
    switch (part) {
      case Part::Kick:
        phase += (45.0f + 110.0f * std::exp(-t * 35.0f)) * tone / float(SampleRate);
        v = std::sin(2 * Pi * phase) * decayEnv(t, 0.3f) + 0.3f * lowpass(lp, n, 4000) * decayEnv(t, 0.01f);
        break;
      case Part::Snare:
        phase += 185.0f * tone / float(SampleRate);
        v = 0.45f * std::sin(2 * Pi * phase) * decayEnv(t, 0.08f) + 0.8f * highpass(hp, n, 900) * decayEnv(t, 0.18f);
        break;
      case Part::HatClosed: v = 0.5f * highpass(hp, n, 7000 * tone) * decayEnv(t, 0.05f); break;
      case Part::HatOpen: v = 0.45f * highpass(hp, n, 6500 * tone) * decayEnv(t, 0.3f); break;
      case Part::Crash: v = 0.5f * (highpass(hp, n, 4000) + 0.6f * bandpass(bp, n, 5000 * tone, 1.0f)) * decayEnv(t, 1.5f); break;
      default: break;
    }
    s[i] = v;
  }
  return s;
}

Voice voiceFor(const Song& s, Part p) {
  switch (p) {
    case Part::Lead: return {s.lead, s.lead == Wave::Sine ? 0.34f : 0.2f, 0.45f, 0.01f, 0.12f, s.leadBright, 0.006f};
    case Part::Bass: return {s.bass, 0.34f, 0.5f, 0.004f, 0.06f, s.bassBright, 0.0f};
    default: break;
  }
  return {s.chord, s.chord == Wave::Triangle ? 0.12f : 0.07f, 0.6f, 0.006f, 0.1f, 2500.0f, 0.0f};
}

// Echo of the lead a dotted eighth later, thrown to the other side.
void echo(Stereo& lead, float delaySeconds) {
  const size_t d = size_t(delaySeconds * float(SampleRate));
  for (size_t i = d; i < lead.l.size(); ++i) {
    lead.l[i] += 0.32f * lead.r[i - d];
    lead.r[i] += 0.32f * lead.l[i - d];
  }
}

// The loudness every tune is mastered to: RMS over the whole tune, both
// channels; the MP3 encoding takes another half a dB or so off. The game
// plays music at its volume 32, about 9 dB under full
// (src/platform/music_volume.h), which puts the tunes some 10 dB under an
// explosion's crack and a few dB under the menu jingle; the asset tests hold
// those distances. The ceiling leaves the encoder room to overshoot.
constexpr float MusicRms = 0.2371f;  // -12.5 dBFS
constexpr float Ceiling = 0.84f;

float rmsOf(const Stereo& mix) {
  double sum = 0;
  for (size_t i = 0; i < mix.l.size(); ++i) sum += double(mix.l[i]) * mix.l[i] + double(mix.r[i]) * mix.r[i];
  return mix.l.empty() ? 0.0f : float(std::sqrt(sum / double(2 * mix.l.size())));
}

// `dry` times `gain` through a limiter with a fast attack and a short
// release: the loudest peaks are squeezed and nothing passes the ceiling.
Stereo limited(const Stereo& dry, float gain) {
  Stereo out = makeStereo(dry.l.size());
  const float release = std::exp(-1.0f / (0.08f * float(SampleRate)));
  float env = 0;
  for (size_t i = 0; i < dry.l.size(); ++i) {
    const float l = dry.l[i] * gain, r = dry.r[i] * gain;
    env = std::max(std::max(std::abs(l), std::abs(r)), env * release);
    const float g = env > Ceiling ? Ceiling / env : 1.0f;
    out.l[i] = l * g;
    out.r[i] = r * g;
  }
  return out;
}

// One loudness for all tunes, so that no track of the shuffled cycle drops
// under the one before. The limiter takes a little of the loudness the gain
// gives, so the gain is corrected from what came out, a few times over.
void master(Stereo& mix) {
  const float dry = rmsOf(mix);
  if (dry <= 0) return;
  float gain = MusicRms / dry;
  Stereo out = limited(mix, gain);
  for (int pass = 0; pass < 4; ++pass) {
    const float got = rmsOf(out);
    if (got <= 0 || std::abs(got / MusicRms - 1.0f) < 0.01f) break;
    gain *= MusicRms / got;
    out = limited(mix, gain);
  }
  mix = std::move(out);
}

Stereo renderSong(const Song& song) {
  const float beatSeconds = 60.0f / song.bpm;
  const size_t total = size_t((song.beats * beatSeconds + 1.5f) * float(SampleRate));
  Stereo mix = makeStereo(total), lead = makeStereo(total);
  const Part kit[5] = {Part::Kick, Part::Snare, Part::HatClosed, Part::HatOpen, Part::Crash};
  Samples drumHits[5];
  for (int k = 0; k < 5; ++k) drumHits[k] = drumSample(kit[k], song.drumTone, song.seed * 10 + uint64_t(k));
  const float drumPan[5] = {0.5f, 0.48f, 0.62f, 0.62f, 0.4f};
  const float drumLevel[5] = {0.9f, 0.6f, 0.25f, 0.22f, 0.3f};
  for (const NoteEvent& e : song.notes) {
    const size_t at = size_t(e.beat * beatSeconds * float(SampleRate));
    const int drum = e.part == Part::Kick ? 0 : e.part == Part::Snare ? 1 : e.part == Part::HatClosed ? 2
                   : e.part == Part::HatOpen ? 3 : e.part == Part::Crash ? 4 : -1;
    if (drum >= 0) {
      const Samples& hit = drumHits[drum];
      for (size_t i = 0; i < hit.size(); ++i) mixIn(mix, at + i, hit[i] * drumLevel[drum] * e.velocity, drumPan[drum]);
      continue;
    }
    Voice v = voiceFor(song, e.part);
    v.amp *= e.velocity;
    playNote(e.part == Part::Lead ? lead : mix, at, e.length * beatSeconds, noteFrequency(e.midi), v);
  }
  echo(lead, beatSeconds * 0.75f);
  for (size_t i = 0; i < total; ++i) {
    mix.l[i] += lead.l[i];
    mix.r[i] += lead.r[i];
  }
  master(mix);
  fadeEdges(mix.l, 0.002f, 0.5f);
  fadeEdges(mix.r, 0.002f, 0.5f);
  return mix;
}

}  // namespace

bool writeMusic(const std::filesystem::path& bgmDir) {
  std::atomic<int> next{0};
  std::atomic<bool> ok{true};
  auto worker = [&] {
    for (int i = next++; i < SongCount; i = next++) {
      const Song song = composeSong(i);
      const Stereo mix = renderSong(song);
      const std::string path = (bgmDir / (song.name + ".mp3")).string();
      if (!writeMp3(path, mix.l, mix.r, 112)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        ok = false;
      }
    }
  };
  // the machine has two cores; the sound effects are long done by now
  std::thread helper(worker);
  worker();
  helper.join();
  return ok;
}
