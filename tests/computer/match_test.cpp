// Four computer fighters left to themselves for a few thousand steps of a
// round, stepped as the battle scene steps them: they must get about, lay
// bombs, and never break the rules every fighter keeps.
#include <gtest/gtest.h>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "computer/play_step.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "fighter_step/fighter_update.h"
#include "scenes/scenes.h"

namespace {

struct RoundLog {
  bool moved[4] = {};
  int bombsLaid = 0;
  int deaths = 0;
};

// Fighters are created in all four slots and marked as computer driven before the round setup
// runs, and playRound relies on every slot being filled.
void startRound(int battleScene, int seed) {
  headlessReset((uint32_t)seed);
  resetMatch();
  resetShow();
  enterScene(battleScene);
  speedLimit = 4;
  images = ImageBank{};
  sounds = SoundBank{};
  for (int slot = 0; slot < 4; ++slot) {
    createFighter(0, slot);
    playerSetup.source[slot] = SourceComputer;
  }
  if (battleScene == SceneFullPower) {
    setupFullPowerRound();
  } else {
    setupStandardRound();
  }
}

// Needs a fighter in each of the four slots, since playerAt is dereferenced without a null check,
// even for fighters that have died.
RoundLog playRound(int steps) {
  RoundLog log;
  int startX[4], startY[4];
  for (int slot = 0; slot < 4; ++slot) {
    startX[slot] = playerAt(slot)->x;
    startY[slot] = playerAt(slot)->y;
  }
  for (int step = 0; step < steps; ++step) {
    int outBefore[4];
    // Taken before the step so that the rise in this one step can be measured: 1 to 3 adds 2,
    // while a fall or no change adds nothing. A bomb laid in the same step as another leaves the
    // count is missed, so bombsLaid is a lower bound.
    for (int slot = 0; slot < 4; ++slot) outBefore[slot] = playerAt(slot)->bombsOut;
    playStep();
    for (int slot = 0; slot < 4; ++slot) {
      const Player& p = *playerAt(slot);
      // Compared with the starting position and never cleared, so walking back to the start still
      // counts as having moved.
      if (p.x != startX[slot] || p.y != startY[slot]) log.moved[slot] = true;
      if (p.bombsOut > outBefore[slot]) log.bombsLaid += p.bombsOut - outBefore[slot];
      EXPECT_GE(p.aiState, 0);
      EXPECT_LE(p.aiState, 7);
      if (p.dead == 0) {
        EXPECT_LE(p.bombsOut, p.bombCapacity) << "slot " << slot << ", step " << step;
      }
    }
  }
  // Summed once after the last step, so a fighter that stays dead isn't counted again at every
  // step.
  for (int slot = 0; slot < 4; ++slot) log.deaths += playerAt(slot)->dead;
  return log;
}

TEST(ComputerMatchTest, FourComputerFightersGetAboutAndLayBombs) {
  struct Case {
    int battleScene, seed;
  };
  const Case cases[] = {{SceneStandard, 1}, {SceneStandard, 2}, {SceneFullPower, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scene " << c.battleScene << ", seed " << c.seed);
    startRound(c.battleScene, c.seed);
    const RoundLog log = playRound(3000);
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(log.moved[slot]) << "slot " << slot;
    EXPECT_GT(log.bombsLaid, 0);
    EXPECT_GT(log.deaths, 0) << "someone is caught by a blast before long";
  }
  // This test has no fixture to tear down, so it empties the global pools itself. The EXPECT
  // checks above don't return on failure, so a failed check still reaches this cleanup.
  deleteAllFighters();
  clearBombs();
  clearItems();
  clearEffects();
}

}  // namespace
