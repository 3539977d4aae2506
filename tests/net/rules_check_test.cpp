// The rules check: the built-in replay is the kept one, its digest is the
// one recorded, and the game is left as a fresh start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "loop/frame_loop.h"
#include "replay/replay.h"
#include "net/rules_check.h"
#include "settings/settings.h"
#include "core/match.h"
#include "core/match_walk.h"
#include "replay/match_digests.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

std::string keptText() {
  std::ifstream in(std::string(SOURCE_DIR) + "/tests/replays/standard.replay", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RulesCheck, IsTheKeptReplaysDigestAndLeavesAFreshStart) {
  ASSERT_EQ(std::string(rulesTapeText), keptText());
  ReplayTape kept;
  ASSERT_EQ(readReplayText(keptText(), kept), "");

  headlessReset(5, GAME_DIR);
  headlessDrawPixels(false);
  headless.recording = false;
  ASSERT_EQ(platformInit(), 0);
  // Choices remembered in memory, not the tape's, which must come back.
  SetupChoices mine;
  mine.mode = 2;
  mine.seconds = 90;
  rememberInMemory(mine);
  ReplayHeader start;
  start.matchSeed = 11;
  start.showSeed = 22;
  startFromSeeds(start);
  const Digests fresh = digestsNow();

  EXPECT_EQ(rulesCheck(), kept.digest);
  seedMatchRandom(start.matchSeed);
  seedShowRandom(start.showSeed);
  EXPECT_EQ(digestsNow(), fresh);
  EXPECT_TRUE(rememberingSettings());
  EXPECT_EQ(rememberedSetup.mode, 2);
  EXPECT_EQ(rememberedSetup.seconds, 90);
  // and it plays the same again
  EXPECT_EQ(rulesCheck(), kept.digest);

  stopRememberingSettings();
  platformShutdown();
}

}  // namespace
