// The music volume curve: the game's 0..255 read as a share of full power.
#include "platform/music_volume.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct VolumeCase {
  int game;
  int mixer;
};

TEST(MusicVolume, GameVolumesBecomeMixerVolumes) {
  const VolumeCase cases[] = {
      {0, 0},   {1, 8},     {32, 45},    {64, 64},  {128, 91},
      {200, 113}, {254, 128}, {255, 128}, {-5, 0},  {256, 128}, {100000, 128},
  };
  for (const VolumeCase& c : cases) EXPECT_EQ(mixerMusicVolume(c.game), c.mixer) << "game volume " << c.game;
}

// Half the volume is 3 dB quieter anywhere on the scale (a straight
// proportion would take 6 dB), and a higher volume is never quieter.
TEST(MusicVolume, HalvingTheVolumeTakesThreeDecibels) {
  for (int v = 16; v <= 255; ++v) {
    const double drop = 20.0 * std::log10(double(mixerMusicVolume(v)) / double(mixerMusicVolume(v / 2)));
    EXPECT_NEAR(drop, 3.0, 0.6) << "game volume " << v;
  }
  for (int v = 1; v <= 255; ++v) EXPECT_GE(mixerMusicVolume(v), mixerMusicVolume(v - 1)) << "game volume " << v;
}

}  // namespace
