// Test controls of the headless backend: scripted input, the virtual clock,
// the record of every draw and sound, and the pixels of the back buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class Call {
  Clear, Present, Rect, Stretched, Blend, Brightness, Text,
  PlaySound, StopSound, PlayMusic, StopMusic, MusicVolume
};

struct Recorded {
  Call call;
  int a[10];         // the call's integer arguments in their order
  std::string text;  // drawText text, playMusic path
};

// A file of the game reported as missing or broken, and why.
struct NotedFile {
  std::string path;
  std::string reason;
};

struct HeadlessState {
  std::vector<Recorded> log;
  bool recording = true;
  int frame = 0;              // number of processMessages calls so far
  bool failInit = false;      // platformInit returns -1
  bool loadAhead = false;     // loadAhead starts its thread, as the window's does
  bool closeWindow = false;   // processMessages reports a close
  bool musicOn = false;
  bool audioDevice = true;    // false: music never reports playing, as without a sound device
  int musicVolume = 255;
  int musicLevel = 100;       // the player's levels (setSoundLevels), not recorded
  int effectsLevel = 100;
  int64_t clockUs = 0;        // the virtual clock
  bool keys[256] = {};
  int pads[5] = {};           // joypads 1..4 (index 0 unused)
  bool plugged[5] = {false, true, true, true, true};  // joypadPlugged: all four, as the tests drive them
  // Every file reported as missing or broken since the reset, each once.
  // With an asset folder a track's file is checked when it is played, and
  // a broken one never reports playing; without one every track pretends to.
  std::vector<NotedFile> noted;
  // Called at the top of every frame, before the frame reads anything;
  // it receives the frame number (0 for the first frame).
  std::function<void(int)> script;
};

extern HeadlessState headless;

// Everything back to a fresh start: no images or sounds, empty log, clock 0,
// the match generator seeded with `seed` and the presentation one with ~seed, asset folder `assetRoot` ("" = none).
void headlessReset(uint32_t seed, const std::string& assetRoot = "");
void headlessAdvanceClock(int ms);
uint32_t headlessPixel(int x, int y);  // 0xRRGGBB
// Pixel output on or off; headlessReset turns it on. Off, every draw call
// is still made, and recorded while recording is on, but none is composited:
// a run that only plays matches (arena_sim) skips all the pixel work, and
// the back buffer keeps whatever it last held.
void headlessDrawPixels(bool on);
// Handles of an in-memory image (ARGB pixels) for small fixtures.
int headlessImage(int width, int height, const std::vector<uint32_t>& argb);
std::vector<Recorded> headlessCalls(Call call);
