// An item panel's record and the field that holds every one in the arena.
#pragma once

#include <cstdint>

#include "core/pool.h"
#include "core/stage_grid.h"

constexpr int ItemSlots = 256;

struct Item {
  int x;     // a cell corner
  int y;
  int kind;  // ItemKind, 0 to ItemKinds - 1
  int age;   // steps since it was spawned
};

// The items of each cell in slot order, so that a look-up reads one cell's
// few items instead of the whole field: a list per cell (an item lies in
// the cell its corner falls in; anything off the grid shares the last
// list) through each slot's next. Both hold a slot + 1, 0 for none, so an
// empty field is all zeros. The field's own operations keep it (items/).
constexpr int ItemCellLists = StageCells + 1;

struct ItemField {
  int glintTimer;  // 0..180; every item glints together at 0 to 9
  Pool<Item, ItemSlots> pool;
  int16_t cellFirst[ItemCellLists];
  int16_t nextInCell[ItemSlots];
};
