// Cell and fighter helpers shared by the bomb files.
#include "bombs/bomb_cells.h"

#include "arena/stage.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "items/items.h"

int tileCodeAt(int x, int y) { return tileAt(x, y).code; }

bool cellStopsBomb(int column, int row) {
  // Checked on cell numbers, not pixels: a pixel just left of or above the
  // grid truncates into column or row 0, a cell number does not.
  if (column < 0 || column >= StageColumns || row < 0 || row >= StageRows) return true;
  if (stage.tiles[row * StageColumns + column] != TileFloor) return true;
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = liveFighter(slot);
    if (p == nullptr) continue;
    if ((p->x + 16) / CellSize == column && (p->y + 16) / CellSize == row) return true;
  }
  return false;
}

void breakSoftBlock(int x, int y) {
  const int cx = cellCorner(x);
  const int cy = cellCorner(y);
  clearCell(cx, cy);
  spawnEffect(cx, cy, EffectDebris);
  const int hidden = takeHiddenItem(cx, cy);
  // The cell is floor now, so the free-cell check lets the item out.
  if (hidden != -1) spawnItem(cx, cy, hidden, true);
}

int directionDx(unsigned direction) { return sideDx(bombSide(direction)); }
int directionDy(unsigned direction) { return sideDy(bombSide(direction)); }
