/*
 * Runs the game from start to exit on the headless platform and checks what it returns, prints and
 * draws. A script called with each frame's number stands in for the player by setting keys or
 * closing the window; afterwards the tests read the recorded calls, pixels and captured output.
 * Smaller tests call the fade veil, the pad bindings, the frame pacing and the asset loaders
 * directly. The platform and match state are global, so the fixtures reset what they use before
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <vector>

#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "app/game.h"
#include "loop/frame_loop.h"
#include "replay/replay.h"
#include "core/draw.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset(7);
    resetMatch();
  }
  // A Title sheet whose veil cell is solid black and everything else white.
  void fakeTitleSheet() {
    std::vector<uint32_t> px(608 * 32, 0xFFFFFFFFu);
    // The sheet is a row of 19 cells of 32 pixels, and x 576 to 607 is the last of them.
    for (int y = 0; y < 32; ++y)
      for (int x = 576; x < 608; ++x) px[(size_t)(y * 608 + x)] = 0xFF000000u;
    images.Title = headlessImage(608, 32, px);
  }
  void fillScreen(uint32_t rgb) {
    int img = headlessImage(1, 1, {0xFF000000u | rgb});
    drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 0, 0, 1, 1, img, false);
  }
};

// Strength runs from 0 to 255 and the draws build on one another, so -4 must leave the colour
// whole for the next step. At 128 each channel keeps 127/255, rounded down: 0x80 becomes 63
// (0x3F), 0xC0 becomes 95 (0x5F) and 0xFF becomes 127 (0x7F).
TEST_F(Frame, FadeVeilClampsItsStrength) {
  fakeTitleSheet();
  fillScreen(0x80C0FF);
  drawFadeVeil(-4);
  EXPECT_EQ(headlessPixel(400, 240), 0x80C0FFu);
  drawFadeVeil(128);
  EXPECT_EQ(headlessPixel(0, 0), 0x3F5F7Fu);
  drawFadeVeil(300);
  EXPECT_EQ(headlessPixel(0, 0), 0u);
  EXPECT_EQ(headlessPixel(799, 479), 0u);
  auto blends = headlessCalls(Call::Blend);
  ASSERT_FALSE(blends.empty());
  EXPECT_EQ(blends.back().a[0], 0);  // the veil leaves no blending behind
}

// A replay shown in the window that the player leaves is no different match:
// it says where it was left and ends well; one that runs to its end is
// judged as ever.
TEST_F(Frame, AReplayThePlayerLeavesSaysWhereAndEndsWell) {
  ReplayTape tape;
  tape.runs = {ReplayRun{300, {}, 0}};
  tape.frames = 300;
  tape.digest = 1;  // not the match's: played to its end it would differ
  GameOptions options;
  options.replay = &tape;
  headless.script = [](int frame) {
    if (frame == 40) headless.keys[Key::Escape] = true;
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(runGame(options), 0);
  const std::string left = testing::internal::GetCapturedStdout();
  // The searched text stops after the 4, so frame 40 and frame 41 both satisfy it.
  EXPECT_NE(left.find("replay: the player left at frame 4"), std::string::npos) << left;
  EXPECT_NE(left.find(" of 300\n"), std::string::npos) << left;
  // The script and the held key outlive the first run; either would make the player leave the
  // second one too, and the tape would not be judged.
  headless.script = nullptr;
  headless.keys[Key::Escape] = false;
  testing::internal::CaptureStdout();
  EXPECT_EQ(runGame(options), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("a different match"), std::string::npos);
}

TEST_F(Frame, EscapeHeldAtTheFirstFrameEndsWithoutDrawing) {
  headless.script = [](int frame) {
    if (frame == 0) headless.keys[Key::Escape] = true;
  };
  EXPECT_EQ(runGame(), 0);
  EXPECT_TRUE(headlessCalls(Call::Rect).empty());
  EXPECT_TRUE(headlessCalls(Call::Present).empty());
}

TEST_F(Frame, ClosingTheWindowEndsTheGame) {
  headless.script = [](int frame) {
    if (frame == 5) headless.closeWindow = true;
  };
  EXPECT_EQ(runGame(), 0);
  // The script closes the window before frame 5 is shown, so only frames 0 to 4 are presented.
  EXPECT_EQ(headlessCalls(Call::Present).size(), 5u);
}

TEST_F(Frame, EnterNeverEndsTheGameButSetsThePauseBit) {
  int pauseSeen = 0;
  headless.script = [&](int frame) {
    headless.keys[Key::Enter] = frame < 30;
    // The key is set before the pad is read, so frame 0 counts as well; Enter must already be
    // bound when the script first runs.
    if (frame < 30 && (padState(PadKeyboardAndPad1) & PadPause)) ++pauseSeen;
    if (frame == 40) headless.closeWindow = true;
  };
  EXPECT_EQ(runGame(), 0);
  EXPECT_EQ(headlessCalls(Call::Present).size(), 40u);
  EXPECT_EQ(pauseSeen, 30);
}

TEST_F(Frame, EscapeNoLongerSetsThePauseBitOnceEnterIsBound) {
  headless.keys[Key::Escape] = true;
  EXPECT_EQ(padState(PadKeyboardAndPad1) & PadPause, PadPause);
  // Binding replaces the old key of this bit: Escape is still held below and no longer counts.
  bindPadKeys(1, PadPause, Key::Enter, -1, -1, -1);
  EXPECT_EQ(padState(PadKeyboardAndPad1) & PadPause, 0);
  headless.keys[Key::Enter] = true;
  EXPECT_EQ(padState(PadKeyboardAndPad1) & PadPause, PadPause);
}

// The title's prompt names Z and Enter: both must lead on to the setup menu
// in the running game, while a key that sets no pad bit does not.
TEST_F(Frame, TheKeysThePromptNamesLeaveTheTitle) {
  const struct {
    int key;
    bool leaves;
  } cases[] = {{Key::Z, true}, {Key::Enter, true}, {Key::V, false}};
  for (const auto& c : cases) {
    // The case before leaves its key held and the window asked to close, so each one needs a fresh
    // platform.
    headlessReset(7);
    resetMatch();
    enterScene(0);
    phase = 0;
    bool reachedMenu = false;
    headless.script = [&](int frame) {
      headless.keys[c.key] = true;
      if (scene == SceneMenu) reachedMenu = true;
      if (frame == 1500) headless.closeWindow = true;
    };
    EXPECT_EQ(runGame(), 0);
    EXPECT_EQ(reachedMenu, c.leaves) << "key " << c.key;
  }
}

TEST_F(Frame, AFailedStartReturnsMinusOneAndSaysWhy) {
  headless.failInit = true;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(runGame(), -1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot start"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_TRUE(headless.log.empty());
}

// Work of 16 ms or less is stretched until the next frame starts 17 or 18 ms after the last; work
// of 17 ms or more gets no wait, so 30 stays 30.
TEST_F(Frame, PacingWaitsOutShortFramesOnly) {
  struct Case {
    int workMs, nextStartAtLeast, nextStartAtMost;
  } cases[] = {{3, 17, 18}, {16, 17, 18}, {17, 17, 17}, {30, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workMs);
    headlessReset(1);
    const int64_t start = clockMs();
    headlessAdvanceClock(c.workMs);
    paceFrame(start);
    EXPECT_GE(clockMs() - start, c.nextStartAtLeast);
    EXPECT_LE(clockMs() - start, c.nextStartAtMost);
  }
}

class Assets : public ::testing::Test {
 protected:
  // One folder per process: ctest runs the tests of this suite side by side.
  fs::path dir = fs::temp_directory_path() / ("quentariso-assets-" + std::to_string(getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir / "DATA" / "wav");
    headlessReset(3, dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Assets, MissingFilesGiveMinusOneAndLoadingGoesOn) {
  loadImageBank();
  loadSoundBank();
  EXPECT_EQ(images.zindrop_siro, -1);
  EXPECT_EQ(images.logo, -1);
  EXPECT_EQ(sounds.ok, -1);
  EXPECT_EQ(sounds.itemset, -1);
  drawRect(0, 0, 0, 0, 32, 32, images.bomb, true);  // draws nothing, no crash
  playEffect(sounds.ok);
}

TEST_F(Assets, CorruptFilesGiveMinusOne) {
  std::ofstream(dir / "DATA" / "bomb.png") << "not a picture at all";
  std::ofstream(dir / "DATA" / "wav" / "ok.wav") << "RIFF....WAVEjunk";
  EXPECT_EQ(loadImage("DATA\\bomb.png", {512, 512}), -1);
  EXPECT_EQ(loadSound("DATA\\wav\\ok.wav", 3), -1);
}

TEST_F(Assets, RealAssetsLoadInTheirOrder) {
  // Resetting again swaps the empty folder for the built assets and starts the handles from 1. The
  // numbers expected below follow the order of loading, not the order of the fields in the bank.
  headlessReset(3, GAME_DIR);
  loadImageBank();
  loadSoundBank();
  // Handles are handed out in loading order.
  EXPECT_EQ(images.zindrop_siro, 1);
  EXPECT_EQ(images.itempanel, 5);
  EXPECT_EQ(images.stagepanel, 9);
  EXPECT_EQ(images.logo, 20);
  EXPECT_EQ(images.gage, 15);
  EXPECT_GT(sounds.ok, 0);
  EXPECT_GT(sounds.itemset, 0);
}

}  // namespace
