// Every kept replay, played through the game's frame loop, is saved at
// random frames, played on for a few frames with other input, restored and
// played on as recorded: frame after frame the whole match, and what shows,
// must be exactly as in the straight run.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "loop/frame_loop.h"
#include "replay/replay.h"
#include "settings/settings.h"
#include "core/match.h"
#include "core/match_walk.h"
#include "replay/match_digests.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

std::vector<InputFrame> framesOf(const ReplayTape& tape) {
  std::vector<InputFrame> frames;
  for (const ReplayRun& run : tape.runs) frames.insert(frames.end(), (size_t)run.frames, run.input);
  return frames;
}

void startReplay(const ReplayTape& tape) {
  headlessReset(999, GAME_DIR);  // the replay's own seeds must win over this one
  headlessDrawPixels(false);
  headless.recording = false;
  ASSERT_EQ(platformInit(), 0);
  rememberInMemory(tape.header.setup);
  startFromSeeds(tape.header);
}

void finishReplay() {
  replaceInput(nullptr);
  stopRememberingSettings();
  platformShutdown();
}

// Keys and pads pressed at random; never Escape, which would end the replay.
InputFrame otherInput(std::mt19937& rng) {
  const int keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Z,     Key::X,
                      Key::C,  Key::Enter, Key::Space, Key::W,   Key::A,     Key::S,
                      Key::D,  Key::Q,    Key::K,    Key::L,     Key::Slash, Key::Numpad8};
  InputFrame frame;
  for (int key : keys) {
    if (rng() % 3 == 0) frame.keys[key >> 5] |= 1u << (key & 31);
  }
  for (uint16_t& pad : frame.pads) pad = (uint16_t)(rng() % 3 == 0 ? rng() & 0x3FFF : 0);
  return frame;
}

std::vector<Digests> straightRun(const ReplayTape& tape) {
  std::vector<Digests> digests;
  startReplay(tape);
  for (const InputFrame& input : framesOf(tape)) {
    if (!replayFrame(input, true)) break;
    digests.push_back(digestsNow());
  }
  finishReplay();
  return digests;
}

class KeptReplay : public testing::TestWithParam<const char*> {};

TEST_P(KeptReplay, RestoredMatchPlaysOnAsTheStraightRun) {
  ReplayTape tape;
  ASSERT_EQ(loadReplay(std::string(SOURCE_DIR) + "/tests/replays/" + GetParam() + ".replay", tape),
            "");
  const std::vector<Digests> straight = straightRun(tape);
  ASSERT_GT(straight.size(), 100u);
  const std::vector<InputFrame> frames = framesOf(tape);

  std::mt19937 rng(std::hash<std::string>{}(GetParam()) & 0xFFFFu);
  std::vector<bool> savedAt(straight.size(), false);
  for (int n = 0; n < 16; ++n) savedAt[rng() % straight.size()] = true;
  auto match = std::make_unique<MatchSave>();
  auto show = std::make_unique<ShowSave>();
  int rewinds = 0;
  startReplay(tape);
  for (size_t f = 0; f < straight.size(); ++f) {
    if (savedAt[f]) {
      saveMatch(*match);
      saveShow(*show);
      const int k = 1 + (int)(rng() % 8);
      for (int i = 0; i < k; ++i) replayFrame(otherInput(rng), true);
      restoreMatch(*match);
      restoreShow(*show);
      ++rewinds;
    }
    ASSERT_TRUE(replayFrame(frames[f], true));
    const Digests now = digestsNow();
    ASSERT_EQ(now.match, straight[f].match) << GetParam() << ": the match differs at frame " << f;
    ASSERT_EQ(now.show, straight[f].show) << GetParam() << ": the show differs at frame " << f;
  }
  finishReplay();
  EXPECT_GE(rewinds, 10);
}

INSTANTIATE_TEST_SUITE_P(Replays, KeptReplay,
                         testing::Values("event", "standard", "full_power", "window_standard"));

}  // namespace
