// Per-cell lists of a pool's slots, kept beside the pool so that a look-up
// reads one cell's few records instead of the whole pool. A record lies in
// the cell its corner falls in (integer division truncates toward zero, so
// -16 is column 0); every cell off the grid shares the last list. Each list
// runs in slot order through the slots' next. Both arrays hold a slot + 1,
// 0 for none, so an empty pool's lists are all zeros.
//
// The lists are a representation, not a rule: they say nothing the pool
// does not, and a list made afresh from the pool must equal the one kept.
#pragma once

#include <cstdint>

#include "core/stage_grid.h"

constexpr int CellLists = StageCells + 1;

// The list of cell (column, row); every cell off the grid shares the last.
inline int cellList(int column, int row) {
  if (column < 0 || column >= StageColumns || row < 0 || row >= StageRows) return StageCells;
  return row * StageColumns + column;
}

// The list a record whose corner is (x, y) lies in.
inline int cellListAt(int x, int y) { return cellList(x / CellSize, y / CellSize); }

// The cell whose corner is exactly (x, y), or -1.
inline int cornerCell(int x, int y) {
  if (x < 0 || y < 0 || x % CellSize != 0 || y % CellSize != 0) return -1;
  const int column = x / CellSize;
  const int row = y / CellSize;
  if (column >= StageColumns || row >= StageRows) return -1;
  return row * StageColumns + column;
}

// Puts `slot` into `list`, after every lower slot there.
template <int Slots>
void linkInCell(int16_t (&first)[CellLists], int16_t (&next)[Slots], int list, int slot) {
  int16_t* link = &first[list];
  while (*link != 0 && *link - 1 < slot) link = &next[*link - 1];
  next[slot] = *link;
  *link = (int16_t)(slot + 1);
}

// Takes `slot` out of `list`; nothing happens when it is not there.
template <int Slots>
void unlinkInCell(int16_t (&first)[CellLists], int16_t (&next)[Slots], int list, int slot) {
  int16_t* link = &first[list];
  while (*link != 0 && *link - 1 != slot) link = &next[*link - 1];
  if (*link == 0) return;
  *link = next[slot];
  next[slot] = 0;
}

template <int Slots>
void clearCellLists(int16_t (&first)[CellLists], int16_t (&next)[Slots]) {
  for (int16_t& f : first) f = 0;
  for (int16_t& n : next) n = 0;
}

// Every list made again from the pool alone: `listOf(slot)` names the list
// of each used slot.
template <int Slots, typename Used, typename ListOf>
void rebuildCellLists(int16_t (&first)[CellLists], int16_t (&next)[Slots], Used used,
                      ListOf listOf) {
  clearCellLists(first, next);
  // From the top slot down, each slot goes to the front of its list.
  for (int slot = Slots - 1; slot >= 0; --slot) {
    if (!used(slot)) continue;
    int16_t& f = first[listOf(slot)];
    next[slot] = f;
    f = (int16_t)(slot + 1);
  }
}

// Calls visit(slot) for each slot of the list, lowest first, until visit
// returns true; gives that slot, or -1.
template <int Slots, typename Visit>
int findInCellList(const int16_t (&first)[CellLists], const int16_t (&next)[Slots], int list,
                   Visit visit) {
  for (int at = first[list]; at != 0; at = next[at - 1]) {
    if (visit(at - 1)) return at - 1;
  }
  return -1;
}
