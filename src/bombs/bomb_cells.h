// Small cell and fighter helpers shared by the bomb files.
#pragma once

#include "core/directions.h"
#include "core/stage_grid.h"
#include "fighters/player.h"

// The fighter in `slot` if it is there and not dead, else nullptr.
inline Player* liveFighter(int slot) {
  Player* p = playerAt(slot);
  return (p != nullptr && p->dead != 1) ? p : nullptr;
}
// Top-left pixel of the cell a pixel lies in (truncation toward zero, so -16 is in cell 0).
inline int cellCorner(int pixel) { return CellSize * (pixel / CellSize); }
// Tile code of the cell of (x, y); anything outside the grid reads as a wall.
int tileCodeAt(int x, int y);
// True when a landing or sliding bomb cannot come to rest on cell (column,
// row): it lies outside the grid, is not floor (wall, soft block, a marked
// bomb), or is the centre cell of a live fighter.
bool cellStopsBomb(int column, int row);
// A soft block in the cell of (x, y) becomes floor and lets its hidden item out.
void breakSoftBlock(int x, int y);
// One step along a bomb's direction (core/directions.h): -1, 0 or +1 on
// each axis; any other value does not move.
int directionDx(unsigned direction);
int directionDy(unsigned direction);
