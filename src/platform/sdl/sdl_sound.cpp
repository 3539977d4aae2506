// Sound effects and music, mixed by the game itself (platform/sound_mix.h)
// on the sound device's thread: the music is decoded from its file a piece
// at a time (sdl_track.h), the effects' samples are kept here, and the sum
// is limited so that no pile of blasts is clipped. Each sound keeps a small
// ring of plays, so up to `buffers` plays overlap and one more play restarts
// the oldest; a sound started again within one shown frame is one play.
// Without an audio device the game says so in one line, nothing loads
// (handle -1) and every call returns quietly. A long sound (the title's
// loop, a megabyte and more of samples) is let go once it has rested a
// while, and read again from its file when it is next started: a battle
// does not keep the menus' music in memory.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/game_file.h"
#include "platform/internal.h"
#include "platform/load_ahead.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_sound_load.h"
#include "platform/sdl/sdl_track.h"
#include "platform/sound_mix.h"

namespace {

std::vector<int16_t> clips[MixSounds];  // each sound's samples, as the mix plays them
// A long sound's file, to read again once its samples were let go, and when
// it was last started or loaded; empty for every other sound.
std::string longPaths[MixSounds];
Uint64 longHeardAt[MixSounds] = {};
const MixOutput output{TrackRate, TrackChannels};
SoundMix soundMix;
// The game adds and starts sounds and tracks while the device's thread mixes them.
SDL_mutex* mixLock = nullptr;
SDL_AudioDeviceID device = 0;
bool audioOpen = false;
TrackStream* track = nullptr;  // the music, while it plays (under the lock)
int gameMusicVolume = 255;
int musicPercent = 100, effectsPercent = 100;  // the player's levels

// Holds the mix still for the life of the guard.
struct MixGuard {
  MixGuard() { SDL_LockMutex(mixLock); }
  ~MixGuard() { SDL_UnlockMutex(mixLock); }
  MixGuard(const MixGuard&) = delete;
  MixGuard& operator=(const MixGuard&) = delete;
};

// The device's thread: the music at full scale, then the effects over it.
// A track that has ended is closed by the game's thread (freeMusic), not here.
void SDLCALL fillAudio(void*, Uint8* stream, int len) {
  int16_t* out = reinterpret_cast<int16_t*>(stream);
  const int samples = len / 2;
  MixGuard guard;
  const int music = track ? readTrack(track, out, samples) : 0;
  std::fill(out + music, out + samples, int16_t(0));
  mixInto(soundMix, out, samples);
}

void applyGains() {
  if (!audioOpen) return;
  MixGuard guard;
  soundMix.musicGain = mixMusicGain(gameMusicVolume, musicPercent);
  soundMix.effectsGain = mixEffectsGain(effectsPercent);
  soundMix.tuneGain = mixTuneGain(musicPercent);
}

bool isLong(const std::vector<int16_t>& samples) { return samples.size() >= LongSoundSamples; }

// The samples of `path` as the mix plays them. False, the file noted as
// broken, when they cannot be had.
bool samplesOf(const char* path, std::vector<int16_t>& samples, bool& mono) {
  PreparedSound sound;
  if (!takeSoundAhead(path, sound)) sound = prepareSound(path);
  std::string fault;
  if (!samplesForMix(sound, output, mono, fault)) {
    noteBrokenFile(path, fault.c_str());
    return false;
  }
  samples = std::move(sound.samples);
  return true;
}

// A long sound let go comes back before it is started. False: it cannot.
bool bringBack(int handle) {
  std::vector<int16_t>& samples = clips[handle - 1];
  if (longPaths[handle - 1].empty() || !samples.empty()) return true;
  bool mono = false;
  std::vector<int16_t> again;
  if (!samplesOf(longPaths[handle - 1].c_str(), again, mono) || again.empty()) return false;
  samples = std::move(again);
  MixGuard guard;
  soundMix.sounds[handle - 1].clip = MixClip{samples.data(), int(samples.size()), mono};
  return true;
}

void freeMusic() {
  TrackStream* old = nullptr;
  if (audioOpen) {
    MixGuard guard;
    old = std::exchange(track, nullptr);
  }
  closeTrack(old);
}

// The sound library's drivers may write to stderr while they look for a
// device (ALSA names each step of a search that finds nothing), so stderr
// points nowhere while the device opens: the game says what came of it.
struct QuietStderr {
  int kept = -1;
  QuietStderr() {
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    kept = dup(STDERR_FILENO);
    if (kept >= 0) dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
  ~QuietStderr() {
    if (kept < 0) return;
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
};

// 0 when none opens, with SDL's reason in `why`.
SDL_AudioDeviceID openDevice(std::string& why) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = output.rate;
  want.format = AUDIO_S16SYS;
  want.channels = (Uint8)output.channels;
  want.samples = 1024;
  want.callback = fillAudio;
  // Whatever the device really is, SDL brings this output to it.
  const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!opened) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  return opened;
}

}  // namespace

// Without a device the game says so once and plays on in silence.
void openAudio() {
  std::string why = "no lock for the mix";
  mixLock = SDL_CreateMutex();
  device = mixLock ? openDevice(why) : 0;
  if (!device) {
    if (why.empty()) why = "none found";
    std::fprintf(stderr, "quentariso: no sound device (%s): playing on without sound\n", why.c_str());
    if (mixLock) SDL_DestroyMutex(mixLock);
    mixLock = nullptr;
    return;
  }
  resetSoundMix(soundMix, output.channels);
  audioOpen = true;
  applyGains();
  SDL_PauseAudioDevice(device, 0);
}

void closeAudio() {
  if (!audioOpen) return;
  SDL_CloseAudioDevice(device);  // the device's thread has ended on return
  device = 0;
  closeTrack(std::exchange(track, nullptr));
  for (int i = 0; i < soundMix.soundCount; ++i) {
    clips[i] = {};
    longPaths[i].clear();
  }
  resetSoundMix(soundMix, soundMix.channels);
  SDL_DestroyMutex(mixLock);
  mixLock = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen = false;
}

int loadSound(const char* gamePath, int buffers) {
  char path[1024];
  if (!audioOpen || soundMix.soundCount >= MixSounds || !gamePath) return -1;
  resolveGamePath(gamePath, path, sizeof path);
  bool mono = false;
  std::vector<int16_t> samples;
  if (!samplesOf(path, samples, mono)) return -1;
  const MixClip clip{samples.data(), int(samples.size()), mono};
  int handle = -1;
  {
    MixGuard guard;
    handle = addMixSound(soundMix, clip, buffers);
  }
  if (handle < 0) {
    noteBrokenFile(path, "no sound in the file");
    return -1;
  }
  if (isLong(samples)) {
    longPaths[handle - 1] = path;
    longHeardAt[handle - 1] = SDL_GetTicks64();
  }
  // The vector's buffer moves with it, so the clip's samples stay where they are.
  clips[handle - 1] = std::move(samples);
  return handle;
}

void playSound(int handle, int mode) {
  if (!audioOpen || handle <= 0 || handle > soundMix.soundCount || !hearSoundNow(handle)) return;
  if (!bringBack(handle)) return;
  longHeardAt[handle - 1] = SDL_GetTicks64();
  MixGuard guard;
  if (mode == PlayTune) startMixTune(soundMix, handle);
  else startMixSound(soundMix, handle, false);
}

void stopSound(int handle) {
  if (!audioOpen) return;
  MixGuard guard;
  stopMixSound(soundMix, handle);
}

void endSoundFrame() {
  if (!audioOpen) return;
  {
    MixGuard guard;
    endMixFrame(soundMix);
  }
  releaseRestingSounds(SDL_GetTicks64());
}

void releaseRestingSounds(Uint64 nowMs) {
  if (!audioOpen) return;
  for (int i = 0; i < soundMix.soundCount; ++i) {
    if (longPaths[i].empty() || clips[i].empty() || nowMs - longHeardAt[i] < LongSoundRestMs) continue;
    {
      MixGuard guard;
      if (mixSoundPlays(soundMix, i + 1) > 0) continue;
      soundMix.sounds[i].clip = MixClip{nullptr, 0, soundMix.sounds[i].clip.mono};
    }
    std::vector<int16_t>().swap(clips[i]);
  }
}

bool soundSamplesHeld(int handle) {
  return audioOpen && handle > 0 && handle <= soundMix.soundCount && !clips[handle - 1].empty();
}

void playMusic(const char* gamePath) {
  char path[1024];
  if (!audioOpen || !gamePath || playingAgain()) return;
  freeMusic();
  resolveGamePath(gamePath, path, sizeof path);
  if (fileNoted(path)) return;  // turned away before: the music moves on to the next track
  GameFile file = readGameFile(path, FileKind::Track);
  if (!file.fault.empty()) {
    noteBrokenFile(path, file.fault.c_str());
    return;
  }
  // Checked whole, the track streams from its file: a minute and more of
  // music need not stay in memory while it plays.
  file.bytes = {};
  std::string fault;
  TrackStream* opened = openTrack(path, fault);
  if (!opened) {
    noteBrokenFile(path, fault.c_str());
    return;
  }
  MixGuard guard;
  track = opened;  // once to its end; the game's mix sets its level
}

void stopMusic() {
  if (audioOpen && !playingAgain()) freeMusic();
}

int musicPlaying() {
  bool on = false;
  if (audioOpen) {
    MixGuard guard;
    on = track && !trackEnded(track);
  }
  return musicAnswer(on ? 1 : 0);
}

void setMusicVolume(int volume) {
  if (playingAgain()) return;
  gameMusicVolume = volume;
  applyGains();
}

void setSoundLevels(int musicLevel, int effectsLevel) {
  musicPercent = musicLevel;
  effectsPercent = effectsLevel;
  applyGains();
}
