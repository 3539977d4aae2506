// The window backend's long sounds (the title's loop): let go once they have
// rested, never while a play of them is on, and back whole when started
// again; a short sound is always kept. The game's own sound files, SDL's
// dummy audio driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

class LongSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    setGameRoot(GAME_DIR);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(platformInit(), 0) << platformError();
    title = loadSound("DATA\\wav\\title.wav", 3);
    blast = loadSound("DATA\\wav\\bomb.wav", 3);
    ASSERT_GT(title, 0);
    ASSERT_GT(blast, 0);
  }
  void TearDown() override { platformShutdown(); }
  static Uint64 rested() { return SDL_GetTicks64() + LongSoundRestMs + 1; }
  int title = -1;
  int blast = -1;
};

TEST_F(LongSounds, OnlyALongSoundAtRestIsLetGo) {
  releaseRestingSounds(SDL_GetTicks64() + LongSoundRestMs / 2);
  EXPECT_TRUE(soundSamplesHeld(title));  // not rested long enough yet
  releaseRestingSounds(rested());
  EXPECT_FALSE(soundSamplesHeld(title));
  EXPECT_TRUE(soundSamplesHeld(blast));
}

TEST_F(LongSounds, ComesBackWhenStartedAndStaysWhilePlaying) {
  releaseRestingSounds(rested());
  ASSERT_FALSE(soundSamplesHeld(title));
  playSound(title, PlayTune);
  EXPECT_TRUE(soundSamplesHeld(title));
  releaseRestingSounds(rested());
  EXPECT_TRUE(soundSamplesHeld(title));  // its loop is still on
  stopSound(title);
  releaseRestingSounds(rested());
  EXPECT_FALSE(soundSamplesHeld(title));
}

}  // namespace
