// The event battle's play step: the fighters first, then items, bombs,
// danger, effects and stage events; bombs falling at the end of a round,
// items dropping every 120 steps and a stage event every 3600.
#include <vector>

#include "computer/computer.h"
#include "event_fixture.h"
#include "stage_events/odds.h"
#include "items/draw_odds.h"

namespace {

using EventPlay = EventSceneTest;

TEST_F(EventPlay, FightersMoveFirstAndTheWorldAnswersInTheSameStep) {
  idleMatch();
  Player& fallen = *playerAt(1);
  fallen.hp = 0;  // dies in this update and hands back a bomb-up
  fallen.cycle = 4;
  fallen.bombCapacity = 3;
  occupySlot(eventBoard.pool, StageEvent{5, RainBombs, EventPhase::Warning});
  occupySlot(eventBoard.pool, StageEvent{1, GiantBombDrop, EventPhase::Delivery});
  headless.keys[Key::Z] = true;  // fighter 1's bomb button
  runEventBattleScene();

  const int laid = bombAt(32, 32);
  ASSERT_GE(laid, 0);
  EXPECT_EQ(bombPool.pool.slots[laid].elapsed, 1) << "laid, then counted in the same step";
  EXPECT_EQ(dangerAt(32, 32), 2) << "the danger layer already knows it";

  ASSERT_EQ(itemCount(), 1);
  forEachUsed(itemField.pool, [](int, Item& item) {
    EXPECT_EQ(item.kind, ItemBombUp);
    EXPECT_EQ(item.age, 1) << "dropped, then aged in the same step";
  });

  const int giant = bombAt(256, 224);
  ASSERT_GE(giant, 0);
  EXPECT_EQ(bombPool.pool.slots[giant].elapsed, 0) << "delivered after the bombs' update";
  EXPECT_EQ(eventBoard.pool.slots[0].timer, 6);

  EXPECT_EQ(playerAt(0)->shownPower, 2);
  EXPECT_EQ(phase, PhasePlay);
}

TEST_F(EventPlay, BombsFallOncePerMarkAndSixteenInTheLastTenSeconds) {
  // Each mark and the bombs of a 60th step once the clock is at or below it;
  // just above a mark, the mark before it still holds.
  const struct {
    float mark;
    int bombs;
  } marks[] = {{60, 1}, {45, 2}, {40, 3}, {35, 4}, {30, 5}, {25, 6}, {20, 7}, {15, 8}, {10, 16}};
  int bombsAbove = 0;
  for (const auto& m : marks) {
    // timeLeft falls by 0.016 in the step before the bombs fall.
    for (float before : {m.mark + 0.03f, m.mark + 0.01f}) {
      idleMatch(before);
      phaseTimer = 59;
      runEventBattleScene();
      EXPECT_EQ(bombCount(), before > m.mark + 0.02f ? bombsAbove : m.bombs) << "time " << before;
    }
    bombsAbove = m.bombs;
  }
  const struct {
    int phaseTimer, falling, bombs;
  } steps[] = {{119, 1, 16}, {58, 1, 0}, {60, 1, 0}, {59, 0, 0}};
  for (const auto& c : steps) {
    idleMatch(2.0f);
    phaseTimer = c.phaseTimer;
    fallingBombs = c.falling;
    runEventBattleScene();
    EXPECT_EQ(bombCount(), c.bombs) << "step " << c.phaseTimer + 1 << " setting " << c.falling;
  }
}

TEST_F(EventPlay, AnItemDropsEvery120StepsOfPlay) {
  idleMatch();
  std::vector<int> dropSteps;
  for (int step = 1; step <= 240; ++step) {
    headless.log.clear();
    runEventBattleScene();
    if (plays(sounds.itemset) > 0) dropSteps.push_back(step);
  }
  // Play begins at phaseTimer 1, so the first drop comes after 119 steps.
  EXPECT_EQ(dropSteps, (std::vector<int>{119, 239}));
  EXPECT_EQ(itemCount(), 2);
}

TEST_F(EventPlay, DroppedKindOdds) {
  // The strongest four only from a first draw of 181; then the common kinds
  // weigh 1, the pierce bomb and the rifle 1/5, the other weapons and
  // invincibility 1/6: the drop gates of the item table.
  expectOdds(chooseDropKind, itemDrawOdds(&ItemRow::dropGate), 60000);
}

TEST_F(EventPlay, AStageEventMayBeginAfterEvery3600Steps) {
  int started = 0;
  for (int trial = 0; trial < 40; ++trial) {
    idleMatch();
    phaseTimer = 3598;
    runEventBattleScene();
    ASSERT_EQ(eventCount(), 0) << "no check at step 3599";
    runEventBattleScene();
    EXPECT_EQ(plays(sounds.danger), eventCount());
    started += eventCount();
  }
  // A coin toss each time.
  EXPECT_GT(started, 8);
  EXPECT_LT(started, 32);
}

TEST_F(EventPlay, AWarningFlashesOverThePlayfieldAfterTheStep) {
  idleMatch();
  addStageEvent(RainPower);
  eventBoard.pool.slots[0].timer = 29;  // 30 once this step has counted it
  runEventBattleScene();
  int overlayAt = -1, panels = 0;
  for (size_t i = 0; i < headless.log.size(); ++i) {
    const Recorded& r = headless.log[i];
    if (r.call == Call::Blend && r.a[0] == BlendAlpha && r.a[1] == 127) overlayAt = (int)i;
    if (overlayAt >= 0 && r.call == Call::Rect && r.a[2] == 192 && r.a[3] == 224 &&
        r.a[6] == images.stagepanel)
      ++panels;
  }
  ASSERT_GE(overlayAt, 0);
  EXPECT_EQ(panels, StageCells);
}

TEST_F(EventPlay, ChainedBlastsWaitTenSteps) {
  idleMatch();
  layBomb(224, 224, BombKind::Plain, 5, NO_OWNER, 100, 180);  // reached by the other's blast
  layBomb(160, 224, BombKind::Plain, 5, NO_OWNER, 100, 180);
  bombPool.pool.slots[1].elapsed = 179;
  runEventBattleScene();
  const int reached = bombAt(224, 224);
  ASSERT_GE(reached, 0) << "not set off at once";
  const Bomb& b = bombPool.pool.slots[reached];
  EXPECT_EQ(b.fuse - b.elapsed, 10);
  for (int i = 0; i < 9; ++i) runEventBattleScene();
  EXPECT_EQ(bombAt(224, 224), reached);
  runEventBattleScene();
  EXPECT_EQ(bombAt(224, 224), -1);
}

}  // namespace
