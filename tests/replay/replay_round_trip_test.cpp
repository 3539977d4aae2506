// A match recorded through the frame loop plays back the same, frame for
// frame, in each battle mode; the recordings kept in tests/replays/ still
// play the same match (the game's own binary checks them too, without a
// window). After a deliberate change of the rules, record them anew with
// QUENTARISO_RECORD=1, and window_standard.replay by playing a short
// standard match with `quentariso --record` and Escape.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "core/match_state.h"
#include "core/names.h"
#include "fighters/controls.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "app/session.h"

namespace {

// Escape pauses the battle at EscapeAt and, pressed again, ends the program.
constexpr int PlayFrom = 1300, EscapeAt = 3400, QuitAt = EscapeAt + 10;

// Player 1 on the keyboard and player 2 on joypad 2 wander and lay bombs
// against two computer fighters, then Escape twice ends the program.
std::vector<Hold> wanderingMatch(int mode) {
  std::vector<Hold> holds = {{100, 103, Key::Z}, {230, 233, Key::Z}};
  for (const Hold& h : titleToMatch(600, mode, {SourceKeys1, SourcePad1 + 1, SourceComputer,
                                                 SourceComputer})) {
    holds.push_back(h);
  }
  const int keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Z, Key::X};
  const int padBits[] = {PadUp, PadDown, PadLeft, PadRight, PadButton1, PadButton3};
  uint32_t r = 12345u + (uint32_t)mode;
  for (int f = PlayFrom; f < EscapeAt - 60; f += 15) {
    r = r * 1664525u + 1013904223u;
    const int pick = (int)(r >> 24) % 6;
    const int length = pick >= 4 ? 2 : 8 + (int)(r >> 16) % 30;
    holds.push_back({f, f + length, keys[pick]});
    holds.push_back({f + 5, f + 5 + length, padBits[(pick + (int)(r >> 8)) % 6], 2});
  }
  holds.push_back({EscapeAt, EscapeAt + 1, Key::Escape});
  holds.push_back({QuitAt, QuitAt + 1, Key::Escape});
  return holds;
}

std::string tempReplay(const char* name) { return testing::TempDir() + name; }

std::string keptReplay(const char* name) {
  return std::string(SOURCE_DIR) + "/tests/replays/" + name + ".replay";
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<SessionLine> replayed(const ReplayTape& tape, std::string& said) {
  headlessReset(999, GAME_DIR);  // the replay's own seeds must win over this one
  headlessDrawPixels(false);
  Session s;
  s.options.replay = &tape;
  s.lastFrame = 1 << 30;
  testing::internal::CaptureStdout();
  std::vector<SessionLine> lines = playSession(s);
  said = testing::internal::GetCapturedStdout();
  return lines;
}

struct ModeCase {
  int mode;
  const char* name;
};

class RoundTrip : public testing::TestWithParam<ModeCase> {};

TEST_P(RoundTrip, PlaysBackAsRecorded) {
  const ModeCase c = GetParam();
  const std::string path = tempReplay(c.name);
  headlessReset(5, GAME_DIR);
  headlessDrawPixels(false);
  Session s;
  s.options.run.seeded = true;
  s.options.run.seed = 20 + c.mode;
  s.options.run.recordPath = path.c_str();
  s.holds = wanderingMatch(c.mode);
  s.lastFrame = 1 << 30;
  const std::vector<SessionLine> recorded = playSession(s);

  ReplayTape tape;
  ASSERT_EQ(loadReplay(path, tape), "");
  EXPECT_EQ(tape.frames, QuitAt + 1);
  EXPECT_EQ(tape.header.matchSeed, 20 + c.mode);
  std::string said;
  const std::vector<SessionLine> again = replayed(tape, said);
  EXPECT_NE(said.find("the same match"), std::string::npos) << said;
  ASSERT_EQ(again.size(), recorded.size());
  for (size_t i = 0; i < again.size(); ++i) {
    ASSERT_EQ(again[i].text(), recorded[i].text()) << c.name << " first differs at line " << i + 1;
  }
  if (std::getenv("QUENTARISO_RECORD")) {
    std::ofstream(keptReplay(c.name), std::ios::binary) << fileText(path);
  }
  std::remove(path.c_str());
}

TEST_P(RoundTrip, KeptRecordingStillPlaysTheSameMatch) {
  const ModeCase c = GetParam();
  ReplayTape tape;
  ASSERT_EQ(loadReplay(keptReplay(c.name), tape), "");
  std::string said;
  replayed(tape, said);
  EXPECT_NE(said.find("the same match"), std::string::npos) << said;
}

// The kept recordings are the script's own: they end where it quits, with
// its seeds, so recording them again after a rule change changes only what
// the rule changes.
TEST_P(RoundTrip, KeptRecordingEndsWhereTheScriptQuits) {
  const ModeCase c = GetParam();
  ReplayTape tape;
  ASSERT_EQ(loadReplay(keptReplay(c.name), tape), "");
  EXPECT_EQ(tape.frames, QuitAt + 1) << c.name;
  EXPECT_EQ(tape.header.matchSeed, 20 + c.mode) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Replays, RoundTrip,
                         testing::Values(ModeCase{0, "event"}, ModeCase{1, "standard"},
                                         ModeCase{2, "full_power"}),
                         [](const testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

// A match of four computer fighters to a goal of three, the goal and a
// strength chosen on today's options page and the rounds fast-forwarded,
// recorded until the results screen has shown a while: the recording says
// version 3 and plays back the same, frame for frame, into the same results.
TEST(RoundTripGoal, AMatchToItsGoalPlaysBackAsRecorded) {
  const std::string path = tempReplay("goal");
  headlessReset(5, GAME_DIR);
  headlessDrawPixels(false);
  Session s;
  s.options.run.seeded = true;
  s.options.run.seed = 31;
  s.options.run.recordPath = path.c_str();
  s.holds = {{100, 103, Key::Z}, {230, 233, Key::Z}};
  std::vector<Hold> menu = titleToMatch(600, 1, {SourceComputer, SourceComputer, SourceComputer, SourceComputer});
  menu.pop_back();  // on START: the goal row and a strength first
  int f = menu.back().from + 10;
  auto press = [&](int key) {
    menu.push_back({f, f + 2, key});
    f += 10;
  };
  press(Key::Down);
  for (int i = 0; i < 3; ++i) press(Key::Left);  // endless, 10, 5, 3
  for (int i = 0; i < 7; ++i) press(Key::Up);    // fighter 2's row
  press(Key::Z);                                 // normal to hard
  for (int i = 0; i < 6; ++i) press(Key::Down);
  press(Key::Z);
  for (const Hold& h : menu) s.holds.push_back(h);
  s.holds.push_back({f + 300, 1 << 30, Key::Space});
  int resultsFrom = -1;
  s.everyFrame = [&](int frame) {
    if (resultsFrom < 0 && phase == PhaseResults) resultsFrom = frame;
    if (resultsFrom >= 0 && frame == resultsFrom + 120) headless.closeWindow = true;
  };
  s.lastFrame = 200000;
  const std::vector<SessionLine> recorded = playSession(s);
  ASSERT_GE(resultsFrom, 0) << "the match never reached its goal";
  EXPECT_EQ(tally.goal, 3);
  EXPECT_EQ(playerSetup.strength[1], StrengthHard);

  ReplayTape tape;
  ASSERT_EQ(loadReplay(path, tape), "");
  EXPECT_EQ(tape.header.version, ReplayVersion);
  std::string said;
  const std::vector<SessionLine> again = replayed(tape, said);
  EXPECT_NE(said.find("the same match"), std::string::npos) << said;
  ASSERT_EQ(again.size(), recorded.size());
  for (size_t i = 0; i < again.size(); ++i) {
    ASSERT_EQ(again[i].text(), recorded[i].text()) << "first differs at line " << i + 1;
  }
  std::remove(path.c_str());
}

// Recorded from the game in its window with real key presses: the headless
// backend plays the same match as the window backend did.
TEST(RoundTripWindow, RecordingFromTheWindowPlaysTheSameMatchHeadless) {
  ReplayTape tape;
  ASSERT_EQ(loadReplay(keptReplay("window_standard"), tape), "");
  std::string said;
  replayed(tape, said);
  EXPECT_NE(said.find("the same match"), std::string::npos) << said;
}

// The digest notices a match that went otherwise: one bomb more for player 1.
TEST(RoundTripDigest, AnotherInputPlaysAnotherMatch) {
  ReplayTape tape;
  ASSERT_EQ(loadReplay(keptReplay("standard"), tape), "");
  int frame = 0;
  for (ReplayRun& run : tape.runs) {
    if (frame >= PlayFrom + 200) {
      run.input.keys[Key::Z >> 5] |= 1u << (Key::Z & 31);
      break;
    }
    frame += run.frames;
  }
  headlessReset(1, GAME_DIR);
  headlessDrawPixels(false);
  GameOptions options;
  options.replay = &tape;
  testing::internal::CaptureStdout();
  EXPECT_EQ(runGame(options), 1);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("a different match"), std::string::npos) << said;
}

}  // namespace
