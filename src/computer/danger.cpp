// The danger layer: which cells a bomb lying on the floor may blast. It is
// a guess from each bomb's range and shape, made for the computer fighters;
// the blasts themselves never read it.
//
// It is built from the bomb pool's and the item field's lists by cell, and
// built again in an update step only when a bomb, a cell or an item it reads
// has changed since (stage.dangerFresh).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "core/names.h"
#include "items/items.h"

namespace {

// The cells whose corner holds a bomb, in cell order, each with the lowest
// bomb slot there, spent or not.
struct BombCells {
  int16_t cell[BombSlots];
  int16_t slot[BombSlots];
  int count;
};

// The lowest slot whose bomb lies exactly on the corner of `cell`: every
// bomb on that corner is in the cell's list.
int lowestOnCorner(int cell) {
  const int x = CellSize * (cell % StageColumns);
  const int y = CellSize * (cell / StageColumns);
  return findInCellList(bombPool.cellFirst, bombPool.nextInCell, cell, [&](int slot) {
    const Bomb& b = bombPool.pool.slots[slot];
    return b.x == x && b.y == y;
  });
}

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

// The round blasts reach every cell whose corner lies strictly within
// trunc((range + 1) / 2) cells of the bomb's corner, walls included.
// In cells, with every distance a whole number of cells: dc² + dr² < cells².
// Each row of the disc is one run of columns, as wide as that allows.
void addDisc(int (&danger)[StageCells], int column, int row, int range) {
  const int cells = (range + 1) / 2;
  if (cells <= 0) return;
  for (int r = std::max(0, row - cells + 1); r <= std::min(StageRows - 1, row + cells - 1); ++r) {
    const int left = cells * cells - (row - r) * (row - r);
    int reach = cells - 1;
    while (reach * reach >= left) --reach;
    const int from = std::max(0, column - reach);
    const int to = std::min(StageColumns - 1, column + reach);
    for (int c = from; c <= to; ++c) danger[r * StageColumns + c] += 1;
  }
}

// range - 1 cells along one arm, stopped by the grid's edge, by anything
// that is not floor and by an item on the cell's corner, none of which is
// counted.
void addArm(int (&danger)[StageCells], int column, int row, int dx, int dy, int range) {
  for (int h = 1; h < range; ++h) {
    const int c = column + h * dx;
    const int r = row + h * dy;
    if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) return;
    const int i = r * StageColumns + c;
    if (stage.tiles[i] != TileFloor) return;
    if (itemField.cellFirst[i] != 0 && itemKindAt(c * CellSize, r * CellSize) != -1) return;
    danger[i] += 1;
  }
}

void addBomb(int (&danger)[StageCells], int column, int row, const Bomb& b) {
  if (b.kind == BombKind::Shell || b.kind == BombKind::Area) addDisc(danger, column, row, b.range);
  // Set, not added: the bomb's own cell reads 2 whatever lay there before.
  danger[row * StageColumns + column] = 2;
  if (b.range <= 1) return;
  addArm(danger, column, row, 1, 0, b.range);
  addArm(danger, column, row, -1, 0, b.range);
  addArm(danger, column, row, 0, 1, b.range);
  addArm(danger, column, row, 0, -1, b.range);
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

void computeDanger() {
  buildDanger(stage.danger);
  stage.dangerFresh = 1;
}

void refreshDanger() {
  if (stage.dangerFresh != 1) computeDanger();
}
