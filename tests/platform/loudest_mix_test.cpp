// The loudest moment the game can make, mixed offline through the window
// backend's own chain (platform/sound_mix.h) from the generated sounds and
// tunes in the build: every effect started as often as it can be in three
// frames running, over the loudest stretch of any tune at the music's full
// volume, reaches no full-scale sample. And through the same chain the
// battle music keeps its distance under a blast.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "music/music.h"
#include "platform/headless.h"
#include "platform/sound_mix.h"
#include "tools/decoded_audio.h"

namespace {

const char* const effects[] = {"ok",      "oklong", "bazooka_launch", "bazooka_hit", "bomb",
                               "bombset", "danger", "kick",           "onpuattack",  "powerup",
                               "sniper",  "spray",  "start",          "start123",    "throw",
                               "title",   "dead",   "pushoo",         "itemset"};
constexpr int FrameSamples = 735 * 2;  // one shown frame of stereo at 44.1 kHz

using Pcm = std::vector<int16_t>;

// Where the loudest `length` samples of `s` begin (on a whole frame), with
// their RMS in dBFS.
size_t loudestStretch(const Pcm& s, size_t length, double* rms) {
  double sum = 0, best = -1;
  size_t at = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= length) sum -= double(s[i - length]) * s[i - length];
    if (i + 1 >= length && (i + 1 - length) % 2 == 0 && sum > best) {
      best = sum;
      at = i + 1 - length;
    }
  }
  *rms = decibels(best / double(length));
  return at;
}

class LoudestMix : public MixerTest {
 protected:
  void SetUp() override {
    MixerTest::SetUp();
    if (HasFatalFailure()) return;
    resetSoundMix(*mix, 2);
    for (const char* name : effects) {
      sounds.push_back(decode(std::string(GAME_DIR) + "/DATA/wav/" + name + ".wav"));
      ASSERT_FALSE(sounds.back().empty()) << name << ": " << Mix_GetError();
      // the game loads every sound with three overlapping plays
      handles.push_back(addMixSound(*mix, {sounds.back().data(), int(sounds.back().size())}, 3));
      ASSERT_GT(handles.back(), 0) << name;
    }
  }
  // Mixes `music` through the chain one shown frame at a time; `frame`
  // starts sounds before each frame is mixed. Returns the whole output.
  template <typename F>
  Pcm play(Pcm music, F frame) {
    for (size_t at = 0; at < music.size(); at += FrameSamples) {
      frame(int(at / FrameSamples));
      const size_t n = std::min<size_t>(FrameSamples, music.size() - at);
      mixInto(*mix, music.data() + at, int(n));
      lowestGain = std::min(lowestGain, mix->limiter.gain);
      endMixFrame(*mix);
    }
    return music;
  }
  std::unique_ptr<SoundMix> mix = std::make_unique<SoundMix>();
  std::vector<Pcm> sounds;  // kept alive: the mix reads them in place
  std::vector<int> handles;
  float lowestGain = 1.0f;
};

TEST_F(LoudestMix, EverySoundAtOnceOverTheLoudestMusicStaysUnderFullScale) {
  // The loudest three seconds of any tune.
  const size_t length = 3 * 44100 * 2;
  Pcm loudest;
  double loudestDb = -200;
  for (const char* name : battleTunes) {
    const Pcm tune = decode(std::string(GAME_DIR) + "/BGM/" + name + ".mp3");
    ASSERT_GT(tune.size(), length) << name << ": " << Mix_GetError();
    double db = 0;
    const size_t at = loudestStretch(tune, length, &db);
    if (db > loudestDb) {
      loudestDb = db;
      loudest.assign(tune.begin() + long(at), tune.begin() + long(at + length));
    }
  }
  mix->musicGain = mixMusicGain(255, 100);  // the music as loud as the game can set it
  mix->effectsGain = mixEffectsGain(100);
  // Every effect, each started eight times a frame (a chain of blasts, a
  // fast-forwarded frame) in three frames running: all three plays of each.
  const Pcm out = play(loudest, [&](int frame) {
    for (int h : handles) {
      for (int i = 0; frame < 3 && i < 8; ++i) startMixSound(*mix, h, false);
    }
  });
  int peak = 0, fullScale = 0;
  for (int16_t v : out) {
    peak = std::max(peak, std::abs(int(v)));
    fullScale += v == 32767 || v == -32768 ? 1 : 0;
  }
  EXPECT_EQ(fullScale, 0);
  EXPECT_LE(peak, int(LimiterCeiling * 32768.0f) + 1);
  // The pile is a real test of the limiter, not a sum that fits anyway.
  EXPECT_LT(lowestGain, 0.5f);
}

// The battle music against a bomb, both through the chain at the player's
// full levels: a blast's loudest quarter second stands 9 to 13 dB over the
// music, as the sounds and tunes were made to sit.
TEST_F(LoudestMix, TheBattleMusicSitsNineToThirteenDecibelsUnderABlast) {
  headlessReset(1);
  music = MusicState{};
  updateMusic();
  const std::vector<Recorded> volumes = headlessCalls(Call::MusicVolume);
  ASSERT_FALSE(volumes.empty());
  mix->musicGain = mixMusicGain(volumes[0].a[0], 100);
  mix->effectsGain = mixEffectsGain(100);

  const int bomb = handles[4];
  const Pcm blast = play(Pcm(2 * 44100 * 2, 0), [&](int frame) {
    if (frame == 0) startMixSound(*mix, bomb, false);
  });
  const double blastDb = loudestRmsDb(blast, 44100 / 20 * 2);
  for (const char* name : battleTunes) {
    const Pcm tune = decode(std::string(GAME_DIR) + "/BGM/" + name + ".mp3");
    // twenty seconds from the middle of the tune
    const size_t length = 20 * 44100 * 2, from = (tune.size() / 2 - length / 2) & ~size_t(1);
    ASSERT_GT(tune.size(), from + length) << name;
    const Pcm heard = play(Pcm(tune.begin() + long(from), tune.begin() + long(from + length)), [](int) {});
    const double musicDb = loudestRmsDb(heard, heard.size());
    EXPECT_GE(blastDb - musicDb, 9.0) << name << " is too loud against the blasts";
    EXPECT_LE(blastDb - musicDb, 13.0) << name << " is lost under the blasts";
  }
  EXPECT_EQ(lowestGain, 1.0f) << "the limiter had to act on a single blast or the music";
}

}  // namespace
