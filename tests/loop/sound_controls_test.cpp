// The player's sound keys: what each press does to the levels the platform
// is given, what shows and for how long, and that a replay's input is never
// taken for the player's keys.
#include "loop/sound_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "loop/frame_loop.h"
#include "replay/replay.h"
#include "core/match_state.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

class SoundKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset(3);
    resetSoundControls();
  }
  void TearDown() override {
    for (bool& k : headless.keys) k = false;
    resetSoundControls();
  }
  // Each key held for two frames, then let go for one.
  static void pressAll(const std::vector<int>& keys) {
    for (int key : keys) {
      headless.keys[key] = true;
      runSoundControls();
      runSoundControls();
      headless.keys[key] = false;
      runSoundControls();
    }
  }
};

TEST_F(SoundKeys, EachPressStepsOneLevelAndSaysSo) {
  const struct {
    std::vector<int> keys;
    int music, effects;
    bool muted;
    const char* notice;
  } cases[] = {
      {{Key::F5}, 90, 100, false, "MUSIC 90%"},
      {{Key::F6}, 100, 100, false, "MUSIC 100%"},  // already at the top
      {{Key::F5, Key::F5, Key::F5, Key::F6}, 80, 100, false, "MUSIC 80%"},
      {std::vector<int>(11, Key::F5), 0, 100, false, "MUSIC 0%"},  // and no lower
      {{Key::F7, Key::F7, Key::F7}, 100, 70, false, "EFFECTS 70%"},
      {{Key::F7, Key::F8}, 100, 100, false, "EFFECTS 100%"},
      {{Key::M}, 100, 100, true, "SOUND OFF"},
      {{Key::M, Key::M}, 100, 100, false, "SOUND ON"},
      {{Key::F5, Key::M, Key::F7}, 90, 90, false, "EFFECTS 90%"},  // a level unmutes
  };
  for (const auto& c : cases) {
    resetSoundControls();
    pressAll(c.keys);
    const std::string what = c.notice;
    EXPECT_EQ(soundChoice.music, c.music) << what;
    EXPECT_EQ(soundChoice.effects, c.effects) << what;
    EXPECT_EQ(soundChoice.muted, c.muted) << what;
    EXPECT_EQ(headless.musicLevel, c.muted ? 0 : c.music) << what;
    EXPECT_EQ(headless.effectsLevel, c.muted ? 0 : c.effects) << what;
    EXPECT_STREQ(soundNotice(), c.notice);
  }
}

TEST_F(SoundKeys, AKeyHeldDownIsOnePress) {
  headless.keys[Key::F7] = true;
  for (int i = 0; i < 120; ++i) runSoundControls();
  EXPECT_EQ(soundChoice.effects, 90);
  headless.keys[Key::F7] = false;
  runSoundControls();
  headless.keys[Key::F7] = true;
  runSoundControls();
  EXPECT_EQ(soundChoice.effects, 80);
}

// The notice is laid over the picture for a second and a half, white at the
// bottom left, and is none of the drawing a recording keeps.
TEST_F(SoundKeys, TheNoticeShowsForASecondAndAHalfThenGoes) {
  headless.keys[Key::M] = true;
  int shown = 0, lit = 0;
  for (int frame = 0; frame < SoundNoticeFrames + 30; ++frame) {
    clearScreen();
    headless.log.clear();
    runSoundControls();
    EXPECT_TRUE(headlessCalls(Call::Text).empty()) << frame;
    if (soundNotice()[0] == '\0') continue;
    ++shown;
    EXPECT_STREQ(soundNotice(), "SOUND OFF") << frame;
    int white = 0;
    for (int y = ScreenHeight - 24; y < ScreenHeight - 4; ++y) {
      for (int x = 8; x < 120; ++x) white += headlessPixel(x, y) == 0xFFFFFFu ? 1 : 0;
    }
    lit += white > 20 ? 1 : 0;
  }
  EXPECT_EQ(shown, SoundNoticeFrames);
  EXPECT_EQ(lit, shown);
}

// The keys pressed while a kept match plays again: the sound changes, the
// match does not. The replay's own input holds the same keys, which do not
// count as the player's.
TEST_F(SoundKeys, AReplayPlaysTheSameMatchWhateverIsPressed) {
  ReplayTape tape;
  ASSERT_EQ(loadReplay(std::string(SOURCE_DIR) + "/tests/replays/standard.replay", tape), "");
  for (ReplayRun& run : tape.runs) {
    for (int key : {Key::F6, Key::F8}) run.input.keys[key >> 5] |= 1u << (key & 31);
  }
  headlessReset(5, GAME_DIR);
  resetMatch();
  const int keys[] = {Key::M, Key::F5, Key::F7, Key::M};
  headless.script = [&](int frame) {
    for (int key : keys) headless.keys[key] = false;
    if (frame % 400 == 200 && frame / 400 < 4) headless.keys[keys[frame / 400]] = true;
  };
  GameOptions options;
  options.replay = &tape;
  options.run.unseen = true;
  testing::internal::CaptureStdout();
  const int result = runGame(options);
  const std::string said = testing::internal::GetCapturedStdout();
  headless.script = nullptr;
  EXPECT_EQ(result, 0) << said;
  EXPECT_NE(said.find("the same match"), std::string::npos) << said;
  // muted, unmuted by a level, the two levels down, muted again
  EXPECT_EQ(soundChoice.music, 90);
  EXPECT_EQ(soundChoice.effects, 90);
  EXPECT_TRUE(soundChoice.muted);
  EXPECT_EQ(headless.musicLevel, 0);
}

}  // namespace
