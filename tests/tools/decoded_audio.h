// The generated sounds and tunes as the tests hear them: decoded by the
// mixer library from the build folder into its output format, 16-bit stereo
// at 44.1 kHz (a mono sound on both channels), and measured in dBFS.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

inline const char* const battleTunes[] = {"030_Yaiba",   "054_Saiyu",   "080_kiseki", "088_Tao",
                                          "119_Samurai", "121_Akatuki", "122_Seppa",  "127_Kojo"};

// A test with the mixer library open on the dummy device.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

// Empty when the file does not decode.
inline std::vector<int16_t> decode(const std::string& path) {
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) return {};
  const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
  std::vector<int16_t> out(s, s + c->alen / 2);
  Mix_FreeChunk(c);
  return out;
}

inline double decibels(double meanSquare) {
  return 10.0 * std::log10(std::max(meanSquare, 1e-12) / (32768.0 * 32768.0));
}

// RMS over the loudest `window` samples (both channels counted).
inline double loudestRmsDb(const std::vector<int16_t>& s, size_t window) {
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= window) sum -= double(s[i - window]) * s[i - window];
    best = std::max(best, sum);
  }
  return decibels(best / double(std::min(window, std::max<size_t>(1, s.size()))));
}
