// Sound effects and music. SDL_mixer decodes the music and plays nothing
// else; after it, the game's own mix (platform/sound_mix.h) adds the effects
// and limits the sum, so that no pile of blasts is clipped. Each sound keeps
// a small ring of plays, so up to `buffers` plays overlap and one more play
// restarts the oldest; a sound started again within one shown frame is one
// play. Without an audio device nothing loads (handle -1) and every call
// returns quietly.
#include <SDL_mixer.h>

#include <utility>
#include <vector>

#include "platform/game_file.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sound_mix.h"

namespace {

Mix_Chunk* chunks[MixSounds];  // each sound's samples, converted to the output's format
SoundMix soundMix;
// The game adds and starts sounds while the mixer's thread mixes them.
SDL_mutex* mixLock = nullptr;
bool audioOpen = false;
Mix_Music* music = nullptr;
std::vector<uint8_t> musicBytes;  // the playing track's file
int gameMusicVolume = 255;
int musicPercent = 100, effectsPercent = 100;  // the player's levels

// Holds the mix still for the life of the guard.
struct MixGuard {
  MixGuard() { SDL_LockMutex(mixLock); }
  ~MixGuard() { SDL_UnlockMutex(mixLock); }
  MixGuard(const MixGuard&) = delete;
  MixGuard& operator=(const MixGuard&) = delete;
};

void SDLCALL mixEffects(void*, Uint8* stream, int len) {
  SDL_LockMutex(mixLock);
  mixInto(soundMix, reinterpret_cast<int16_t*>(stream), len / 2);
  SDL_UnlockMutex(mixLock);
}

void applyGains() {
  if (!audioOpen) return;
  MixGuard guard;
  soundMix.musicGain = mixMusicGain(gameMusicVolume, musicPercent);
  soundMix.effectsGain = mixEffectsGain(effectsPercent);
}

void freeMusic() {
  if (music) {
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
  }
  musicBytes.clear();
}

// The output the mix can work in: 16-bit samples of up to the limiter's channels.
bool mixableOutput() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
  if (format != AUDIO_S16SYS || channels < 1 || channels > LimiterMaxChannels) return false;
  resetSoundMix(soundMix, channels);
  return true;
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
  mixLock = SDL_CreateMutex();
  if (!mixLock || !mixableOutput()) {
    if (mixLock) SDL_DestroyMutex(mixLock);
    mixLock = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(0);  // the effects are mixed by the game
  audioOpen = true;
  applyGains();
  Mix_SetPostMix(mixEffects, nullptr);
}

void closeAudio() {
  if (!audioOpen) return;
  freeMusic();
  Mix_SetPostMix(nullptr, nullptr);
  for (int i = 0; i < soundMix.soundCount; ++i) {
    Mix_FreeChunk(chunks[i]);
    chunks[i] = nullptr;
  }
  resetSoundMix(soundMix, soundMix.channels);
  SDL_DestroyMutex(mixLock);
  mixLock = nullptr;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen = false;
}

int loadSound(const char* gamePath, int buffers) {
  char path[1024];
  if (!audioOpen || soundMix.soundCount >= MixSounds || !gamePath) return -1;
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
  const MixClip clip{reinterpret_cast<const int16_t*>(chunk->abuf), int(chunk->alen / 2)};
  int handle = -1;
  {
    MixGuard guard;
    handle = addMixSound(soundMix, clip, buffers);
  }
  if (handle < 0) {
    Mix_FreeChunk(chunk);
    noteBrokenFile(path, "no sound in the file");
    return -1;
  }
  chunks[handle - 1] = chunk;
  return handle;
}

void playSound(int handle, int mode) {
  if (!audioOpen || handle <= 0 || handle > soundMix.soundCount || !hearSoundNow(handle)) return;
  MixGuard guard;
  startMixSound(soundMix, handle, mode == PlayLoop);
}

void stopSound(int handle) {
  if (!audioOpen) return;
  MixGuard guard;
  stopMixSound(soundMix, handle);
}

void endSoundFrame() {
  if (!audioOpen) return;
  MixGuard guard;
  endMixFrame(soundMix);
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
  Mix_VolumeMusic(MIX_MAX_VOLUME);  // the game's mix sets the music's level
  Mix_PlayMusic(music, 1);  // once to its end
}

void stopMusic() {
  if (audioOpen && !playingAgain()) Mix_HaltMusic();
}

int musicPlaying() { return musicAnswer(audioOpen && Mix_PlayingMusic() ? 1 : 0); }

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
