// The title's tune through the window backend's whole sound path, heard by
// SDL's disk driver (the device's output written to a file, in real time):
// the tune is music to the player, so the music's level and the mute rule
// it, and the effects' level does not. The same check on the real game,
// by ear's stand-in (sox), after the title's tune has started:
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/t.raw build/quentariso
//   sox -t raw -r 44100 -e signed -b 16 -c 2 /tmp/t.raw -n stat
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

struct LevelCase {
  const char* name;
  int music, effects;  // the player's levels; a mute is 0 and 0
  bool heard;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

// The loudest sample of the device's output.
int peakOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int peak = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t v = 0;
    std::memcpy(&v, bytes.data() + i, 2);
    peak = std::max(peak, std::abs(int(v)));
  }
  return peak;
}

class TuneLevel : public ::testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "quentariso-tune-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    out = fs::path(folder) / "out.raw";
    setGameRoot(GAME_DIR);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ASSERT_EQ(platformInit(), 0) << platformError();
  }
  void TearDown() override {
    platformShutdown();
    unsetenv("SDL_DISKAUDIOFILE");
    fs::remove_all(out.parent_path());
  }
  fs::path out;
};

TEST_P(TuneLevel, TheMusicLevelRulesTheTitlesTune) {
  const LevelCase c = GetParam();
  setSoundLevels(c.music, c.effects);
  const int tune = loadSound("DATA\\wav\\title.wav", 1);
  ASSERT_GT(tune, 0);
  playSound(tune, PlayTune);
  for (int i = 0; i < 40; ++i) {  // 0.4 s of the device at work
    processMessages();
    usleep(10000);
  }
  platformShutdown();  // the file is whole once the device has closed
  const int peak = peakOf(out);
  ASSERT_GT(fs::file_size(out), 44100u) << "the disk driver wrote too little to judge";
  if (c.heard) {
    EXPECT_GT(peak, 3000) << "the tune is not heard at music " << c.music << " %";
    EXPECT_LT(peak, 32767) << "the tune is clipped";
  } else {
    EXPECT_EQ(peak, 0) << "the tune is heard at music " << c.music << " %";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, TuneLevel,
                         ::testing::Values(LevelCase{"music_off_effects_full", 0, 100, false},
                                           LevelCase{"muted", 0, 0, false},
                                           LevelCase{"music_full_effects_off", 100, 0, true}),
                         [](const ::testing::TestParamInfo<LevelCase>& c) {
                           return std::string(c.param.name);
                         });

}  // namespace
