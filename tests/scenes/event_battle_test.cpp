// The event battle's round machine: its set-up, the shown power, who counts
// as alive when a round is judged, and its own pause and fast-forward.
#include <algorithm>

#include "core/item_table.h"
#include "event_fixture.h"
#include "music/music.h"

namespace {

using EventBattle = EventSceneTest;

// The match is dirtied first and one PhaseRoundSetup frame is then run, so each check shows a
// value being replaced rather than left over from the fixture. The win count is the exception: it
// must outlive the round.
TEST_F(EventBattle, RoundSetUpRestartsFightersStageAndBoard) {
  eventMatch({0, 7, 7, 8});
  roundNumber = 2;
  Player& p = *playerAt(1);
  p.x = 200;
  p.hp = -40;
  p.dead = 1;
  p.wins = 3;
  p.shownPower = 90;
  // The fixture has just emptied these pools, so without a bomb, an item and an event put in here
  // the zero counts below would prove nothing.
  layBomb(96, 96, BombKind::Plain, 3, NO_OWNER, 300, 180);
  spawnItem(160, 160, ItemHeal, true);
  addStageEvent(RainBombs);
  phase = PhaseRoundSetup;
  runEventBattleScene();
  EXPECT_EQ(roundNumber, 3);
  EXPECT_EQ(p.x, 480);
  EXPECT_EQ(p.hp, 10000);
  EXPECT_EQ(p.dead, 0);
  EXPECT_EQ(p.wins, 3);
  EXPECT_EQ(p.power, 250);
  EXPECT_EQ(p.shownPower, 0);
  EXPECT_EQ(bombCount(), 0);
  EXPECT_EQ(eventCount(), 0);
  EXPECT_EQ(itemCount(), 0);
  int hidden[ItemKinds] = {};
  int soft = 0;
  for (int i = 0; i < StageCells; ++i) {
    soft += stage.tiles[i] == TileSoft;
    // A negative entry marks a cell that hides nothing and must not be used as an index.
    if (stage.hiddenItem[i] >= 0) ++hidden[stage.hiddenItem[i]];
  }
  EXPECT_GT(soft, 70);
  // What the item table hides in the event battle (its numbers are checked
  // in tests/items/item_table_test.cpp).
  for (int kind = 0; kind < ItemKinds; ++kind) {
    // A negative count in the table means none are hidden, hence the clamp to 0.
    EXPECT_EQ(hidden[kind], std::max(itemTable[kind].hidden[HidesEvent], 0)) << kind;
  }
  EXPECT_EQ(pictures.stageTiles, images.stagepanel_veshkor);
  EXPECT_EQ(phase, PhaseReady);
  // The fixture left the clock at 100, so 180 can only come from the set-up.
  EXPECT_EQ(timeLeft, 180.0f);

  // The ready phase lasts 150 frames: 149 leave it standing and the next one turns it to play.
  for (int i = 0; i < 149; ++i) runEventBattleScene();
  EXPECT_EQ(phase, PhaseReady);
  runEventBattleScene();
  EXPECT_EQ(phase, PhasePlay);
  EXPECT_EQ(phaseTimer, 1) << "play starts one step on";
}

// The step is cut short at the target, so 249 goes to 250 and not 251, and 251 comes down to 250.
// Negative values ease the same way.
TEST_F(EventBattle, EaseShownPowerMovesAtMostTwoTowardThePower) {
  const struct {
    int shown, power, after;
  } cases[] = {{0, 250, 2}, {249, 250, 250}, {250, 250, 250},
               {251, 250, 250}, {300, 250, 298}, {-5, -6, -6}};
  for (const auto& c : cases) {
    Player p{};
    p.shownPower = c.shown;
    p.power = c.power;
    easeShownPower(p);
    EXPECT_EQ(p.shownPower, c.after) << c.shown << " toward " << c.power;
    EXPECT_EQ(p.power, c.power);
  }
}

TEST_F(EventBattle, ShownPowerEasesOncePerFrameOrStepExceptInSetUpAndPause) {
  const struct {
    int phase, pauseState, shown;
  } cases[] = {{PhaseReady, 0, 2}, {PhasePlay, 0, 2},       {PhaseJudge, 0, 2},
               {PhaseWinner, 0, 2}, {PhaseRoundSetup, 0, 0}, {PhasePlay, 1, 0}};
  for (const auto& c : cases) {
    eventMatch({0, 1, 8, 8});
    // The fixture sets PhasePlay and clears the pause, so both are overridden after it.
    phase = c.phase;
    pauseState = c.pauseState;
    runEventBattleScene();
    for (int slot = 0; slot < 2; ++slot) {
      EXPECT_EQ(playerAt(slot)->shownPower, c.shown) << "phase " << c.phase;
    }
  }
}

// Two a step from 0 gives 248 after 124 steps and 250 after 125; one more step must not overshoot.
TEST_F(EventBattle, AJumpOf250TakesA125StepClimb) {
  eventMatch({0, 1, 8, 8});
  for (int i = 0; i < 124; ++i) runEventBattleScene();
  EXPECT_EQ(playerAt(0)->shownPower, 248);
  runEventBattleScene();
  EXPECT_EQ(playerAt(0)->shownPower, 250);
  runEventBattleScene();
  EXPECT_EQ(playerAt(0)->shownPower, 250);
}

// A survivor needs both hit points above 0 and no dead flag: in the first row slots 2 and 3 have 1
// point left but are flagged. Exactly one survivor wins; none or two give no winner, and -1
// matches no slot, so every win count must stay 0.
TEST_F(EventBattle, JudgeCreditsOnlyAFighterWithHitPointsLeft) {
  const struct {
    int hp[4];
    int dead[4];
    int phaseAfter, winner;
  } cases[] = {
      // Brought to 0 in the last step and not yet flagged: not a survivor.
      {{5000, 0, 1, 1}, {0, 0, 1, 1}, PhaseWinner, 0},
      {{-300, 0, 0, 0}, {0, 1, 1, 1}, PhaseNoWinner, -1},
      {{100, 100, 0, 0}, {0, 0, 1, 1}, PhaseNoWinner, -1},
      {{0, 0, 0, 7}, {1, 1, 1, 0}, PhaseWinner, 3},
  };
  for (const auto& c : cases) {
    eventMatch({7, 7, 7, 7});
    for (int slot = 0; slot < 4; ++slot) {
      playerAt(slot)->hp = c.hp[slot];
      playerAt(slot)->dead = c.dead[slot];
    }
    phase = PhaseJudge;
    runEventBattleScene();
    EXPECT_EQ(phase, c.phaseAfter);
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(playerAt(slot)->wins, slot == c.winner ? 1 : 0) << "slot " << slot;
    }
  }
}

TEST_F(EventBattle, ABlastAfterTheFightersMovedEndsTheRoundForItsVictim) {
  // With time to spare, and in the step in which the time runs out.
  for (float secondsLeft : {100.0f, 0.01f}) {
    // A step takes 0.016 seconds off the clock, so 0.01 runs out in the very step of the blast.
    eventMatch({0, 1, 8, 8}, secondsLeft);
    layBomb(480, 32, BombKind::Plain, 3, NO_OWNER, 20000, 180);  // under fighter 2
    // The pool was emptied by the fixture, so the bomb sits in slot 0. At 179 of its 180 steps it
    // goes off in the next one.
    bombPool.pool.slots[0].elapsed = 179;
    runEventBattleScene();
    ASSERT_LE(playerAt(1)->hp, 0);
    // Fighters update before bombs, so the flag is not yet raised; the round must end on hit
    // points alone.
    EXPECT_EQ(playerAt(1)->dead, 0);
    EXPECT_EQ(phase, PhaseJudge);
    EXPECT_EQ(phaseTimer, 0);
    runEventBattleScene();
    EXPECT_EQ(phase, PhaseWinner);
    EXPECT_EQ(playerAt(0)->wins, 1);
    EXPECT_EQ(playerAt(1)->wins, 0);
  }
}

TEST_F(EventBattle, KeepsItsOwnFastForwardAndPauseCounters) {
  eventMatch({7, 7, 7, 7});
  // Odd values planted in the counters the event battle must not touch; they are read back at the
  // end.
  skipState = 3;
  pauseFrames = 5;
  headless.keys[Key::Space] = true;
  headless.keys[Key::Enter] = true;
  runEventBattleScene();
  headless.keys[Key::Space] = false;
  headless.keys[Key::Enter] = false;
  EXPECT_EQ(eventSkipState, -1);
  // The count starts at 1 and eight steps make 9, so the pause pressed in the same frame does not
  // cut the steps short.
  EXPECT_EQ(phaseTimer, 9) << "eight steps in the frame";
  EXPECT_EQ(pauseState, 1);
  for (int i = 0; i < 4; ++i) runEventBattleScene();
  EXPECT_EQ(eventPauseFrames, 4);
  EXPECT_EQ(skipState, 3);
  EXPECT_EQ(pauseFrames, 5);
}

TEST_F(EventBattle, LeavingThroughThePauseMenuKeepsTheEventBoard) {
  eventMatch({0, 7, 7, 7});
  addStageEvent(GiantBombDrop);
  pauseState = 2;
  headless.pads[1] = PadButton1;
  runEventBattleScene();
  headless.pads[1] = 0;
  // The button is held for one frame only; these frames let the way out to the title run to its
  // end.
  for (int i = 0; i < 65; ++i) runEventBattleScene();
  EXPECT_EQ(scene, SceneTitle);
  EXPECT_EQ(fighterCount(), 0);
  EXPECT_EQ(bombCount() + itemCount() + effectCount(), 0);
  EXPECT_FALSE(headless.musicOn);
  EXPECT_EQ(eventCount(), 1) << "the next round set-up clears it";
}

}  // namespace
