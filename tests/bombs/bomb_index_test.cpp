// The bomb pool's lists by cell against plain searches of the whole pool:
// thousands of random adds, moves and removals, on and off the grid and
// between cells, each answer compared with the lowest matching slot, and the
// lists compared with lists made afresh from the pool.
#include <cstring>
#include <random>

#include "bomb_fixture.h"
#include "bombs/bomb_cells.h"

namespace {

class BombIndexTest : public BombFixture {};

// The lowest used slot lying exactly on the corner of the cell of (x, y):
// bombAt as it was before the pool had lists.
int searchedBombAt(int x, int y) {
  const int cx = cellCorner(x), cy = cellCorner(y);
  for (int slot = 0; slot < BombSlots; ++slot) {
    const Bomb& b = bombPool.pool.slots[slot];
    if (bombPool.pool.used[slot] && b.x == cx && b.y == cy) return slot;
  }
  return -1;
}

// Mostly corners of a small patch (crowded cells), sometimes between cells,
// half a cell off, or off the grid on either side as far as a flight goes.
int randomCoordinate(std::mt19937& rng, int cells) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int cell = pick(0, 3) == 0 ? pick(-1, cells) : pick(3, 6);
  switch (pick(0, 7)) {
    case 0: return CellSize * cell + pick(1, CellSize - 1);
    case 1: return CellSize * cell - 16;
    default: return CellSize * cell;
  }
}

void expectListsAsMadeAfresh(int step) {
  static BombPool fresh;
  fresh = bombPool;
  rebuildBombIndex(fresh);
  ASSERT_EQ(std::memcmp(fresh.cellFirst, bombPool.cellFirst, sizeof fresh.cellFirst), 0) << step;
  ASSERT_EQ(std::memcmp(fresh.nextInCell, bombPool.nextInCell, sizeof fresh.nextInCell), 0)
      << step;
}

TEST_F(BombIndexTest, EveryAnswerIsTheLowestSlotASearchFinds) {
  std::mt19937 rng(90517u);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int step = 0; step < 20000; ++step) {
    const int x = randomCoordinate(rng, StageColumns), y = randomCoordinate(rng, StageRows);
    const int slot = pick(0, 40);
    switch (pick(0, 9)) {
      case 0: case 1: case 2: {
        Bomb b{};
        b.x = x;
        b.y = y;
        addBomb(b);
        break;
      }
      case 3: case 4: case 5: case 6:
        // A free slot's record moves too, and stays out of every list.
        moveBombTo(bombPool.pool.slots[slot], x, y);
        break;
      case 7: case 8: removeBomb(slot); break;
      default:
        if (pick(0, 60) == 0) clearBombs();
        break;
    }
    ASSERT_EQ(bombAt(x, y), searchedBombAt(x, y)) << step;
    expectListsAsMadeAfresh(step);
  }
}

// A bomb kicked across a row leaves each cell's list as its corner leaves
// the cell, and the pool's pass takes a spent bomb out of its list.
TEST_F(BombIndexTest, ASlidingBombMovesFromListToListAndLeavesWhenSpent) {
  const int slot = lay(3, 5, BombKind::Plain, 2);
  ASSERT_GE(slot, 0);
  Bomb& b = bomb(slot);
  b.elapsed = 20;
  setBombMotion(RequestKick, BombDirection::Right, slot, 0, 0, 0);
  for (int i = 0; i < 12 && b.motion == BombMotion::Sliding; ++i) {
    updateBomb(b);
    expectListsAsMadeAfresh(i);
  }
  EXPECT_EQ(bombAt(b.x, b.y), slot);
  explodeBomb(b);
  updateBombs();
  expectListsAsMadeAfresh(100);
  EXPECT_EQ(bombPool.cellFirst[cellListAt(b.x, b.y)], 0);
}

}  // namespace
