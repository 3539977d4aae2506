// The generated battle tunes load in SDL_mixer, last between one and two
// minutes each, and, played as the game plays them, sit under the blasts
// and near the menu jingle.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "music/music.h"
#include "platform/headless.h"
#include "platform/music_volume.h"
#include "tools/decoded_audio.h"

namespace {

double rmsDb(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += double(v) * v;
  return decibels(sum / double(std::max<size_t>(1, s.size())));
}

// RMS over the loudest 50 ms: how loud a short blast strikes.
double loudest50msDb(const std::vector<int16_t>& s) { return loudestRmsDb(s, 44100 / 20 * 2); }

class AssetMusic : public MixerTest {};

TEST_F(AssetMusic, EveryTuneLoadsAndLastsOneToTwoMinutes) {
  for (const char* name : battleTunes) {
    const std::string path = std::string(GAME_DIR) + "/BGM/" + name + ".mp3";
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    ASSERT_NE(m, nullptr) << name << ": " << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(m), MUS_MP3) << name;
    const double seconds = Mix_MusicDuration(m);
    EXPECT_GE(seconds, 60.0) << name;
    EXPECT_LE(seconds, 120.0) << name;
    Mix_FreeMusic(m);
  }
}

// Each tune as the battle plays it (the game's music volume through the
// platform's curve) against the bomb's crack and the menu jingle. Music
// 20 dB under the blasts is lost below them; music as loud as the blasts
// covers them; and a match should not start much quieter than the menu.
TEST_F(AssetMusic, BattleMusicSitsUnderTheBlastsAndNearTheJingle) {
  headlessReset(1);
  music = MusicState{};
  updateMusic();
  const std::vector<Recorded> volumes = headlessCalls(Call::MusicVolume);
  ASSERT_FALSE(volumes.empty());
  const double gain = 20.0 * std::log10(mixerMusicVolume(volumes[0].a[0]) / double(MIX_MAX_VOLUME));
  const std::string dir = std::string(GAME_DIR);
  const std::vector<int16_t> bomb = decode(dir + "/DATA/wav/bomb.wav"), title = decode(dir + "/DATA/wav/title.wav");
  ASSERT_FALSE(bomb.empty());
  ASSERT_FALSE(title.empty());
  const double crack = loudest50msDb(bomb), jingle = rmsDb(title);
  double quietest = 0, loudest = -200;
  for (const char* name : battleTunes) {
    const std::vector<int16_t> tune = decode(dir + "/BGM/" + name + ".mp3");
    ASSERT_FALSE(tune.empty()) << name << ": " << Mix_GetError();
    const double level = rmsDb(tune);
    const double heard = level + gain;
    EXPECT_GE(crack - heard, 8.0) << name << " is too loud against the blasts";
    EXPECT_LE(crack - heard, 13.0) << name << " is lost below the blasts";
    EXPECT_NEAR(heard, jingle, 6.0) << name << " against the menu jingle";
    quietest = std::min(quietest, level);
    loudest = std::max(loudest, level);
  }
  EXPECT_LT(loudest - quietest, 1.0) << "the tunes are mastered to one loudness";
}

}  // namespace
