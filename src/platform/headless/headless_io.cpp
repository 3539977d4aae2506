// Scripted input, recorded sound and music for the headless backend.
#include <SDL.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/compositor.h"
#include "platform/game_file.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/load_ahead.h"
#include "platform/platform.h"

void record(Call call, std::initializer_list<int> args, const char* text);

namespace {

int soundCount = 0;
bool assetFolder = false;  // headlessReset was given a folder of assets
// Tracks found whole since the reset: a test that ends tracks every frame
// need not read them again and again.
constexpr int MaxGoodTracks = 16;
std::string goodTracks[MaxGoodTracks];
int goodTrackCount = 0;

bool knownGood(const char* path) {
  for (int i = 0; i < goodTrackCount; ++i) {
    if (goodTracks[i] == path) return true;
  }
  return false;
}

// With an asset folder a track plays only when its file would load in the
// window; without one (the music's own tests) every track pretends to play.
bool trackLoads(const char* gamePath) {
  if (!assetFolder) return true;
  char path[1024];
  resolveGamePath(gamePath, path, sizeof path);
  if (knownGood(path)) return true;
  if (fileNoted(path)) return false;
  const GameFile file = readGameFile(path, FileKind::Track);
  if (!file.fault.empty()) {
    noteBrokenFile(path, file.fault.c_str());
    return false;
  }
  if (goodTrackCount < MaxGoodTracks) goodTracks[goodTrackCount++] = path;
  return true;
}

}  // namespace

int deviceKeyHeld(int scanCode) {
  return (scanCode >= 0 && scanCode < 256 && headless.keys[scanCode]) ? 1 : 0;
}

namespace {

// Eight flags of 0 or 1, one a byte, as eight bits: byte i times the factor
// lands in bit 56 + i alone.
uint32_t flagBits(uint64_t eight) { return (uint32_t)(eight * 0x0102040810204080ULL >> 56); }

}  // namespace

void deviceKeys(uint32_t keys[8]) {
  // Thirty-two keys, one word of bits, at a time: a script holds few keys.
  for (int w = 0; w < 8; ++w) {
    uint64_t four[4];
    std::memcpy(four, &headless.keys[32 * w], sizeof four);
    if ((four[0] | four[1] | four[2] | four[3]) == 0) continue;
    keys[w] |= flagBits(four[0]) | flagBits(four[1]) << 8 | flagBits(four[2]) << 16 |
               flagBits(four[3]) << 24;
  }
}

int deviceJoypadBits(int pad) { return (pad >= 1 && pad <= 4) ? headless.pads[pad] : 0; }

bool joypadPlugged(int pad) { return pad >= 1 && pad <= 4 && headless.plugged[pad]; }

// A sound counts as loaded when its file is a whole WAV that SDL decodes.
int loadSound(const char* gamePath, int) {
  if (!gamePath) return -1;
  char path[1024];
  resolveGamePath(gamePath, path, sizeof path);
  PreparedSound sound;
  if (!takeSoundAhead(path, sound)) sound = prepareSound(path);
  if (!sound.fault.empty()) {
    noteBrokenFile(path, sound.fault.c_str());
    return -1;
  }
  if (!sound.file.empty()) {
    SDL_AudioSpec format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* source = SDL_RWFromConstMem(sound.file.data(), (int)sound.file.size());
    if (!source || !SDL_LoadWAV_RW(source, 1, &format, &buf, &len)) {
      noteBrokenFile(path, SDL_GetError());
      return -1;
    }
    SDL_FreeWAV(buf);
  }
  return ++soundCount;
}

// Tests load everything when asked, on their own thread, unless a test of
// loading ahead asks for the window's way (headless.loadAhead).
void loadAhead(const AheadList& list) {
  if (headless.loadAhead) startLoadAhead(list);
}

void playSound(int handle, int mode) {
  if (hearSoundNow(handle)) record(Call::PlaySound, {handle, mode}, nullptr);
}
void stopSound(int handle) { record(Call::StopSound, {handle}, nullptr); }

void playMusic(const char* gamePath) {
  if (playingAgain()) return;
  record(Call::PlayMusic, {}, gamePath);
  headless.musicOn = headless.audioDevice && gamePath && trackLoads(gamePath);
}

void stopMusic() {
  if (playingAgain()) return;
  record(Call::StopMusic, {}, nullptr);
  headless.musicOn = false;
}

int musicPlaying() { return musicAnswer(headless.musicOn ? 1 : 0); }

void setMusicVolume(int volume) {
  if (playingAgain()) return;
  record(Call::MusicVolume, {volume}, nullptr);
  headless.musicVolume = volume;
}

void setSoundLevels(int musicPercent, int effectsPercent) {
  headless.musicLevel = musicPercent;
  headless.effectsLevel = effectsPercent;
}

void headlessReset(uint32_t seed, const std::string& assetRoot) {
  dropLoadAhead();
  resetCompositor();
  resetPadKeys();
  replaceInput(nullptr);
  headless.log.clear();
  headless.recording = true;
  headless.frame = 0;
  headless.failInit = false;
  headless.loadAhead = false;
  headless.closeWindow = false;
  headless.musicOn = false;
  headless.audioDevice = true;
  headless.musicVolume = 255;
  headless.musicLevel = 100;
  headless.effectsLevel = 100;
  headless.clockUs = 0;
  for (bool& k : headless.keys) k = false;
  for (int& p : headless.pads) p = 0;
  for (int pad = 1; pad <= 4; ++pad) headless.plugged[pad] = true;
  headless.script = nullptr;
  soundCount = 0;
  headless.noted.clear();
  forgetNotedFiles();
  closeTextFont();  // the font is looked for again, in the new folder
  assetFolder = !assetRoot.empty();
  goodTrackCount = 0;
  seedMatchRandom((int)seed);
  seedShowRandom((int)~seed);
  setGameRoot(assetRoot.empty() ? "/nonexistent-game-folder" : assetRoot);
}

// Kept for the tests instead of printed: most headless runs start from a
// made-up folder on purpose, and a complaint per file would be noise.
void noteMissingFile(const char* path, const char* reason) {
  headless.noted.push_back({path, reason});
}

void headlessAdvanceClock(int ms) { headless.clockUs += (int64_t)ms * 1000; }

uint32_t headlessPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= ScreenWidthPx || y >= ScreenHeightPx) return 0;
  settleBack();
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
