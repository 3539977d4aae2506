// An item panel's record and the field that holds every one in the arena.
#pragma once

#include <cstdint>

#include "core/cell_lists.h"
#include "core/pool.h"
#include "core/stage_grid.h"

constexpr int ItemSlots = 256;

struct Item {
  int x;     // a cell corner
  int y;
  int kind;  // ItemKind, 0 to ItemKinds - 1
  int age;   // steps since it was spawned
};

// The items of each cell in slot order (core/cell_lists.h), so that a
// look-up reads one cell's few items instead of the whole field. The
// field's own operations keep them (items/).
constexpr int ItemCellLists = CellLists;

struct ItemField {
  int glintTimer;  // 0..180; every item glints together at 0 to 9
  Pool<Item, ItemSlots> pool;
  int16_t cellFirst[ItemCellLists];
  int16_t nextInCell[ItemSlots];
};
