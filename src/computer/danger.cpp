// The danger layer: which cells a bomb lying on the floor may blast. It is
// a guess from each bomb's range and shape, made for the computer fighters;
// the blasts themselves never read it.
//
// Here it is made whole, the plain way, from the bomb pool's and the item
// field's lists by cell: what the layer kept from step to step
// (danger_kept.cpp) must always come to.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "computer/computer.h"
#include "computer/danger_shape.h"
#include "core/names.h"

namespace {

// The cells whose corner holds a bomb, in cell order, each with the lowest
// bomb slot there, spent or not.
struct BombCells {
  int16_t cell[BombSlots];
  int16_t slot[BombSlots];
  int count;
};

// Each bomb on a corner that is the lowest slot there, put in cell order.
void listBombCells(BombCells& list) {
  list.count = 0;
  forEachUsed(bombPool.pool, [&](int slot, const Bomb& b) {
    const int cell = cornerCell(b.x, b.y);
    if (cell < 0 || lowestOnCorner(cell) != slot) return;
    int at = list.count;
    for (; at > 0 && list.cell[at - 1] > cell; --at) {
      list.cell[at] = list.cell[at - 1];
      list.slot[at] = list.slot[at - 1];
    }
    list.cell[at] = (int16_t)cell;
    list.slot[at] = (int16_t)slot;
    list.count += 1;
  });
}

void addBomb(int (&danger)[StageCells], int column, int row, const Bomb& b) {
  forEachDiscCell(column, row, discCells(b), [&](int cell) { danger[cell] += 1; });
  // Set, not added: the bomb's own cell reads 2 whatever lay there before.
  danger[row * StageColumns + column] = 2;
  for (int arm = 0; arm < Arms; ++arm) {
    const int cells = armLength(column, row, arm, armLimit(b));
    for (int h = 1; h <= cells; ++h) {
      danger[(row + h * armDy(arm)) * StageColumns + column + h * armDx(arm)] += 1;
    }
  }
}

}  // namespace

void buildDanger(int (&danger)[StageCells]) {
  BombCells bombs;
  listBombCells(bombs);
  std::memset(danger, 0, sizeof danger);
  // Row by row, so a later bomb's arms still add to an earlier bomb's cell.
  for (int k = 0; k < bombs.count; ++k) {
    const int cell = bombs.cell[k];
    addBomb(danger, cell % StageColumns, cell / StageColumns, bombPool.pool.slots[bombs.slot[k]]);
  }
}
