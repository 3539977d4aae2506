// Kicked bombs: where they stop, the fuse running on, items on the way.
#include "motion_fixture.h"

namespace {

using KickTest = MotionFixture;

// An ownerless bomb on (column, row), marked by one pass, then kicked.
int kickedBomb(int column, int row, unsigned direction, void (*setUp)() = [] {}) {
  const int slot = BombFixture::lay(column, row, BombKind::Plain, 1);
  setUp();
  updateBombs();
  setBombMotion(RequestKick, direction, slot, 0, 0, 0);
  return slot;
}

// Kicked from (5, 7); it stops on the last free cell before what is ahead,
// marks it, and its fuse counts every step of the slide.
TEST_F(KickTest, StopsInFrontOfWhatIsAhead) {
  struct Case {
    const char* what;
    unsigned direction;
    void (*setUp)();
    int column, row;
  };
  const Case cases[] = {
      {"wall", 0, [] { setTile(9, 7, TileWall); }, 8, 7},
      {"soft block", 1, [] { setTile(2, 7, TileSoft); }, 3, 7},
      {"marked bomb", 2, [] { lay(5, 3, BombKind::Plain, 1); }, 5, 4},
      {"live fighter", 3, [] { fighter(1, 5, 11); }, 5, 10},
      {"dead fighter is passed", 0, [] {
         fighter(1, 8, 7).dead = 1;
         setTile(11, 7, TileWall);
       }, 10, 7},
      // Outside the grid reads as a wall. Going left or up the corner
      // reaches -32 before the ahead cell leaves the grid, and snaps back.
      {"right edge", 0, [] {}, 16, 7},
      {"left edge", 1, [] {}, 0, 7},
      {"top edge", 2, [] {}, 5, 0},
      {"bottom edge", 3, [] {}, 5, 14},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    const int slot = kickedBomb(5, 7, c.direction, c.setUp);
    const int elapsed = bomb(slot).elapsed;
    const int steps = updatesUntilResting(slot);
    ASSERT_GT(steps, 0);
    const Bomb& b = bomb(slot);
    EXPECT_EQ(b.x, 32 * c.column);
    EXPECT_EQ(b.y, 32 * c.row);
    EXPECT_EQ(tile(c.column, c.row), bombCell);
    EXPECT_EQ(b.elapsed, elapsed + steps);
  }
}

// Fuse 180: a bomb stops on the nearest cell in the first step that finds
// elapsed above 170, wherever it is. Kicked along open row 7.
TEST_F(KickTest, StopsOnTheNearestCellOnceTheFuseIsNearlyOut) {
  struct Case {
    const char* what;
    int startColumn;
    unsigned direction;
    int elapsed, steps, column;
  };
  const Case cases[] = {
      {"already above: back onto its own cell, right", 1, 0, 171, 1, 1},
      {"already above: back onto its own cell, left", 5, 1, 171, 1, 5},
      {"exactly 170 still moves; x 48 rounds up", 1, 0, 170, 2, 2},
      {"x 112 rounds up", 1, 0, 162, 10, 4},
      {"x 104 rounds down", 1, 0, 163, 9, 3},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    const int slot = kickedBomb(c.startColumn, 7, c.direction);
    bomb(slot).elapsed = c.elapsed;
    EXPECT_EQ(updatesUntilResting(slot), c.steps);
    EXPECT_EQ(bomb(slot).x, 32 * c.column);
    EXPECT_EQ(bomb(slot).y, 224);
    EXPECT_EQ(tile(c.column, 7), bombCell);
    EXPECT_TRUE(live(slot));
  }
}

// Kicked right from (5, 7) to a wall on (11, 7): it crosses columns 5 to
// 10. Only old items in the cell under its centre go; the row below, one
// cell down and right of the bomb at every step, is left alone.
TEST_F(KickTest, CrushesOldItemsUnderItsCentreOnly) {
  setTile(11, 7, TileWall);
  placeItem(7, 7, ItemRangeUp, 30);
  placeItem(9, 7, ItemBombUp, 20);
  placeItem(10, 7, ItemSpeedUp, 21);
  placeItem(6, 8, ItemKick, 30);
  placeItem(8, 8, ItemPunch, 30);
  placeItem(11, 8, ItemCarry, 30);
  const int slot = kickedBomb(5, 7, 0);
  ASSERT_GT(updatesUntilResting(slot), 0);
  ASSERT_EQ(bomb(slot).x, 320);
  EXPECT_EQ(itemOn(7, 7), -1);
  EXPECT_EQ(itemOn(9, 7), ItemBombUp) << "20 steps old survives";
  EXPECT_EQ(itemOn(10, 7), -1) << "21 steps old is crushed";
  EXPECT_EQ(itemOn(6, 8), ItemKick);
  EXPECT_EQ(itemOn(8, 8), ItemPunch);
  EXPECT_EQ(itemOn(11, 8), ItemCarry);
}

}  // namespace
