// An item panel's record and the field that holds every one in the arena.
#pragma once

#include "core/pool.h"

constexpr int ItemSlots = 256;

struct Item {
  int x;     // a cell corner
  int y;
  int kind;  // ItemKind, 0 to 18
  int age;   // steps since it was spawned
};

struct ItemField {
  int glintTimer;  // 0..180; every item glints together at 0 to 9
  Pool<Item, ItemSlots> pool;
};
