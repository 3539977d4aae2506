// The cross blast: how far its arms run and what stops them, what it does
// to fighters, and bombs setting each other off.
#include "bomb_fixture.h"

namespace {

using BlastCrossTest = BombFixture;

enum Blocker { Floor, Wall, Soft, OtherBomb, OldItem, YoungItem };
const char* const blockerNames[] = {"floor", "wall", "soft block", "bomb", "old item",
                                    "young item"};

// A bomb of range 3 on (8, 7) with something on (9, 7), the first cell of
// its right arm; (10, 7) is the arm's last cell and (11, 7) lies beyond it.
TEST_F(BlastCrossTest, ArmStopsOrGoesOnByWhatLiesInItsWay) {
  struct Case {
    int kind;
    Blocker blocker;
    bool flameOnFirst, flameOnSecond;
    int tileAfter, itemAfter;
  };
  const Case cases[] = {
      {BombKind::Plain, Floor, true, true, TileFloor, -1},
      {BombKind::Plain, Wall, false, false, TileWall, -1},
      {BombKind::Plain, Soft, false, false, TileFloor, ItemKick},
      {BombKind::Plain, OtherBomb, false, false, TileFloor, -1},
      {BombKind::Plain, OldItem, false, false, TileFloor, -1},
      {BombKind::Plain, YoungItem, true, true, TileFloor, ItemPunch},
      {BombKind::Pierce, Wall, false, false, TileWall, -1},
      {BombKind::Pierce, Soft, true, true, TileFloor, ItemKick},
      {BombKind::Pierce, OtherBomb, false, false, TileFloor, -1},
      {BombKind::Pierce, OldItem, true, true, TileFloor, -1},
      {BombKind::Heavy, Soft, true, true, TileFloor, ItemKick},
      {BombKind::Heavy, Wall, false, false, TileWall, -1},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", " << blockerNames[c.blocker]);
    int other = -1;
    if (c.blocker == Wall) setTile(9, 7, TileWall);
    if (c.blocker == Soft) {
      setTile(9, 7, TileSoft);
      hide(9, 7, ItemKick);
    }
    if (c.blocker == OtherBomb) other = lay(9, 7, BombKind::Plain, 1);
    if (c.blocker == OldItem) placeItem(9, 7, ItemPunch, 21);
    if (c.blocker == YoungItem) placeItem(9, 7, ItemPunch, 20);
    // Set off before its first update: a piercing kind pierces from the start.
    const int slot = lay(8, 7, c.kind, 3);
    explodeBomb(bomb(slot));

    EXPECT_EQ(flameOn(9, 7), c.flameOnFirst);
    EXPECT_EQ(flameOn(10, 7), c.flameOnSecond);
    EXPECT_EQ(tile(9, 7), c.tileAfter);
    EXPECT_EQ(itemOn(9, 7), c.itemAfter);
    if (c.kind != BombKind::Heavy) {
      EXPECT_FALSE(flameOn(11, 7)) << "range 3 reaches two cells";
    }
    // The bomb's own cell shows the burst and no flame.
    EXPECT_EQ(effectsAt(EffectBlastBurst, 256, 224), 1);
    EXPECT_FALSE(flameOn(8, 7));
    if (other >= 0) {
      EXPECT_EQ(bomb(other).kind, BombKind::Spent) << "set off inside the same blast";
      EXPECT_EQ(effectsAt(EffectBlastBurst, 288, 224), 1);
    }
    if (c.blocker == Soft || c.blocker == OldItem) {
      EXPECT_EQ(effectsAt(EffectDebris, 288, 224), 1) << "the block or item goes up in a puff";
    }
  }
}

TEST_F(BlastCrossTest, HeavyRunsFifteenCellsThroughEveryBlockUntilAWall) {
  for (int column = 9; column <= 12; ++column) setTile(column, 7, TileSoft);
  hide(11, 7, ItemBombUp);
  setTile(14, 7, TileWall);
  const int slot = lay(8, 7, BombKind::Heavy, 2);
  explodeBomb(bomb(slot));
  for (int column = 9; column <= 13; ++column) {
    EXPECT_EQ(tile(column, 7), TileFloor) << column;
    EXPECT_TRUE(flameOn(column, 7)) << column;
  }
  EXPECT_EQ(itemOn(11, 7), ItemBombUp);
  EXPECT_EQ(tile(14, 7), TileWall);
  EXPECT_FALSE(flameOn(14, 7));
  EXPECT_FALSE(flameOn(15, 7));
  // Left: columns 7 down to 0, then the edge of the grid stops the arm.
  for (int column = 0; column <= 7; ++column) EXPECT_TRUE(flameOn(column, 7)) << column;
  EXPECT_EQ(effectsAt(EffectBlastFlame, -32, 224), 0);
  // Up and down reach the grid's edges too (rows 0 and 14).
  EXPECT_TRUE(flameOn(8, 0));
  EXPECT_TRUE(flameOn(8, 14));
}

TEST_F(BlastCrossTest, FightersLoseOnePointOrARandomAmountAndAPushByBattle) {
  struct Case {
    int scene;
    bool invincible;
    int lossLow, lossHigh;
    bool pushed;
  };
  const Case cases[] = {
      {SceneStandard, false, 1, 1, false},
      {SceneFullPower, false, 1, 1, false},
      {SceneEvent, false, 300, 600, true},
      {SceneEvent, true, 0, 0, true},
  };
  for (const Case& c : cases) {
    resetArena();
    enterScene(c.scene);
    SCOPED_TRACE(::testing::Message() << "scene " << c.scene << " invincible " << c.invincible);
    Player& inArm = fighter(0, 9, 7);
    inArm.hp = 5000;
    inArm.invincibleTimer = c.invincible ? 100 : 0;
    Player& onBomb = fighter(1, 8, 7);
    onBomb.hp = 5000;
    Player& outOfReach = fighter(2, 11, 7);
    Player& dead = fighter(3, 8, 6);
    dead.dead = 1;
    const int slot = lay(8, 7, BombKind::Plain, 3, NO_OWNER, 300);
    explodeBomb(bomb(slot));

    EXPECT_GE(5000 - inArm.hp, c.lossLow);
    EXPECT_LE(5000 - inArm.hp, c.lossHigh);
    EXPECT_EQ(inArm.x != 288, c.pushed);
    EXPECT_LT(onBomb.hp, 5000) << "the bomb's own cell hurts too";
    EXPECT_EQ(outOfReach.hp, 1);
    EXPECT_EQ(dead.hp, 1) << "the dead are left alone";
  }
}

TEST_F(BlastCrossTest, OwnerGetsTheBombBackAndTheMarkIsCleared) {
  for (int kind : {BombKind::Plain, BombKind::Pierce, BombKind::Heavy, BombKind::Area}) {
    resetArena();
    SCOPED_TRACE(kind);
    Player& owner = fighter(2, 2, 2);
    const int slot = lay(8, 7, kind, 3, 2);
    EXPECT_EQ(owner.bombsOut, 1);
    updateBomb(bomb(slot));
    ASSERT_EQ(tile(8, 7), bombCell);
    explodeBomb(bomb(slot));
    EXPECT_EQ(owner.bombsOut, 0);
    EXPECT_EQ(tile(8, 7), TileFloor);
    EXPECT_EQ(bomb(slot).kind, BombKind::Spent);
  }
}

TEST_F(BlastCrossTest, StandardBattleChainGoesOffInTheSamePass) {
  const int first = lay(8, 7, BombKind::Plain, 3);
  const int second = lay(9, 7, BombKind::Plain, 3);
  bomb(first).elapsed = 179;
  updateBombs();
  EXPECT_FALSE(slotInUse(bombPool.pool, first));
  EXPECT_FALSE(slotInUse(bombPool.pool, second));
  EXPECT_EQ(effectsAt(EffectBlastBurst, 288, 224), 1);
  // The second bomb's left arm stops on the first, spent by then, so (7, 7)
  // burns once, from the first blast alone.
  EXPECT_EQ(effectsAt(EffectBlastFlame, 224, 224), 1);
}

// A bomb set off by a blast from a higher slot has already had its turn in
// this pass: it stays spent in its slot until the next one.
TEST_F(BlastCrossTest, ChainedBombInALowerSlotWaitsSpentForTheNextPass) {
  const int lower = lay(9, 7, BombKind::Plain, 1);
  const int upper = lay(8, 7, BombKind::Plain, 2);
  ASSERT_LT(lower, upper);
  bomb(upper).elapsed = 179;
  updateBombs();
  ASSERT_TRUE(slotInUse(bombPool.pool, lower));
  EXPECT_EQ(bomb(lower).kind, BombKind::Spent);
  EXPECT_EQ(bombAt(9 * 32, 7 * 32), lower) << "still found where it lay";
  headless.log.clear();
  layBomb(9 * 32, 7 * 32, BombKind::Plain, 3, NO_OWNER, 300, 180);
  EXPECT_EQ(usedSlots(bombPool.pool), 1) << "no new bomb on its exact cell";
  EXPECT_TRUE(soundsPlayed().empty());
  updateBombs();
  EXPECT_FALSE(slotInUse(bombPool.pool, lower));
}

TEST_F(BlastCrossTest, EventBattleChainGoesOffTenStepsLater) {
  for (int elapsedBefore : {0, 177}) {
    resetArena();
    enterScene(SceneEvent);
    SCOPED_TRACE(elapsedBefore);
    const int chained = lay(9, 7, BombKind::Plain, 1);
    const int first = lay(8, 7, BombKind::Plain, 3);
    bomb(chained).elapsed = elapsedBefore;
    explodeBomb(bomb(first));
    ASSERT_TRUE(live(chained));
    EXPECT_EQ(bomb(chained).elapsed, 170) << "ten steps left, even when it had fewer";
    EXPECT_FALSE(flameOn(10, 7)) << "the arm stops on the chained bomb";
    EXPECT_EQ(passesUntilFreed(chained), 10);
  }
}

TEST_F(BlastCrossTest, ItemUncoveredByABlastSurvivesASecondBlastInTheSameStep) {
  setTile(9, 7, TileSoft);
  hide(9, 7, ItemPower);
  const int left = lay(8, 7, BombKind::Plain, 3);
  const int right = lay(10, 7, BombKind::Plain, 3);
  bomb(left).elapsed = 179;
  bomb(right).elapsed = 179;
  updateBombs();
  EXPECT_EQ(itemOn(9, 7), ItemPower);
  EXPECT_TRUE(flameOn(9, 7)) << "the second blast ran over the uncovered item";
  // Once it has lain 21 steps, a blast burns it.
  for (int i = 0; i < 21; ++i) ageItems();
  const int later = lay(10, 7, BombKind::Plain, 3);
  explodeBomb(bomb(later));
  EXPECT_EQ(itemOn(9, 7), -1);
}

}  // namespace
