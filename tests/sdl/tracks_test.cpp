// The window backend's music with the real mixer and decoder behind it (SDL's
// dummy audio driver plays it in real time, into nothing): a whole track
// plays and says nothing; a track with noise inside its frames is refused
// with the game's one line on stderr, and the decoder never gets to speak.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/mp3_frames.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> builtTrack() {
  std::ifstream in(std::string(GAME_DIR) + "/BGM/030_Yaiba.mp3", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TrackCase {
  const char* name;
  bool noise;
};

class SdlTracks : public ::testing::TestWithParam<TrackCase> {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "quentariso-tracks-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    root = folder;
    fs::create_directories(root / "BGM");
    std::vector<uint8_t> track = builtTrack();
    ASSERT_FALSE(track.empty());
    if (GetParam().noise) track = noiseInFrames(track, 3);
    std::ofstream(root / "BGM/track.mp3", std::ios::binary)
        .write((const char*)track.data(), (std::streamsize)track.size());
    setGameRoot(root.string());
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(platformInit(), 0) << platformError();
  }
  void TearDown() override {
    platformShutdown();
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_P(SdlTracks, OnlyTheGamesOwnLineReachesStderr) {
  testing::internal::CaptureStderr();
  playMusic("BGM\\track.mp3");
  const bool playing = musicPlaying();
  for (int i = 0; i < 50; ++i) {  // half a second of the mixer at work
    processMessages();
    SDL_Delay(10);
  }
  playMusic("BGM\\track.mp3");  // tried again: reported once
  stopMusic();
  const std::string said = testing::internal::GetCapturedStderr();
  if (GetParam().noise) {
    EXPECT_FALSE(playing);
    EXPECT_EQ(said, "quentariso: cannot load " + (root / "BGM/track.mp3").string() +
                        ": frames that do not decode\n");
  } else {
    EXPECT_TRUE(playing);
    EXPECT_EQ(said, "");
  }
}

INSTANTIATE_TEST_SUITE_P(WholeAndNoise, SdlTracks,
                         ::testing::Values(TrackCase{"whole", false}, TrackCase{"noise", true}),
                         [](const ::testing::TestParamInfo<TrackCase>& c) {
                           return std::string(c.param.name);
                         });

}  // namespace
