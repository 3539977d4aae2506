// The danger layer's shapes, shared by the rebuild (danger.cpp) and the
// layer kept from step to step (danger_kept.cpp): which bomb a corner counts,
// the round blasts' disc and what stops an arm.
#pragma once

#include <algorithm>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "items/items.h"

// The lowest slot whose bomb lies exactly on the corner of `cell`, spent or
// not, or -1: every bomb on that corner is in the cell's list.
inline int lowestOnCorner(int cell) {
  if (bombPool.cellFirst[cell] == 0) return -1;
  const int x = CellSize * (cell % StageColumns);
  const int y = CellSize * (cell / StageColumns);
  return findInCellList(bombPool.cellFirst, bombPool.nextInCell, cell, [&](int slot) {
    const Bomb& b = bombPool.pool.slots[slot];
    return b.x == x && b.y == y;
  });
}

// The round blasts reach every cell whose corner lies strictly within
// trunc((range + 1) / 2) cells of the bomb's corner, walls included: that
// many cells, or 0 for the bombs that blast in a cross only.
inline int discCells(const Bomb& b) {
  if (b.kind != BombKind::Shell && b.kind != BombKind::Area) return 0;
  // Past the grid's diagonal a larger disc takes no more cells.
  return std::clamp((b.range + 1) / 2, 0, 2 * StageColumns);
}

// Calls visit(cell) for each cell of the disc of `cells` around (column,
// row). In cells, with every distance a whole number of cells: dc² + dr² <
// cells². Each row of the disc is one run of columns, as wide as that allows.
template <typename Visit>
void forEachDiscCell(int column, int row, int cells, Visit visit) {
  for (int r = std::max(0, row - cells + 1); r <= std::min(StageRows - 1, row + cells - 1); ++r) {
    const int left = cells * cells - (row - r) * (row - r);
    int reach = cells - 1;
    while (reach * reach >= left) --reach;
    const int from = std::max(0, column - reach);
    const int to = std::min(StageColumns - 1, column + reach);
    for (int c = from; c <= to; ++c) visit(r * StageColumns + c);
  }
}

// The most cells an arm of `b` may count: range - 1, and never more than
// the grid holds.
inline int armLimit(const Bomb& b) { return std::clamp(b.range - 1, 0, StageColumns - 1); }

// The step from one cell of an arm to the next, in cells.
constexpr int armDx(int arm) { return arm == ArmRight ? 1 : arm == ArmLeft ? -1 : 0; }
constexpr int armDy(int arm) { return arm == ArmDown ? 1 : arm == ArmUp ? -1 : 0; }

// Anything that is not floor stops an arm, and so does an item on the
// cell's corner; neither is counted.
inline bool stopsArm(int cell) {
  if (stage.tiles[cell] != TileFloor) return true;
  const int c = cell % StageColumns, r = cell / StageColumns;
  return itemField.cellFirst[cell] != 0 && itemKindAt(c * CellSize, r * CellSize) != -1;
}

// The cells an arm from (column, row) counts, up to `limit`: it stops at
// the grid's edge and at anything that stops an arm.
inline int armLength(int column, int row, int arm, int limit) {
  for (int h = 1; h <= limit; ++h) {
    const int c = column + h * armDx(arm);
    const int r = row + h * armDy(arm);
    if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) return h - 1;
    if (stopsArm(r * StageColumns + c)) return h - 1;
  }
  return limit;
}
