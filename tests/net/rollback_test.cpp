// Every kept replay played as networked play plays it when the other
// machines' input comes late: each frame, the last frames are restored from
// the ring and played again before the game goes on. Frame after frame the
// whole match and what shows must be as in the straight run, and every sound
// must be heard exactly once, in its frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "loop/frame_loop.h"
#include "replay/replay.h"
#include "net/rollback.h"
#include "settings/settings.h"
#include "core/match.h"
#include "core/match_walk.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

std::vector<InputFrame> framesOf(const ReplayTape& tape) {
  std::vector<InputFrame> frames;
  for (const ReplayRun& run : tape.runs) frames.insert(frames.end(), (size_t)run.frames, run.input);
  return frames;
}

ReplayTape keptReplay(const std::string& name) {
  ReplayTape tape;
  EXPECT_EQ(loadReplay(std::string(SOURCE_DIR) + "/tests/replays/" + name + ".replay", tape), "");
  return tape;
}

// The music device is on and tracks play for ever, so the music asks the
// presentation's generator for a track only when none plays: a frame played
// again must hear what the frame heard the first time.
void startReplay(const ReplayTape& tape) {
  headlessReset(999, GAME_DIR);
  headlessDrawPixels(false);
  headless.audioDevice = true;
  ASSERT_EQ(platformInit(), 0);
  rememberInMemory(tape.header.setup);
  startFromSeeds(tape.header);
  headless.log.clear();
}

void finishReplay() {
  beginPlayedFrame(-1, false);
  replaceInput(nullptr);
  stopRememberingSettings();
  platformShutdown();
}

struct Frame {
  uint64_t match, show;
  std::vector<int> sounds;  // in the order heard
  bool operator==(const Frame&) const = default;
};

uint64_t matchNow() {
  static MatchSave m;
  saveMatch(m);
  return fullDigest(m);
}

uint64_t showNow() {
  static ShowSave s;
  saveShow(s);
  return fullDigest(s);
}

// The sounds heard since the last call, and the music started.
std::vector<int> takeSounds() {
  std::vector<int> sounds;
  for (const Recorded& r : headless.log) {
    if (r.call == Call::PlaySound) sounds.push_back(r.a[0]);
    if (r.call == Call::PlayMusic) sounds.push_back(-1);
  }
  headless.log.clear();
  return sounds;
}

std::vector<Frame> straightRun(const ReplayTape& tape, int frames) {
  std::vector<Frame> out;
  startReplay(tape);
  const std::vector<InputFrame> input = framesOf(tape);
  for (int f = 0; f < frames && f < (int)input.size(); ++f) {
    playFrame(input[(size_t)f], f, false);
    out.push_back({matchNow(), showNow(), takeSounds()});
  }
  finishReplay();
  return out;
}

// Each frame is played first with the input of `late` frames before it (what
// a machine guesses while the input is on its way); once the real input is
// known, `depth` frames are restored and played again. With `late` 0 the
// guess is always right and only the forced going back is tested.
std::vector<Frame> rolledBackRun(const ReplayTape& tape, int frames, int depth, int late) {
  auto ring = std::make_unique<RollbackRing>();
  clearRing(*ring);
  startReplay(tape);
  const std::vector<InputFrame> input = framesOf(tape);
  const int n = std::min(frames, (int)input.size());
  std::vector<Frame> out((size_t)n);
  // The input frame g is played with while frame f is the newest.
  auto inputAt = [&](int g, int f) { return input[(size_t)(g + late <= f ? g : std::max(0, f - late))]; };
  for (int f = 0; f < n; ++f) {
    const int from = std::max(0, f - depth);
    if (from < f) {
      EXPECT_TRUE(restoreFrame(*ring, from));
      for (int g = from; g < f; ++g) {
        saveFrame(*ring, g);
        playFrame(inputAt(g, f), g, true);
      }
    }
    saveFrame(*ring, f);
    playFrame(inputAt(f, f), f, false);
    out[(size_t)f].sounds = takeSounds();
    // Frame f - depth is now played with its real input for good: the save
    // of the next frame holds the game as that frame left it.
    if (f >= depth) {
      const FrameSave* after = frameSave(*ring, f - depth + 1);
      EXPECT_NE(after, nullptr);
      if (after != nullptr) {
        out[(size_t)(f - depth)].match = fullDigest(after->match);
        out[(size_t)(f - depth)].show = fullDigest(after->show);
      }
    }
  }
  finishReplay();
  out.resize((size_t)std::max(0, n - depth));
  return out;
}

struct Case {
  const char* replay;
  int depth;
  int late;
};

class RolledBack : public testing::TestWithParam<Case> {};

constexpr int Frames = 2400;

TEST_P(RolledBack, PlaysEveryFrameAsTheStraightRun) {
  const Case c = GetParam();
  const ReplayTape tape = keptReplay(c.replay);
  const std::vector<Frame> straight = straightRun(tape, Frames);
  const std::vector<Frame> rolled = rolledBackRun(tape, Frames, c.depth, c.late);
  ASSERT_GT(rolled.size(), 1000u);
  int heardStraight = 0, heardRolled = 0;
  for (size_t f = 0; f < rolled.size(); ++f) {
    ASSERT_EQ(rolled[f].match, straight[f].match) << c.replay << ": the match differs at frame " << f;
    ASSERT_EQ(rolled[f].show, straight[f].show) << c.replay << ": the show differs at frame " << f;
    heardStraight += (int)straight[f].sounds.size();
    heardRolled += (int)rolled[f].sounds.size();
    // Input guessed right: every sound in its own frame, once.
    if (c.late == 0) {
      ASSERT_EQ(rolled[f].sounds, straight[f].sounds) << c.replay << " frame " << f;
    }
  }
  EXPECT_GT(heardStraight, 0);
  // Guessed wrong, a sound of what did not happen cannot be taken back, but
  // none is heard twice for one frame, so there are never many more.
  if (c.late > 0) {
    EXPECT_LE(heardRolled, heardStraight + heardStraight / 2);
  }
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  return std::string(info.param.replay) + "_depth" + std::to_string(info.param.depth) + "_late" +
         std::to_string(info.param.late);
}

INSTANTIATE_TEST_SUITE_P(
    Replays, RolledBack,
    testing::Values(Case{"standard", 1, 0}, Case{"standard", 2, 0}, Case{"standard", 8, 0},
                    Case{"event", 1, 0}, Case{"event", 8, 0}, Case{"full_power", 2, 0},
                    Case{"full_power", 8, 0}, Case{"window_standard", 8, 0},
                    Case{"standard", 8, 8}, Case{"event", 8, 8}, Case{"full_power", 2, 2}),
    caseName);

}  // namespace
