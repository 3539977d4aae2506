// The danger layer: which cells a bomb lying on the floor may blast. It is
// a guess from each bomb's range and shape, made for the computer fighters;
// the blasts themselves never read it.
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "core/names.h"
#include "items/items.h"

namespace {

// The first slot whose bomb lies exactly on the corner of cell (column,
// row), spent or not; -1 when none. Bombs between cells, flying or carried
// overhead, are on no corner and count nowhere.
int firstBombOn(int column, int row) {
  for (int slot = 0; slot < BombSlots; ++slot) {
    const Bomb* b = recordAt(bombPool.pool, slot);
    if (b != nullptr && b->x == CellSize * column && b->y == CellSize * row) return slot;
  }
  return -1;
}

// The round blasts reach every cell whose corner lies strictly within
// trunc((range + 1) / 2) cells of the bomb's corner, walls included.
void addDisc(int column, int row, int range) {
  const int radius = (range + 1) / 2 * CellSize;
  for (int r = 0; r < StageRows; ++r) {
    for (int c = 0; c < StageColumns; ++c) {
      const int dx = CellSize * (column - c);
      const int dy = CellSize * (row - r);
      if (dx * dx + dy * dy < radius * radius) stage.danger[r * StageColumns + c] += 1;
    }
  }
}

// range - 1 cells along one arm, stopped by the grid's edge, by anything
// that is not floor and by an item, none of which is counted.
void addArm(int column, int row, int dx, int dy, int range) {
  for (int h = 1; h < range; ++h) {
    const int c = column + h * dx;
    const int r = row + h * dy;
    if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) return;
    const int i = r * StageColumns + c;
    if (stage.tiles[i] != TileFloor) return;
    if (itemKindAt(CellSize * c, CellSize * r) != -1) return;
    stage.danger[i] += 1;
  }
}

void addBomb(int column, int row, const Bomb& b) {
  if (b.kind == Shell || b.kind == Area) addDisc(column, row, b.range);
  // Set, not added: the bomb's own cell reads 2 whatever lay there before.
  stage.danger[row * StageColumns + column] = 2;
  if (b.range <= 1) return;
  addArm(column, row, 1, 0, b.range);
  addArm(column, row, -1, 0, b.range);
  addArm(column, row, 0, 1, b.range);
  addArm(column, row, 0, -1, b.range);
}

}  // namespace

void computeDanger() {
  for (int& d : stage.danger) d = 0;
  // Row by row, so a later bomb's arms still add to an earlier bomb's cell.
  for (int row = 0; row < StageRows; ++row) {
    for (int column = 0; column < StageColumns; ++column) {
      const int slot = firstBombOn(column, row);
      if (slot >= 0) addBomb(column, row, bombPool.pool.slots[slot]);
    }
  }
}

int dangerAt(int x, int y) {
  const int i = cellIndexAt(x, y);
  return i >= 0 ? stage.danger[i] : 0;
}
