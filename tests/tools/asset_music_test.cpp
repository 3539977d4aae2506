// The generated battle tunes load in SDL_mixer and last between one and two
// minutes each.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const char* const tunes[] = {"030_Yaiba",   "054_Saiyu",   "080_kiseki", "088_Tao",
                             "119_Samurai", "121_Akatuki", "122_Seppa",  "127_Kojo"};

class AssetMusic : public ::testing::Test {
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

TEST_F(AssetMusic, EveryTuneLoadsAndLastsOneToTwoMinutes) {
  for (const char* name : tunes) {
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

}  // namespace
