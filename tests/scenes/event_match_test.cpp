// A whole event match of four computer fighters through the frame loop,
// fast-forwarded with Space: rounds are fought to their end, hits show
// their numbers, items drop and the stage strikes.
#include "event_fixture.h"

namespace {

class EventMatch : public EventSceneTest {
 protected:
  // Without picture files every draw is a no-op, which keeps a long match
  // quick; the rules run exactly as with them.
  void SetUp() override {
    EventSceneTest::SetUp();
    headlessReset(20240611u);
    createSharedObjects();
    giveSoundsDistinctHandles();
  }

  static int damageNumbers() {
    int n = 0;
    forEachUsed(effects.pool, [&](int, Effect& e) { n += e.kind == EffectNumber; });
    return n;
  }
};

TEST_F(EventMatch, ComputerFightersPlayRoundsWithDropsHitsAndStageEvents) {
  menuMode = 0;
  for (int& source : menuControls) source = SourceComputer;
  menuSeconds = 90;
  menuSpeedLimit = 4;
  menuFallingBombs = 0;  // on
  startChosenMatch();
  ASSERT_EQ(scene, SceneEvent);
  headless.keys[Key::Space] = true;

  int roundsJudged = 0, playSteps = 0, drops = 0, alarms = 0;
  bool numbersShown = false, eventUnderWay = false;
  for (int frame = 0; frame < 9000; ++frame) {
    headless.log.clear();
    const int phaseBefore = phase;
    runFrame();
    if (phaseBefore == PhasePlay) {
      playSteps += 8;
      drops += plays(sounds.itemset);
      alarms += plays(sounds.danger);
    }
    if (phaseBefore == PhaseJudge) {
      ++roundsJudged;
      EXPECT_TRUE(phase == PhaseWinner || phase == PhaseNoWinner);
    }
    numbersShown = numbersShown || damageNumbers() > 0;
    eventUnderWay = eventUnderWay || eventCount() > 0;
    if (roundsJudged >= 3 && alarms > 0) break;
  }
  EXPECT_GE(roundsJudged, 3);
  EXPECT_EQ(scene, SceneEvent);
  EXPECT_TRUE(numbersShown) << "every hit of the event battle shows its damage";
  // One drop per 120 steps of play, and loot and gifts on top.
  EXPECT_GE(drops, playSteps / 120 - 2 * roundsJudged);
  EXPECT_GT(alarms, 0);
  EXPECT_TRUE(eventUnderWay);
  int wins = 0;
  for (int slot = 0; slot < 4; ++slot) wins += playerAt(slot)->wins;
  EXPECT_LE(wins, roundsJudged);
}

}  // namespace
