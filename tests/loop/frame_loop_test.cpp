// The frame loop: its 60-steps-a-second schedule under load and after a
// stall, and Escape in a battle (pause first, quit on a second press).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "loop/frame_pacer.h"
#include "loop/frame_loop.h"
#include "replay/replay.h"
#include "arena/stage.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

struct ScheduleRun {
  int steps = 0;
  int shown = 0;
  int mostUnshown = 0;  // the most steps run unshown before one shown frame
};

// Plays the schedule on the virtual clock for `totalMs`: a shown frame takes
// `shownCostMs(now)`, a step run unshown 1 ms (it draws nothing).
// The clock starts at `startMs`; `shownCostMs` is told the time since then.
ScheduleRun runSchedule(int totalMs, const std::function<int(int)>& shownCostMs, int64_t startMs = 0) {
  headlessReset(1);
  headless.clockUs = startMs * 1000;
  FramePacer pacer;
  startPacing(pacer, clockMs());
  ScheduleRun run;
  while (clockMs() - startMs < totalMs) {
    const int steps = stepsDue(pacer, clockMs());
    run.mostUnshown = std::max(run.mostUnshown, steps - 1);
    for (int i = 0; i < steps; ++i) {
      headlessAdvanceClock(i == steps - 1 ? shownCostMs((int)(clockMs() - startMs)) : 1);
      pacer.done += 1;
    }
    run.steps += steps;
    run.shown += 1;
    waitForNextStep(pacer);
  }
  return run;
}

// Ten seconds are 600 steps however slow the frames, as long as the steps
// alone keep up; a stall of five seconds loses its time instead of racing
// through 300 steps.
TEST(FramePacing, TenSecondsAreSixHundredStepsUnderLoadButNotAfterAStall) {
  struct Case {
    const char* name;
    std::function<int(int)> cost;
    int fewest, most;
  } cases[] = {
      {"steady", [](int) { return 5; }, 599, 601},
      {"two slow seconds", [](int now) { return now > 2000 && now < 4000 ? 30 : 5; }, 599, 601},
      // Under lasting load the loop runs up to two steps late before it
      // catches up unshown.
      {"45 frames a second", [](int) { return 22; }, 597, 601},
      {"a frame now and then of 60 ms", [](int now) { return now % 700 < 20 ? 60 : 4; }, 599, 601},
      {"a five-second stall", [](int now) { return now > 3000 && now < 3020 ? 5000 : 5; }, 299, 303},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScheduleRun run = runSchedule(10000, c.cost);
    EXPECT_GE(run.steps, c.fewest);
    EXPECT_LE(run.steps, c.most);
    EXPECT_LE(run.mostUnshown, MaxUnshownSteps);
  }
}

// After 24.8 days of uptime the milliseconds pass 2^31: the schedule keeps
// its pace there, and at 2^32, as it does from a fresh start.
TEST(FramePacing, TheScheduleKeepsItsPaceWhereAThirtyTwoBitClockWouldWrap) {
  const auto cost = [](int now) { return now % 700 < 20 ? 40 : 5; };
  const ScheduleRun fresh = runSchedule(4000, cost);
  for (const int64_t start : {(int64_t{1} << 31) - 2000, (int64_t{1} << 32) - 2000}) {
    SCOPED_TRACE(start);
    const ScheduleRun run = runSchedule(4000, cost, start);
    EXPECT_EQ(run.steps, fresh.steps);
    EXPECT_EQ(run.shown, fresh.shown);
  }
}

TEST(FramePacing, OnTimeEveryStepIsShownAndLateOnesShortenTheWait) {
  EXPECT_EQ(runSchedule(5000, [](int) { return 3; }).shown, 300);
  // Frames of 20 ms stay within the tolerated lateness for a while before a
  // catch-up: most frames are shown, and the clock keeps its pace.
  const ScheduleRun run = runSchedule(5000, [](int) { return 20; });
  EXPECT_GE(run.steps, 299);
  EXPECT_LE(run.steps, 301);
  EXPECT_GT(run.shown, 200);
}

class FrameLoop : public ::testing::Test {
 protected:
  fs::path tape = fs::temp_directory_path() / ("quentariso-loop-" + std::to_string(getpid()) + ".replay");

  void SetUp() override {
    headlessReset(99, GAME_DIR);
    resetMatch();
    startFromSeeds(ReplayHeader{});
  }
  void TearDown() override {
    headless.script = nullptr;
    fs::remove(tape);
    fs::remove(tape.string() + ".part");
  }

  // A standard battle in play: key set 1 against three computer fighters.
  static void battle() {
    enterScene(SceneStandard);
    const int sourceList[4] = {SourceKeys1, SourceComputer, SourceComputer, SourceComputer};
    for (int slot = 0; slot < 4; ++slot) {
      playerSetup.source[slot] = sourceList[slot];
      placeAtStartCorner(*createFighter(images.zindrop_siro, slot));
    }
    pictures.stageTiles = images.stagepanel;
    loadStageLayout(openLayout);
    matchSeconds = 180;
    timeLeft = 100.0f;
    phase = PhasePlay;
    phaseTimer = 0;
  }

  static int questionsDrawn() {
    int n = 0;
    for (const Recorded& r : headlessCalls(Call::Text)) n += r.text == "ESC AGAIN TO QUIT";
    return n;
  }

  static bool escapeIn(const InputFrame& input) { return (input.keys[0] >> Key::Escape & 1u) != 0; }
  static bool enterIn(const InputFrame& input) { return (input.keys[0] >> Key::Enter & 1u) != 0; }
};

// The game's own loop with slow frames: the recording (one line a step)
// holds as many steps as the virtual time allows, fewer pictures were shown.
TEST_F(FrameLoop, SlowFramesStillPlaySixtyStepsASecond) {
  ASSERT_TRUE(startRecording(tape.string(), ReplayHeader{}));
  headless.script = [](int frame) {
    if (frame >= 20 && frame < 80) headlessAdvanceClock(30);
    if (clockMs() >= 3000) headless.closeWindow = true;
  };
  EXPECT_EQ(playUntilQuit(), 0);
  ReplayTape played;
  ASSERT_EQ(loadReplay(tape.string(), played), "");
  EXPECT_GE(played.frames, 179);
  EXPECT_LE(played.frames, 181);
  EXPECT_LT((int)headlessCalls(Call::Present).size(), played.frames - 20);
}

// Escape in a battle pauses and asks; a second press within two seconds
// quits, a later one only asks again. The recording holds the pause key
// where the game paused and the Escape where it quit, so it plays back to
// the same end.
TEST_F(FrameLoop, EscapeInABattlePausesThenQuitsOnASecondPress) {
  struct Case {
    int first, second, third;  // frames at which Escape goes down (for 3 frames)
    int endsAt;                // the frame whose Escape ends the game
  } cases[] = {{5, 60, -1, 60}, {5, 200, 230, 230}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    SetUp();
    battle();
    ASSERT_TRUE(startRecording(tape.string(), ReplayHeader{}));
    int pausedAt = -1, lastFrame = -1;
    headless.script = [&](int frame) {
      lastFrame = frame;
      if (pausedAt < 0 && pauseState != 0) pausedAt = frame;
      bool down = false;
      for (int at : {c.first, c.second, c.third}) down = down || (at >= 0 && frame >= at && frame < at + 3);
      headless.keys[Key::Escape] = down;
      if (frame == 400) headless.closeWindow = true;
    };
    EXPECT_EQ(playUntilQuit(), 0);
    EXPECT_EQ(lastFrame, c.endsAt);
    EXPECT_EQ(pausedAt, c.first + 1);
    EXPECT_GT(questionsDrawn(), 0);
    ReplayTape played;
    ASSERT_EQ(loadReplay(tape.string(), played), "");
    ASSERT_FALSE(played.runs.empty());
    EXPECT_TRUE(escapeIn(played.runs.back().input));
    bool earlierEscape = false, pauseKey = false;
    for (size_t i = 0; i + 1 < played.runs.size(); ++i) {
      earlierEscape = earlierEscape || escapeIn(played.runs[i].input);
      pauseKey = pauseKey || enterIn(played.runs[i].input);
    }
    EXPECT_FALSE(earlierEscape);
    EXPECT_TRUE(pauseKey);
    // The same start again, played from the recording: the same match.
    headless.script = nullptr;
    SetUp();
    battle();
    const TapePlayed again = playTape(played, true);
    EXPECT_FALSE(again.left);
    EXPECT_EQ(again.frames, played.frames);
    EXPECT_EQ(again.digest, played.digest);
  }
}

// Escape on the help page closes it, back to the waiting title, instead of
// ending the game; the recording holds the help key there, so a later
// Escape on the title still ends the game and the recording plays back to it.
TEST_F(FrameLoop, EscapeOnTheHelpPageGoesBackToTheTitle) {
  enterScene(SceneTitle);
  phase = TitleShow;
  phaseTimer = 0;
  timeLeft = 0;
  ASSERT_TRUE(startRecording(tape.string(), ReplayHeader{}));
  int lastFrame = -1, helpFrames = 0, titleAfterHelp = -1;
  headless.script = [&](int frame) {
    lastFrame = frame;
    if (phase == TitleHelp) ++helpFrames;
    if (helpFrames > 0 && phase == TitleShow && titleAfterHelp < 0) titleAfterHelp = frame;
    headless.keys[Key::H] = frame >= 10 && frame < 14;
    headless.keys[Key::Escape] = (frame >= 40 && frame < 44) || (frame >= 90 && frame < 93);
    if (frame == 200) headless.closeWindow = true;
  };
  EXPECT_EQ(playUntilQuit(), 0);
  EXPECT_GT(helpFrames, 20);
  EXPECT_GE(titleAfterHelp, 44);
  EXPECT_LT(titleAfterHelp, 60);
  EXPECT_EQ(lastFrame, 90);  // the second Escape, on the title, ends the game
  ReplayTape played;
  ASSERT_EQ(loadReplay(tape.string(), played), "");
  ASSERT_FALSE(played.runs.empty());
  EXPECT_TRUE(escapeIn(played.runs.back().input));
  for (size_t i = 0; i + 1 < played.runs.size(); ++i) EXPECT_FALSE(escapeIn(played.runs[i].input)) << i;
}

}  // namespace
