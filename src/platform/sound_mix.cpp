/*
 * Adds the started sounds to a buffer that already holds the music and limits the sum back to
 * 16-bit samples. Starting a sound only marks a slot in its ring of plays; mixInto later advances
 * the marked plays, chunk by chunk, through addPlay, the limiter and toSample. Starts of one sound
 * between two endMixFrame calls merge into a single louder play. resetSoundMix comes first, as it
 * sets the channel count by which clips are trimmed and chunks cut.
 */
#include "platform/sound_mix.h"

#include <cmath>

#include "platform/music_volume.h"

namespace {

constexpr int ChunkSamples = 1024;  // mixed at a time, in floating point
constexpr float FullScale = 32768.0f;

// Handles count from 1, so handle 1 is sounds[0]; zero, negative or unassigned ones give null.
MixSound* soundAt(SoundMix& mix, int handle) {
  if (handle <= 0 || handle > mix.soundCount) return nullptr;
  return &mix.sounds[handle - 1];
}

// Adds the play's next `frames` frames to `sum` (`channels` samples a
// frame), from the top again when a looping play reaches its end. A mono
// clip gives every channel of a frame the same sample.
void addPlay(const MixClip& clip, MixPlay& play, float gain, float* sum, int frames, int channels) {
  const int perFrame = clip.mono ? 1 : channels;  // clip samples a frame
  const int spread = clip.mono ? channels : 1;    // output samples a clip sample
  int done = 0;                                   // clip samples
  // Counted in clip samples: 512 stereo frames take 512 from a mono clip, 1024 from a stereo one.
  // A looping play would never leave this loop on an empty clip, which addMixSound refuses.
  while (play.on && done < frames * perFrame) {
    const int left = clip.count - play.position;
    const int n = left < frames * perFrame - done ? left : frames * perFrame - done;
    const int16_t* from = clip.samples + play.position;
    float* to = sum + done * spread;
    for (int k = 0; k < n; ++k) {
      const float v = float(from[k]) * gain;
      for (int c = 0; c < spread; ++c) to[k * spread + c] += v;
    }
    done += n;
    play.position += n;
    if (play.position < clip.count) continue;
    play.position = 0;
    play.on = play.loop;
  }
}

void startPlay(SoundMix& mix, int handle, bool loop, bool tune) {
  MixSound* sound = soundAt(mix, handle);
  if (!sound) return;
  // A repeat within the frame raises the gain of the play already started and takes no new slot;
  // its loop and tune flags are ignored.
  if (sound->startsNow > 0) {
    sound->startsNow += 1;
    sound->plays[sound->playNow].gain = repeatGain(sound->startsNow);
    return;
  }
  sound->playNow = sound->next;
  sound->startsNow = 1;
  sound->plays[sound->next] = MixPlay{true, loop, 0, repeatGain(1), tune};
  // The ring wraps onto the oldest slot: with 2 buffers, a start in a third frame replaces the
  // first play, even one still sounding.
  sound->next = (sound->next + 1) % sound->buffers;
}

int16_t toSample(float v) {
  const float scaled = std::nearbyint(v * FullScale);
  return int16_t(scaled > 32767.0f ? 32767.0f : (scaled < -32768.0f ? -32768.0f : scaled));
}

void mixChunk(SoundMix& mix, int16_t* stream, int samples) {
  float sum[ChunkSamples];
  for (int k = 0; k < samples; ++k) sum[k] = float(stream[k]) * mix.musicGain;
  for (int s = 0; s < mix.soundCount; ++s) {
    MixSound& sound = mix.sounds[s];
    for (int b = 0; b < sound.buffers; ++b) {
      MixPlay& play = sound.plays[b];
      if (!play.on) continue;
      const float gain = play.gain * (play.tune ? mix.tuneGain : mix.effectsGain);
      addPlay(sound.clip, play, gain, sum, samples / mix.channels, mix.channels);
    }
  }
  float out[LimiterMaxChannels];
  for (int k = 0; k + mix.channels <= samples; k += mix.channels) {
    // The limiter takes full scale as 1.0, while the sum is still in 16-bit units; toSample scales
    // it back.
    for (int c = 0; c < mix.channels; ++c) sum[k + c] /= FullScale;
    limitFrame(mix.limiter, sum + k, out);
    for (int c = 0; c < mix.channels; ++c) stream[k + c] = toSample(out[c]);
  }
}

}  // namespace

void resetSoundMix(SoundMix& mix, int channels) {
  mix = SoundMix{};
  resetLimiter(mix.limiter, channels);
  // The limiter has clamped the count to LimiterMaxChannels, the size of mixChunk's out array.
  mix.channels = mix.limiter.channels;
  mix.musicGain = mixMusicGain(255, 100);
  mix.effectsGain = mixEffectsGain(100);
  mix.tuneGain = mixTuneGain(100);
}

int addMixSound(SoundMix& mix, MixClip clip, int buffers) {
  // A one-sample clip in a stereo mix drops to 0 here and is refused below.
  if (!clip.mono) clip.count -= clip.count % mix.channels;  // whole frames only
  if (mix.soundCount >= MixSounds || !clip.samples || clip.count <= 0) return -1;
  MixSound& sound = mix.sounds[mix.soundCount++];
  sound = MixSound{};
  sound.clip = clip;
  sound.buffers = buffers < 1 ? 1 : (buffers > MixBuffers ? MixBuffers : buffers);
  return mix.soundCount;
}

void startMixSound(SoundMix& mix, int handle, bool loop) { startPlay(mix, handle, loop, false); }

void startMixTune(SoundMix& mix, int handle) { startPlay(mix, handle, true, true); }

void stopMixSound(SoundMix& mix, int handle) {
  MixSound* sound = soundAt(mix, handle);
  if (!sound) return;
  for (MixPlay& play : sound->plays) play = MixPlay{};
  sound->next = 0;
  // A start later in the same frame then takes a fresh slot instead of raising the cleared one.
  sound->startsNow = 0;
}

void endMixFrame(SoundMix& mix) {
  for (int s = 0; s < mix.soundCount; ++s) mix.sounds[s].startsNow = 0;
}

int mixSoundPlays(const SoundMix& mix, int handle) {
  if (handle <= 0 || handle > mix.soundCount) return 0;
  int on = 0;
  for (const MixPlay& play : mix.sounds[handle - 1].plays) on += play.on ? 1 : 0;
  return on;
}

float repeatGain(int starts) {
  if (starts <= 1) return 1.0f;
  return starts == 2 ? 1.2589f : 1.4125f;  // +2 dB, +3 dB
}

float playerGain(int percent) {
  const float share = float(percent < 0 ? 0 : (percent > 100 ? 100 : percent)) / 100.0f;
  // Squared, so 50 percent gives a gain of 0.25.
  return share * share;
}

float mixMusicGain(int gameVolume, int playerPercent) {
  return float(mixerMusicVolume(gameVolume)) / 128.0f * playerGain(playerPercent) * MixHeadroom;
}

float mixEffectsGain(int playerPercent) { return playerGain(playerPercent) * MixHeadroom; }

float mixTuneGain(int playerMusicPercent) { return playerGain(playerMusicPercent) * MixHeadroom; }

void mixInto(SoundMix& mix, int16_t* stream, int samples) {
  // Chunks end on whole frames: with 6 channels, 1024 % 6 is 4, so a chunk holds 1020 samples.
  const int chunk = ChunkSamples - ChunkSamples % mix.channels;
  for (int k = 0; k < samples; k += chunk) {
    const int n = samples - k < chunk ? samples - k : chunk;
    mixChunk(mix, stream + k, n);
  }
}
