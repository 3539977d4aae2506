// The bomb pool and the questions others ask it: which bomb lies where, how
// it moves, and setting off the bomb on a cell.
#include "arena/stage.h"
#include "bombs/bomb_cells.h"
#include "bombs/bombs.h"


int bombAt(int x, int y) {
  // Only a bomb exactly on the corner counts: one moving between cells is
  // not found, while a spent one still waiting for the pool's next pass is.
  // Its corner falls in the cell of (x, y): that cell's list holds it, and
  // most cells' lists are empty.
  if (bombPool.cellFirst[cellList(x / CellSize, y / CellSize)] == 0) return -1;
  const int cx = cellCorner(x);
  const int cy = cellCorner(y);
  return findBombInCell(x / CellSize, y / CellSize,
                        [&](int, const Bomb& b) { return b.x == cx && b.y == cy; });
}

int bombMotionOf(int slot) {
  const Bomb* b = recordAt(bombPool.pool, slot);
  return b != nullptr ? b->motion : -1;
}

namespace {

// Lowest live bomb in the cell of (x, y) that lies or slides on the floor;
// carried and flying bombs are out of reach of blasts and weapons.
Bomb* detonatableAt(int x, int y) {
  const int column = x / CellSize;
  const int row = y / CellSize;
  const int slot = findBombInCell(column, row, [&](int, const Bomb& b) {
    if (b.kind == BombKind::Spent || b.x / CellSize != column || b.y / CellSize != row) return false;
    return b.motion == BombMotion::Resting || b.motion == BombMotion::Sliding;
  });
  return recordAt(bombPool.pool, slot);
}

}  // namespace

void detonateAt(int x, int y, int mode) {
  Bomb* b = detonatableAt(x, y);
  if (b == nullptr) return;
  if (mode == -1 && battleRules.rippleChains == 1) {
    // A rippling chain: whatever was left, ten steps to go.
    b->elapsed = b->fuse - 10;
    return;
  }
  // Inside the caller's blast: this bomb's blast runs to its end first.
  explodeBomb(*b);
}
