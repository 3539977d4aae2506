// A whole session played headless from program start with scripted keys:
// intro, title, menu, a standard match, walking, the pause menu and back to
// the title. Every 50 frames the state and a digest of everything drawn and
// played since the last line are written down; the lines must match the
// recorded ones in tests/golden/. After a deliberate change of behaviour,
// record them anew with QUENTARISO_RECORD=1 and review the difference.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "fighters/player.h"
#include "frame/frame_state.h"
#include "frame/game.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

struct Hold {
  int from, to;  // frames, `to` excluded
  int key;
};

// Frame numbers count processMessages calls from program start.
const Hold session[] = {
    {100, 103, Key::Z},                       // skip the first logo
    {230, 233, Key::Z},                       // and the second
    {600, 603, Key::Z},                       // confirm the title
    {900, 902, Key::X},                       // standard battle
    {920, 922, Key::Down}, {930, 932, Key::Down}, {940, 942, Key::Down},
    {950, 952, Key::Down}, {960, 962, Key::Down}, {970, 972, Key::Down},
    {980, 982, Key::Down},                    // down to the start row
    {1000, 1002, Key::Z},                     // start the match
    {1200, 1260, Key::Down},                  // player 1 walks down the left edge
    {1260, 1330, Key::Right},                 // blocked or sliding along its row
    {1330, 1380, Key::Up},
    {1500, 1502, Key::Enter},                 // pause
    {1520, 1530, Key::Down},                  // choose the way back to the title
    {1540, 1542, Key::X},                     // confirm: fade out
};
constexpr int LastFrame = 1700;
constexpr int LineEvery = 50;

uint64_t fold(uint64_t h, uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= 1099511628211ULL;
  }
  return h;
}

uint64_t digestLog(uint64_t h) {
  for (const Recorded& r : headless.log) {
    h = fold(h, (uint64_t)r.call);
    for (int v : r.a) h = fold(h, (uint64_t)(uint32_t)v);
    for (char c : r.text) h = fold(h, (uint64_t)(unsigned char)c);
  }
  headless.log.clear();
  return h;
}

std::string stateLine(int frame, uint64_t digest) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "frame %d scene %d phase %d timer %d round %d pause %d time %.3f fx %d",
                frame, scene, phase, phaseTimer, roundNumber, pauseState, (double)timeLeft,
                effectCount());
  std::string line = buf;
  for (int slot = 0; slot < 4; ++slot) {
    if (const Player* p = playerAt(slot)) {
      std::snprintf(buf, sizeof buf, " p%d %d,%d,%d", slot + 1, p->x, p->y, p->facing);
      line += buf;
    }
  }
  std::snprintf(buf, sizeof buf, " draws %016llx", (unsigned long long)digest);
  return line + buf;
}

std::vector<std::string> playSession() {
  std::vector<std::string> lines;
  uint64_t digest = 1469598103934665603ULL;
  headless.script = [&](int frame) {
    digest = digestLog(digest);
    if (frame % LineEvery == 0) {
      lines.push_back(stateLine(frame, digest));
      digest = 1469598103934665603ULL;
    }
    for (bool& k : headless.keys) k = false;
    for (const Hold& h : session) {
      if (frame >= h.from && frame < h.to) headless.keys[h.key] = true;
    }
    if (frame == LastFrame) headless.closeWindow = true;
  };
  EXPECT_EQ(runGame(), 0);
  return lines;
}

const std::string goldenPath = std::string(SOURCE_DIR) + "/tests/golden/standard_session.txt";

TEST(Replay, StandardSessionMatchesTheRecording) {
  headlessReset(1, GAME_DIR);
  resetFrameState();
  const std::vector<std::string> lines = playSession();
  ASSERT_EQ(lines.size(), (size_t)(LastFrame / LineEvery + 1));

  if (std::getenv("QUENTARISO_RECORD")) {
    std::ofstream out(goldenPath);
    for (const std::string& l : lines) out << l << '\n';
    GTEST_SKIP() << "recorded " << goldenPath;
  }
  std::ifstream in(goldenPath);
  ASSERT_TRUE(in) << "no recording at " << goldenPath;
  std::vector<std::string> expected;
  for (std::string l; std::getline(in, l);) expected.push_back(l);
  ASSERT_EQ(expected.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i], expected[i]) << "the session first differs at line " << i + 1;
  }
}

}  // namespace
