// The danger layer: which cells a bomb lying on the floor may blast. It is
// a guess from each bomb's range and shape, made for the computer fighters;
// the blasts themselves never read it.
//
// It is rebuilt every update step, so the bomb and item pools are each read
// once into a per-cell index first, instead of being searched once per cell.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "core/names.h"
#include "items/items.h"

namespace {

// What lies exactly on each cell's corner: the lowest bomb slot there,
// spent or not (-1 for none), and the kind of the lowest item slot there
// (-1 for none), as itemKindAt reports it. The cells holding a bomb are
// also listed, in cell order.
struct CornerIndex {
  int16_t bombSlot[StageCells];
  int itemKind[StageCells];
  int16_t bombCells[StageCells];
  int bombCellCount;
};

// The cell whose corner is exactly (x, y), or -1. Bombs between cells,
// flying or carried overhead, are on no corner and count nowhere.
int cellOnCorner(int x, int y) {
  if (x < 0 || y < 0 || x % CellSize != 0 || y % CellSize != 0) return -1;
  const int column = x / CellSize;
  const int row = y / CellSize;
  if (column >= StageColumns || row >= StageRows) return -1;
  return row * StageColumns + column;
}

// Keeps the list of bomb cells in cell order as each cell joins it.
void listBombCell(CornerIndex& index, int cell) {
  int at = index.bombCellCount++;
  for (; at > 0 && index.bombCells[at - 1] > cell; --at) index.bombCells[at] = index.bombCells[at - 1];
  index.bombCells[at] = (int16_t)cell;
}

// Walking each pool upward, a cell keeps the first (lowest) slot found on it.
void indexCorners(CornerIndex& index) {
  std::memset(index.bombSlot, 0xFF, sizeof index.bombSlot);
  std::fill(std::begin(index.itemKind), std::end(index.itemKind), -1);
  index.bombCellCount = 0;
  forEachUsed(bombPool.pool, [&](int slot, const Bomb& b) {
    const int cell = cellOnCorner(b.x, b.y);
    if (cell < 0 || index.bombSlot[cell] >= 0) return;
    index.bombSlot[cell] = (int16_t)slot;
    listBombCell(index, cell);
  });
  bool kindSet[StageCells] = {};
  forEachUsed(itemField.pool, [&](int, const Item& item) {
    const int cell = cellOnCorner(item.x, item.y);
    if (cell < 0 || kindSet[cell]) return;
    kindSet[cell] = true;
    index.itemKind[cell] = item.kind;
  });
}

// The round blasts reach every cell whose corner lies strictly within
// trunc((range + 1) / 2) cells of the bomb's corner, walls included.
void addDisc(int column, int row, int range) {
  const int cells = (range + 1) / 2;
  const int radius = cells * CellSize;
  // Only cells within `cells` of the bomb on both axes can lie inside.
  for (int r = std::max(0, row - cells); r <= std::min(StageRows - 1, row + cells); ++r) {
    for (int c = std::max(0, column - cells); c <= std::min(StageColumns - 1, column + cells); ++c) {
      const int dx = CellSize * (column - c);
      const int dy = CellSize * (row - r);
      if (dx * dx + dy * dy < radius * radius) stage.danger[r * StageColumns + c] += 1;
    }
  }
}

// range - 1 cells along one arm, stopped by the grid's edge, by anything
// that is not floor and by an item, none of which is counted.
void addArm(const CornerIndex& index, int column, int row, int dx, int dy, int range) {
  for (int h = 1; h < range; ++h) {
    const int c = column + h * dx;
    const int r = row + h * dy;
    if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) return;
    const int i = r * StageColumns + c;
    if (stage.tiles[i] != TileFloor) return;
    if (index.itemKind[i] != -1) return;
    stage.danger[i] += 1;
  }
}

void addBomb(const CornerIndex& index, int column, int row, const Bomb& b) {
  if (b.kind == Shell || b.kind == Area) addDisc(column, row, b.range);
  // Set, not added: the bomb's own cell reads 2 whatever lay there before.
  stage.danger[row * StageColumns + column] = 2;
  if (b.range <= 1) return;
  addArm(index, column, row, 1, 0, b.range);
  addArm(index, column, row, -1, 0, b.range);
  addArm(index, column, row, 0, 1, b.range);
  addArm(index, column, row, 0, -1, b.range);
}

}  // namespace

void computeDanger() {
  CornerIndex index;
  indexCorners(index);
  std::memset(stage.danger, 0, sizeof stage.danger);
  // Row by row, so a later bomb's arms still add to an earlier bomb's cell.
  for (int k = 0; k < index.bombCellCount; ++k) {
    const int cell = index.bombCells[k];
    const Bomb& b = bombPool.pool.slots[index.bombSlot[cell]];
    addBomb(index, cell % StageColumns, cell / StageColumns, b);
  }
}

int dangerAt(int x, int y) {
  const int i = cellIndexAt(x, y);
  return i >= 0 ? stage.danger[i] : 0;
}
