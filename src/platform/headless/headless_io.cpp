// Scripted input, recorded sound and music for the headless backend.
#include <SDL.h>

#include <initializer_list>
#include <vector>

#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

void record(Call call, std::initializer_list<int> args, const char* text);

namespace {
int soundCount = 0;
}

int deviceKeyHeld(int scanCode) {
  return (scanCode >= 0 && scanCode < 256 && headless.keys[scanCode]) ? 1 : 0;
}

int deviceJoypadBits(int pad) { return (pad >= 1 && pad <= 4) ? headless.pads[pad] : 0; }

// A sound counts as loaded when its file is a readable WAV.
int loadSound(const char* gamePath, int) {
  char path[1024];
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(resolveGamePath(gamePath, path, sizeof path), &format, &buf, &len)) return -1;
  SDL_FreeWAV(buf);
  return ++soundCount;
}

void playSound(int handle, int mode) { record(Call::PlaySound, {handle, mode}, nullptr); }
void stopSound(int handle) { record(Call::StopSound, {handle}, nullptr); }

void playMusic(const char* gamePath) {
  record(Call::PlayMusic, {}, gamePath);
  headless.musicOn = headless.audioDevice;
}

void stopMusic() {
  record(Call::StopMusic, {}, nullptr);
  headless.musicOn = false;
}

int musicPlaying() { return headless.musicOn ? 1 : 0; }

void setMusicVolume(int volume) {
  record(Call::MusicVolume, {volume}, nullptr);
  headless.musicVolume = volume;
}

void headlessReset(uint32_t seed, const std::string& assetRoot) {
  resetCompositor();
  resetPadKeys();
  replaceInput(nullptr);
  headless.log.clear();
  headless.recording = true;
  headless.frame = 0;
  headless.failInit = false;
  headless.closeWindow = false;
  headless.musicOn = false;
  headless.audioDevice = true;
  headless.musicVolume = 255;
  headless.clockUs = 0;
  for (bool& k : headless.keys) k = false;
  for (int& p : headless.pads) p = 0;
  headless.script = nullptr;
  soundCount = 0;
  seedMatchRandom((int)seed);
  seedShowRandom((int)~seed);
  setGameRoot(assetRoot.empty() ? "/nonexistent-game-folder" : assetRoot);
}

// The headless runs start from a made-up folder on purpose: no complaint.
void noteMissingFile(const char*) {}

void headlessAdvanceClock(int ms) { headless.clockUs += (int64_t)ms * 1000; }

uint32_t headlessPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= ScreenWidthPx || y >= ScreenHeightPx) return 0;
  return compositor.back[y * ScreenWidthPx + x] & 0xFFFFFFu;
}

int headlessImage(int width, int height, const std::vector<uint32_t>& argb) {
  if ((int)argb.size() != width * height) return -1;
  uint32_t* pixels = new uint32_t[argb.size()];
  for (size_t i = 0; i < argb.size(); ++i) pixels[i] = argb[i];
  return addImage(width, height, pixels);
}

std::vector<Recorded> headlessCalls(Call call) {
  std::vector<Recorded> out;
  for (const Recorded& r : headless.log) {
    if (r.call == call) out.push_back(r);
  }
  return out;
}
