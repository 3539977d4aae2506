// Thrown and tossed bombs: landing cells, flight lengths, the arc, the wrap
// round the arena's edges and bounces off taken cells.
#include <cstring>

#include "motion_fixture.h"

namespace {

using ThrowTest = MotionFixture;

// A toss whose launch point is the bomb's own corner: three cells from
// where it lies.
void tossFromItsCell(int slot, unsigned direction) {
  const Bomb& b = BombFixture::bomb(slot);
  setBombMotion(RequestToss, direction, slot, b.x, b.y, 0);
}

int markedCells() {
  int count = 0;
  for (int code : stage.tiles) count += code == bombCell ? 1 : 0;
  return count;
}

// Five cells past an edge wraps by the arena's size: right of column 14 is
// column 2 (448 + 160 - 544 = 64), and so on. The bomb leaves 16 pixels
// past the edge and comes back in 16 pixels before the opposite one.
TEST_F(ThrowTest, WrapsRoundTheArenaEdges) {
  struct Case {
    const char* what;
    int carrierX, carrierY;
    unsigned direction;
    int leaves, comesIn;  // x or y along the flight, in two steps running
    int column, row;
  };
  const Case cases[] = {
      {"right from column 14", 448, 224, 0, 560, -16, 2, 7},
      {"left from column 2", 64, 224, 1, -16, 560, 14, 7},
      {"up from row 2", 256, 64, 2, -16, 496, 8, 12},
      {"down from row 12", 256, 384, 3, 496, -16, 8, 2},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    const int slot = carriedBomb(0, c.carrierX, c.carrierY);
    setBombMotion(RequestThrow, c.direction, slot, 0, 0, 0);
    std::vector<int> along;
    while (bomb(slot).motion != BombMotion::Resting && along.size() < 100) {
      updateBombs();
      along.push_back(c.direction < 2 ? bomb(slot).x : bomb(slot).y);
    }
    bool wrapped = false;
    for (size_t i = 1; i < along.size(); ++i) {
      if (along[i - 1] == c.leaves && along[i] == c.comesIn) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    const Bomb& b = bomb(slot);
    EXPECT_EQ(b.motion, BombMotion::Resting);
    EXPECT_EQ(b.x, 32 * c.column);
    EXPECT_EQ(b.y, 32 * c.row);
    EXPECT_EQ(tile(c.column, c.row), bombCell);
    EXPECT_EQ(markedCells(), 1);
  }
}

// Steps from the request until the bomb rests. Tossed from its own cell,
// (8, 7), a flight to the left or up tests the trailing edge and takes one
// step more than to the right or down. A carried bomb starts 16 pixels
// above its carrier's corner, so thrown up it reaches its row three steps
// sooner than thrown down.
TEST_F(ThrowTest, FlightLengthDependsOnTheEdgeThatLands) {
  struct Case {
    const char* what;
    bool carried;
    unsigned direction;
    int steps, column, row;
  };
  const Case cases[] = {
      {"tossed right", false, 0, 13, 11, 7}, {"tossed left", false, 1, 14, 5, 7},
      {"tossed up", false, 2, 14, 8, 4},     {"tossed down", false, 3, 13, 8, 10},
      {"thrown right", true, 0, 21, 13, 7},  {"thrown left", true, 1, 22, 3, 7},
      {"thrown up", true, 2, 20, 8, 2},      {"thrown down", true, 3, 23, 8, 12},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    int slot = 0;
    if (c.carried) {
      slot = carriedBomb(0, 256, 224);
      setBombMotion(RequestThrow, c.direction, slot, 0, 0, 0);
    } else {
      slot = lay(8, 7, BombKind::Plain, 1);
      tossFromItsCell(slot, c.direction);
    }
    EXPECT_EQ(updatesUntilResting(slot), c.steps);
    EXPECT_EQ(bomb(slot).x, 32 * c.column);
    EXPECT_EQ(bomb(slot).y, 32 * c.row);
    EXPECT_EQ(tile(c.column, c.row), bombCell);
  }
}

// The carrier on (3, 7) throws right at (8, 7). A taken cell sends the
// bomb on one cell at a time until a free one.
TEST_F(ThrowTest, BouncesOffTakenCellsToTheFirstFreeOne) {
  struct Case {
    const char* what;
    void (*setUp)();
    int column;
  };
  const Case cases[] = {
      {"free floor", [] {}, 8},
      {"wall", [] { setTile(8, 7, TileWall); }, 9},
      {"soft block", [] { setTile(8, 7, TileSoft); }, 9},
      {"resting bomb", [] { lay(8, 7, BombKind::Plain, 1); }, 9},
      {"live fighter", [] { fighter(1, 8, 7); }, 9},
      {"fighter whose centre is in the cell", [] { fighter(1, 7, 7).x = 241; }, 9},
      {"dead fighter takes no cell", [] { fighter(1, 8, 7).dead = 1; }, 8},
      {"wall, then soft block", [] {
         setTile(8, 7, TileWall);
         setTile(9, 7, TileSoft);
       }, 10},
      // Off the grid at column 17, then 544 + 32 wraps to 32.
      {"walls up to the right edge: back in at column 1", [] {
         for (int column = 8; column < StageColumns; ++column) setTile(column, 7, TileWall);
       }, 1},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    const int slot = carriedBomb(0, 96, 224);
    c.setUp();
    setBombMotion(RequestThrow, 0, slot, 0, 0, 0);
    ASSERT_GT(updatesUntilResting(slot), 0);
    EXPECT_EQ(bomb(slot).x, 32 * c.column);
    EXPECT_EQ(bomb(slot).y, 224);
    EXPECT_EQ(tile(c.column, 7), bombCell);
  }
}

// Five cells down from row 10 aims at y 480: not wrapped, so row 15, past
// the grid. That counts as taken; the bounce wraps to row 1, a wall, and the
// next bounce lands on row 2. Nothing outside the tiles is touched.
TEST_F(ThrowTest, TargetBelowTheGridBouncesRoundSafely) {
  const int slot = carriedBomb(0, 160, 320);
  setTile(5, 1, TileWall);
  const StageGrid before = stage;
  setBombMotion(RequestThrow, 3, slot, 0, 0, 0);
  bool bouncedOffGrid = false, cameInFromTop = false;
  for (int step = 0; step < 100 && bomb(slot).motion != BombMotion::Resting; ++step) {
    updateBombs();
    const Bomb& b = bomb(slot);
    if (b.motion == BombMotion::Launching && b.x == 160 && b.y == 480) bouncedOffGrid = true;
    if (b.y == -16) cameInFromTop = true;
  }
  EXPECT_TRUE(bouncedOffGrid);
  EXPECT_TRUE(cameInFromTop);
  EXPECT_EQ(bomb(slot).motion, BombMotion::Resting);
  EXPECT_EQ(bomb(slot).x, 160);
  EXPECT_EQ(bomb(slot).y, 64);
  StageGrid expected = before;
  expected.tiles[2 * StageColumns + 5] = bombCell;
  // The cells and corners the danger layer noted on the way are its own
  // reminders for its next refresh, not a change of the stage.
  std::memcpy(expected.dangerBombsNoted, stage.dangerBombsNoted, sizeof stage.dangerBombsNoted);
  std::memcpy(expected.dangerCellsNoted, stage.dangerCellsNoted, sizeof stage.dangerCellsNoted);
  EXPECT_EQ(std::memcmp(&stage, &expected, sizeof stage), 0);
}

// Three-cell tosses. Horizontal: y = targetY - h - 32 with targetY 240;
// vertical: x = targetX - h - 32 with targetX 272. With 3.14 in single
// precision the peak is 15 (π would give 16), and 80 of 96 pixels flown
// gives 8 (π would give 7).
TEST_F(ThrowTest, ArcFollowsTheSinglePrecisionSine) {
  struct Case {
    unsigned direction;
    int step;  // flying steps after the launching one
    int x, y;
  };
  const Case cases[] = {
      {0, 1, 136, 204}, {0, 3, 152, 197},  {0, 6, 176, 193},  {0, 10, 208, 200},
      {0, 11, 216, 204}, {2, 6, 225, 272}, {2, 10, 232, 240},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " step " << c.step);
    const int slot = c.direction == 0 ? lay(4, 7, BombKind::Plain, 1) : lay(8, 10, BombKind::Plain, 1);
    tossFromItsCell(slot, c.direction);
    for (int i = 0; i <= c.step; ++i) updateBombs();
    ASSERT_EQ(bomb(slot).motion, BombMotion::Flying);
    EXPECT_EQ(bomb(slot).x, c.x);
    EXPECT_EQ(bomb(slot).y, c.y);
  }
}

// The height at a pixel flown depends on the flight's length too: the same
// pixel of flights of other lengths, one after another and then all again,
// each as the single-precision sine gives it, past the flight's end as well.
TEST_F(ThrowTest, TheArcOfEachFlightLengthIsItsOwn) {
  struct Case {
    int cells, flown, height;  // the pixels flown once this step has moved it
  };
  const Case cases[] = {
      {3, 48, 15}, {5, 48, 12}, {1, 16, 15}, {16, 256, 15},
      {16, 48, 4}, {3, 96, 0},  {2, 8, 6},   {5, 168, -2},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.cells << " cells, " << c.flown << " flown");
      Bomb b{};
      b.motion = BombMotion::Flying;
      b.direction = 0;  // right, toward a landing cell far ahead
      b.flightCells = c.cells;
      b.flownX = c.flown - 8;
      b.targetX = 400;
      b.targetY = 240;
      moveFlyingBomb(b);
      EXPECT_EQ(b.x, 8);
      EXPECT_EQ(b.y, 240 - c.height - 32);
    }
  }
}

}  // namespace
