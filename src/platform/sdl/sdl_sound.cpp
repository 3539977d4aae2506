// Sound effects and music through SDL_mixer. Each sound keeps a small ring
// of the mixer channels its last plays went to, so up to `buffers` plays
// overlap and one more play restarts the oldest. Without an audio device
// nothing loads (handle -1) and every call returns quietly.
#include <SDL_mixer.h>

#include "platform/internal.h"
#include "platform/music_volume.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int MaxSounds = 64;
constexpr int MaxBuffers = 8;
constexpr int MixerChannels = 64;

struct Sound {
  Mix_Chunk* chunk = nullptr;
  int buffers = 0;
  int channels[MaxBuffers];  // -1: that buffer has not played yet
  int next = 0;              // the buffer the next play takes (the oldest)
};

Sound sounds[MaxSounds];
int soundCount = 0;
bool audioOpen = false;
Mix_Music* music = nullptr;
int musicVolume = MIX_MAX_VOLUME;

Sound* soundFor(int handle) {
  if (handle <= 0 || handle > soundCount || !sounds[handle - 1].chunk) return nullptr;
  return &sounds[handle - 1];
}

// True while `channel` still plays this sound's chunk (and not another's).
bool playsChunk(int channel, const Mix_Chunk* chunk) {
  return channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk;
}

void freeMusic() {
  if (!music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music);
  music = nullptr;
}

}  // namespace

void openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(MixerChannels);
  audioOpen = true;
}

void closeAudio() {
  if (!audioOpen) return;
  freeMusic();
  Mix_HaltChannel(-1);
  for (int i = 0; i < soundCount; ++i) {
    if (sounds[i].chunk) Mix_FreeChunk(sounds[i].chunk);
    sounds[i] = Sound{};
  }
  soundCount = 0;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen = false;
}

int loadSound(const char* gamePath, int buffers) {
  char path[1024];
  if (!audioOpen || soundCount >= MaxSounds || !gamePath) return -1;
  if (!resolveGamePath(gamePath, path, sizeof path)) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV(path);
  if (!chunk) {
    noteMissingFile(path);
    return -1;
  }
  Sound& s = sounds[soundCount++];
  s.chunk = chunk;
  s.buffers = buffers < 1 ? 1 : (buffers > MaxBuffers ? MaxBuffers : buffers);
  for (int& c : s.channels) c = -1;
  s.next = 0;
  return soundCount;
}

void playSound(int handle, int mode) {
  Sound* s = soundFor(handle);
  if (!s) return;
  const int loops = mode == PlayLoop ? -1 : 0;
  int& channel = s->channels[s->next];
  // The oldest play still sounding is cut and its channel reused.
  const int target = playsChunk(channel, s->chunk) ? channel : -1;
  channel = Mix_PlayChannel(target, s->chunk, loops);
  s->next = (s->next + 1) % s->buffers;
}

void stopSound(int handle) {
  Sound* s = soundFor(handle);
  if (!s) return;
  for (int i = 0; i < s->buffers; ++i) {
    if (playsChunk(s->channels[i], s->chunk)) Mix_HaltChannel(s->channels[i]);
    s->channels[i] = -1;
  }
  s->next = 0;
}

void playMusic(const char* gamePath) {
  char path[1024];
  if (!audioOpen || !gamePath) return;
  freeMusic();
  if (!resolveGamePath(gamePath, path, sizeof path)) return;
  music = Mix_LoadMUS(path);
  if (!music) {
    noteMissingFile(path);
    return;
  }
  Mix_VolumeMusic(musicVolume);
  Mix_PlayMusic(music, 1);  // once to its end
}

void stopMusic() {
  if (audioOpen) Mix_HaltMusic();
}

int musicPlaying() { return audioOpen && Mix_PlayingMusic() ? 1 : 0; }

void setMusicVolume(int volume) {
  musicVolume = mixerMusicVolume(volume);
  if (audioOpen) Mix_VolumeMusic(musicVolume);
}
