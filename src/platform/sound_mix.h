// The game's own sound mix: the effects added to the music in floating
// point, then the limiter, then 16-bit samples. The mixer library only
// decodes the music and hands it over; everything is summed here, so no sum
// is clipped on the way. No SDL here: the tests mix the loudest moments
// offline through the same code the window plays.
//
// Levels: the music and the effects keep the distance the game has always
// given them (the music's volume curve in music_volume.h against effects at
// full), both brought down by the same headroom so that a blast over the
// music passes untouched and only a pile of them meets the limiter.
#pragma once

#include <cstdint>

#include "platform/sound_limiter.h"

constexpr int MixSounds = 64;
constexpr int MixBuffers = 8;
// The same share for music and effects: about -4.4 dB.
constexpr float MixHeadroom = 0.6f;

// A sound's samples, already in the output's format (16-bit, interleaved
// like the output), or mono: one sample a frame, heard alike on every
// channel. Not owned: the caller keeps them alive.
struct MixClip {
  const int16_t* samples = nullptr;
  int count = 0;  // samples, not frames
  bool mono = false;
};

struct MixPlay {
  bool on = false;
  bool loop = false;
  int position = 0;  // the next sample of the clip
  float gain = 1.0f;
  bool tune = false;  // heard at the player's music level, not the effects'
};

struct MixSound {
  MixClip clip;
  int buffers = 1;
  MixPlay plays[MixBuffers];
  int next = 0;         // the play the next start takes (the oldest)
  int startsNow = 0;    // starts in the shown frame so far
  int playNow = -1;     // the play they went to
};

struct SoundMix {
  int channels = 2;
  MixSound sounds[MixSounds];
  int soundCount = 0;
  float musicGain = 0.0f;
  float effectsGain = 0.0f;
  float tuneGain = 0.0f;  // a tune played as a sound (the title's): music to the player
  Limiter limiter;
};

// Empty, for `channels` interleaved output channels, with the limiter reset.
void resetSoundMix(SoundMix& mix, int channels);
// A handle from 1, or -1 when the mix is full or the clip empty. Up to
// `buffers` plays of it overlap (clamped to 1..MixBuffers).
int addMixSound(SoundMix& mix, MixClip clip, int buffers);
// Starts the sound from its top, cutting its oldest play when all are busy.
// Started again in the same shown frame it is not started twice: the play
// already begun only sounds a little louder (repeatGain).
void startMixSound(SoundMix& mix, int handle, bool loop);
// The same, looping, for a sound that is music to the player (the title's
// tune): heard at tuneGain, so the music's level and the mute rule it.
void startMixTune(SoundMix& mix, int handle);
void stopMixSound(SoundMix& mix, int handle);
// A shown frame has ended: the next start of any sound is a new play.
void endMixFrame(SoundMix& mix);
// How many plays of the sound are sounding now.
int mixSoundPlays(const SoundMix& mix, int handle);

// The gain of a play started `starts` times in one shown frame: 1 for one
// start, +2 dB for two, +3 dB for three or more.
float repeatGain(int starts);
// The player's level (0..100 %) as a gain: its square, so the steps sound even.
float playerGain(int percent);
// What the mix multiplies the full-scale music and the effects by.
float mixMusicGain(int gameVolume, int playerPercent);
float mixEffectsGain(int playerPercent);
// A tune played as a sound keeps the loudness it was made with, at the
// player's music level: the game's music volume (the battle's low 32) is
// for the battle tracks alone.
float mixTuneGain(int playerMusicPercent);

// `stream` holds `samples` samples of music at full volume on entry (whole
// frames) and the finished mix on return.
void mixInto(SoundMix& mix, int16_t* stream, int samples);
