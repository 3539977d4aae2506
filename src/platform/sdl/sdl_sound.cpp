// Sound effects and music through SDL_mixer. Each sound keeps a small ring
// of the mixer channels its last plays went to, so up to `buffers` plays
// overlap and one more play restarts the oldest. Without an audio device
// nothing loads (handle -1) and every call returns quietly.
#include <SDL_mixer.h>

#include <utility>
#include <vector>

#include "platform/game_file.h"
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
std::vector<uint8_t> musicBytes;  // the playing track's file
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
  if (music) {
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
  }
  musicBytes.clear();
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
  resolveGamePath(gamePath, path, sizeof path);
  const GameFile file = readGameFile(path, FileKind::Sound);
  if (!file.fault.empty()) {
    noteBrokenFile(path, file.fault.c_str());
    return -1;
  }
  // The mixer keeps its own converted copy; the file's bytes can go.
  SDL_RWops* source = SDL_RWFromConstMem(file.bytes.data(), (int)file.bytes.size());
  Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (!chunk) {
    noteBrokenFile(path, Mix_GetError());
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
  if (!s || !hearSoundNow(handle)) return;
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
  if (!audioOpen || !gamePath || playingAgain()) return;
  freeMusic();
  resolveGamePath(gamePath, path, sizeof path);
  if (fileNoted(path)) return;  // turned away before: the music moves on to the next track
  GameFile file = readGameFile(path, FileKind::Track);
  if (!file.fault.empty()) {
    noteBrokenFile(path, file.fault.c_str());
    return;
  }
  // The track streams from memory, so the bytes stay until the music is freed.
  musicBytes = std::move(file.bytes);
  SDL_RWops* source = SDL_RWFromConstMem(musicBytes.data(), (int)musicBytes.size());
  music = source ? Mix_LoadMUSType_RW(source, MUS_MP3, 1) : nullptr;
  if (!music) {
    noteBrokenFile(path, Mix_GetError());
    freeMusic();
    return;
  }
  Mix_VolumeMusic(musicVolume);
  Mix_PlayMusic(music, 1);  // once to its end
}

void stopMusic() {
  if (audioOpen && !playingAgain()) Mix_HaltMusic();
}

int musicPlaying() { return musicAnswer(audioOpen && Mix_PlayingMusic() ? 1 : 0); }

void setMusicVolume(int volume) {
  if (playingAgain()) return;
  musicVolume = mixerMusicVolume(volume);
  if (audioOpen) Mix_VolumeMusic(musicVolume);
}
