// Laying bombs, the pool's queries, the fuse and the ground routine, and
// the falling bombs.
#include "bomb_fixture.h"

namespace {

using BombPoolTest = BombFixture;

// Each way a lay can be refused is set up alone on a fresh arena; the same layBomb call must then
// leave the pool, the sound log and the fighter's count of bombs out as they were.
TEST_F(BombPoolTest, LayRefusalsLeaveNoBombNoSoundAndBombsOutAlone) {
  // The values index names and bound the loop, so a new refusal has to go between Wall and
  // OffGrid, with its name at the same place in the array.
  enum Refusal { Wall, Soft, Marked, FullPool, BombThere, SpentBombThere, OffGrid };
  const char* const names[] = {"wall", "soft block", "marked cell", "full pool",
                               "bomb on the corner", "spent bomb on the corner", "off the grid"};
  for (int refusal = Wall; refusal <= OffGrid; ++refusal) {
    resetArena();
    SCOPED_TRACE(names[refusal]);
    Player& p = fighter(0, 5, 5);
    int x = p.x;
    if (refusal == Wall) setTile(5, 5, TileWall);
    if (refusal == Soft) setTile(5, 5, TileSoft);
    if (refusal == Marked) setTile(5, 5, bombCell);
    if (refusal == FullPool) {
      for (int i = 0; i < BombSlots; ++i) {
        Bomb far{};
        // Corners far off the grid, one for each slot, leave cell (5, 5) empty, so the lack of a
        // free slot is the only reason left to refuse.
        far.x = 10000 + 32 * i;
        addBomb(far);
      }
    }
    if (refusal == BombThere || refusal == SpentBombThere) {
      // Laid by nobody under the fighter; not marked until its first update.
      const int there = lay(5, 5, BombKind::Plain, 3);
      // A spent bomb keeps its slot until a pass of the pool frees it, and until then its corner
      // refuses a new bomb just as a live one's does.
      if (refusal == SpentBombThere) bomb(there).kind = BombKind::Spent;
    }
    // Columns run from 0 to 16, so 17 * 32 = 544 is the first corner past the right edge.
    if (refusal == OffGrid) x = 17 * 32;
    // The count is taken and the log emptied after the set-up, so that only the call below is
    // measured: a full pool starts from BombSlots, a bomb on the corner from 1.
    const int before = usedSlots(bombPool.pool);
    headless.log.clear();
    layBomb(x, p.y, BombKind::Plain, 3, 0, 300, 180);
    EXPECT_EQ(usedSlots(bombPool.pool), before);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(p.bombsOut, 0);
  }
}

TEST_F(BombPoolTest, LayPutsTheBombOnTheCentreCellOfTheFightersBox) {
  Player& p = fighter(1, 5, 5);
  // Both shifts are the largest that keep the cell: 16 to the right would put the centre at 192,
  // in column 6, and 17 up would put it at 159, in row 4.
  p.x += 15;  // centre at 191: still column 5
  p.y -= 16;  // centre at 160: row 5
  layBomb(p.x, p.y, BombKind::Plain, 4, 1, 300, 180);
  const int slot = bombAt(160, 160);
  ASSERT_GE(slot, 0);
  const Bomb& b = bomb(slot);
  EXPECT_EQ(b.x, 160);
  EXPECT_EQ(b.y, 160);
  EXPECT_EQ(b.owner, 1);
  EXPECT_EQ(b.motion, BombMotion::Resting);
  EXPECT_EQ(b.fuseRunning, 1);
  EXPECT_EQ(b.width, 32);
  EXPECT_EQ(b.height, 32);
  EXPECT_EQ(p.bombsOut, 1);
  EXPECT_EQ(soundsPlayed(), std::vector<int>{SoundBombset});
  EXPECT_EQ(tile(5, 5), TileFloor) << "not marked until its first update";
}

TEST_F(BombPoolTest, KindSetsRangeDamageAndPierceAtCreation) {
  struct Case {
    int kind, range, damage, pierce;
  };
  // Every bomb is asked for with range 2 and damage 100. Of these kinds Heavy alone overrides
  // both, and no update runs before the checks, so the values come from the laying itself.
  const Case cases[] = {
      {BombKind::Plain, 2, 100, 0}, {BombKind::Pierce, 2, 100, 1}, {BombKind::Area, 2, 100, 1},
      {BombKind::Heavy, 15, 300, 1}, {BombKind::Trail, 2, 100, 0},
  };
  for (const Case& c : cases) {
    resetArena();
    const Bomb& b = bomb(lay(3, 3, c.kind, 2, NO_OWNER, 100));
    EXPECT_EQ(b.range, c.range) << c.kind;
    EXPECT_EQ(b.damage, c.damage) << c.kind;
    EXPECT_EQ(b.pierce, c.pierce) << c.kind;
  }
}

TEST_F(BombPoolTest, MotionOfAnySlotOutsideOrEmptyIsMinusOne) {
  const int slot = lay(3, 3, BombKind::Plain, 2);
  bomb(slot).motion = BombMotion::Sliding;
  EXPECT_EQ(bombMotionOf(slot), BombMotion::Sliding);
  EXPECT_EQ(bombMotionOf(-1), -1);
  EXPECT_EQ(bombMotionOf(BombSlots), -1);
  EXPECT_EQ(bombMotionOf(slot + 1), -1);
  // An empty cell makes bombAt return -1, which can be passed straight on: the answer is -1 again,
  // with no check needed between the two calls.
  EXPECT_EQ(bombMotionOf(bombAt(0, 0)), -1);
}

TEST_F(BombPoolTest, CellIsMarkedOnceTheOwnerIsSixteenPixelsAway) {
  enum Owner { Standing, Dead, Gone, Nobody };
  struct Case {
    Owner owner;
    int dx, dy;
    bool marked;
  };
  // The distance is a straight line and 16 itself counts as away: (12, 10) is about 15.6 pixels
  // and leaves the cell unmarked, (-12, 11) is about 16.3 and marks it. A dead or missing owner
  // leaves it unmarked even at 64, while a bomb of nobody's does not wait.
  const Case cases[] = {
      {Standing, 0, 0, false},  {Standing, 15, 0, false}, {Standing, 16, 0, true},
      {Standing, 0, -16, true}, {Standing, 12, 10, false}, {Standing, -12, 11, true},
      {Dead, 64, 0, false},     {Gone, 64, 0, false},     {Nobody, 0, 0, true},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(::testing::Message() << "owner " << c.owner << " at " << c.dx << "," << c.dy);
    Player& p = fighter(0, 5, 5);
    const int slot = lay(5, 5, BombKind::Plain, 3, c.owner == Nobody ? NO_OWNER : 0);
    p.x += c.dx;
    p.y += c.dy;
    if (c.owner == Dead) p.dead = 1;
    if (c.owner == Gone) deleteFighter(0);
    updateBomb(bomb(slot));
    EXPECT_EQ(tile(5, 5), c.marked ? bombCell : TileFloor);
  }
}

// The fuse pauses while a bomb is carried, being launched or in the air.
TEST_F(BombPoolTest, FuseRunsWhileRestingOrSlidingAndPausesOtherwise) {
  struct Case {
    int kind, motion, counted;
  };
  // The flying shell is the exception: its fuse counts in the air, where a plain bomb's stands
  // still.
  const Case cases[] = {
      {BombKind::Plain, BombMotion::Resting, 1},   {BombKind::Plain, BombMotion::Held, 0},
      {BombKind::Plain, BombMotion::Launching, 0}, {BombKind::Plain, BombMotion::Flying, 0},
      {BombKind::Plain, BombMotion::Sliding, 1},   {BombKind::Shell, BombMotion::Flying, 1},
  };
  for (const Case& c : cases) {
    resetArena();
    const int slot = lay(5, 5, c.kind, 3);
    bomb(slot).motion = c.motion;
    bomb(slot).elapsed = 40;
    updateBomb(bomb(slot));
    EXPECT_EQ(bomb(slot).elapsed, 40 + c.counted) << "kind " << c.kind << " motion " << c.motion;
  }
}

// With a fuse of 60, 59 passes leave the bomb in its slot and the 60th counts it to 60, sets it
// off and frees it. The single burst shows that it exploded and was not merely removed.
TEST_F(BombPoolTest, FuseRunsOutOnItsLastStepAndTheSlotIsFreedInThatPass) {
  for (int fuse : {180, 60}) {
    resetArena();
    const int slot = lay(5, 5, BombKind::Plain, 3, NO_OWNER, 300, fuse);
    EXPECT_EQ(passesUntilFreed(slot), fuse);
    EXPECT_EQ(effectsAt(EffectBlastBurst, 160, 160), 1);
  }
}

TEST_F(BombPoolTest, RestingBombCrushesOnlyAnItemOlderThanTwentySteps) {
  for (int age : {20, 21}) {
    // ageItems is not called here, so the bomb meets the item at exactly the age it is placed
    // with: 20 stays, 21 is crushed.
    resetArena();
    placeItem(5, 5, ItemSpeedUp, age);
    updateBomb(bomb(lay(5, 5, BombKind::Plain, 3)));
    EXPECT_EQ(itemOn(5, 5), age > 20 ? -1 : ItemSpeedUp) << age;
  }
}

TEST_F(BombPoolTest, SparkEverySixteenthStepExceptForAreaTrailAndGiant) {
  struct Case {
    int kind, elapsed;
    bool spark;
  };
  // The spark goes by the count before the update adds its step: a new bomb sparks at 0, though it
  // leaves the update at 1. The last three cases use 16, a sparking step for Heavy, so only their
  // kind holds the spark back.
  const Case cases[] = {
      {BombKind::Plain, 0, true},   {BombKind::Plain, 32, true}, {BombKind::Plain, 17, false},
      {BombKind::Heavy, 16, true},  {BombKind::Area, 16, false}, {BombKind::Trail, 16, false},
      {BombKind::Giant, 16, false},
  };
  for (const Case& c : cases) {
    resetArena();
    const int slot = lay(5, 5, c.kind, 3);
    bomb(slot).elapsed = c.elapsed;
    updateBomb(bomb(slot));
    EXPECT_EQ(effectsAt(EffectFuseSpark, 160, 160), c.spark ? 1 : 0)
        << "kind " << c.kind << " elapsed " << c.elapsed;
  }
}

TEST_F(BombPoolTest, DetonateReachesOnlyRestingAndSlidingBombsInTheCell) {
  struct Case {
    int motion, offsetX;
    bool goesOff;
  };
  const Case cases[] = {
      {BombMotion::Resting, 0, true},    {BombMotion::Sliding, 8, true}, {BombMotion::Held, 0, false},
      {BombMotion::Launching, 0, false}, {BombMotion::Flying, 0, false}, {BombMotion::Sliding, 32, false},
  };
  for (const Case& c : cases) {
    resetArena();
    enterScene(SceneEvent);  // mode 0 goes off at once in every battle
    const int slot = lay(5, 5, BombKind::Plain, 1);
    bomb(slot).motion = c.motion;
    bomb(slot).x += c.offsetX;
    // The point is the cell's last pixel column, 191, not its corner, so the whole cell has to
    // answer. A bomb slid to 168 still belongs to column 5; one at 192 belongs to column 6 and is
    // out of reach.
    detonateAt(5 * 32 + 31, 5 * 32, 0);
    EXPECT_EQ(bomb(slot).kind == BombKind::Spent, c.goesOff)
        << "motion " << c.motion << " offset " << c.offsetX;
  }
}

// A spent bomb still waiting in a lower slot does not hide a live one that
// has slid into the same cell.
TEST_F(BombPoolTest, DetonatePassesOverASpentBombInTheCell) {
  const int spent = lay(5, 5, BombKind::Plain, 1);
  bomb(spent).kind = BombKind::Spent;
  // Laid one cell to the left because the spent bomb's corner would refuse it, and laid second so
  // that it takes the higher slot.
  const int sliding = lay(4, 5, BombKind::Plain, 1);
  bomb(sliding).motion = BombMotion::Sliding;
  // moveBombTo keeps the pool's lists by cell in step with the position: x goes from 128 to 168,
  // so the bomb passes from the list of column 4 to that of column 5.
  moveBombTo(bomb(sliding), 5 * 32 + 8, bomb(sliding).y);
  detonateAt(5 * 32, 5 * 32, 0);
  EXPECT_EQ(bomb(sliding).kind, BombKind::Spent);
}

TEST_F(BombPoolTest, FallingBombLandsOnAFreeCellAndPlaysBombsetTwice) {
  dropRandomBomb();
  ASSERT_EQ(usedSlots(bombPool.pool), 1);
  const Bomb& b = bomb(0);
  EXPECT_EQ(b.kind, BombKind::Plain);
  EXPECT_EQ(b.range, 8);
  EXPECT_EQ(b.damage, 300);
  EXPECT_EQ(b.fuse, 180);
  EXPECT_EQ(b.owner, NO_OWNER);
  EXPECT_EQ(b.x % 32, 0);
  EXPECT_EQ(b.y % 32, 0);
  EXPECT_EQ(effectsAt(EffectPuff, b.x, b.y), 1);
  EXPECT_EQ(soundsPlayed(), (std::vector<int>{SoundBombset, SoundBombset}));
}

// 101 tries, each a column and then a row from the match's generator.
TEST_F(BombPoolTest, FallingBombGivesUpAfter101Tries) {
  for (bool oneCellWithABomb : {false, true}) {
    resetArena();
    for (int& t : stage.tiles) t = TileWall;
    if (oneCellWithABomb) {
      // The only floor cell holds a bomb that has not marked it yet.
      setTile(4, 4, TileFloor);
      // Added without an update, so the tile still reads as floor and only the search for a bomb
      // on the corner can turn this cell down.
      Bomb resting{};
      resting.x = resting.y = 128;
      addBomb(resting);
    }
    // matchRandom includes its upper bound, so these draws cover columns 0 to 16 and rows 0 to 14.
    // They run the generator through 101 failed tries to learn which value comes next.
    for (int i = 0; i < 101; ++i) {
      matchRandom(16);
      matchRandom(14);
    }
    const int expectedNext = matchRandom(1000000);
    // Puts the generator back to where the draws above began. The walls and the resting bomb have
    // to outlast this call, as the checks below count on them.
    headlessReset(4321);
    dropRandomBomb();
    EXPECT_EQ(matchRandom(1000000), expectedNext) << "exactly 202 draws";
    EXPECT_EQ(usedSlots(bombPool.pool), oneCellWithABomb ? 1 : 0);
    EXPECT_TRUE(soundsPlayed().empty());
  }
}

}  // namespace
