// The pool's bombs by cell (core/bomb_record.h): every way into, across and
// out of the pool keeps them, so a look-up by cell reads one short list.
// The danger layer reads the bombs on the cells' corners: a bomb coming,
// going, or moving to or from a corner is noted for it (arena/stage.h).
#include <cstdint>

#include "arena/stage.h"
#include "bombs/bombs.h"

namespace {

int listOf(const Bomb& b) { return cellListAt(b.x, b.y); }

// The slot of a bomb record inside the pool, or -1 for a record elsewhere
// (a test's bomb on the stack) or in a free slot.
int pooledSlot(const Bomb& b) {
  const auto at = reinterpret_cast<std::uintptr_t>(&b);
  const auto from = reinterpret_cast<std::uintptr_t>(bombPool.pool.slots);
  if (at < from || at >= from + sizeof bombPool.pool.slots) return -1;
  const int slot = (int)((at - from) / sizeof(Bomb));
  return bombPool.pool.used[slot] ? slot : -1;
}

}  // namespace

Bomb* addBomb(const Bomb& b) {
  Bomb* placed = occupySlot(bombPool.pool, b);
  if (placed == nullptr) return nullptr;
  linkInCell(bombPool.cellFirst, bombPool.nextInCell, listOf(b), (int)(placed - bombPool.pool.slots));
  noteDangerBomb(cornerCell(b.x, b.y));
  return placed;
}

void moveBombTo(Bomb& b, int x, int y) {
  if (b.x == x && b.y == y) return;  // a carried bomb over a fighter standing still
  const int slot = pooledSlot(b);
  const int before = listOf(b);
  if (slot >= 0) {
    noteDangerBomb(cornerCell(b.x, b.y));
    noteDangerBomb(cornerCell(x, y));
  }
  b.x = x;
  b.y = y;
  const int after = listOf(b);
  if (slot < 0 || after == before) return;
  unlinkInCell(bombPool.cellFirst, bombPool.nextInCell, before, slot);
  linkInCell(bombPool.cellFirst, bombPool.nextInCell, after, slot);
}

void removeBomb(int slot) {
  const Bomb* b = recordAt(bombPool.pool, slot);
  if (b == nullptr) return;
  unlinkInCell(bombPool.cellFirst, bombPool.nextInCell, listOf(*b), slot);
  noteDangerBomb(cornerCell(b->x, b->y));
  freeSlot(bombPool.pool, slot);
}

void clearBombs() {
  clearPool(bombPool.pool);
  clearCellLists(bombPool.cellFirst, bombPool.nextInCell);
  staleDanger();
}

void rebuildBombIndex(BombPool& bombs) {
  rebuildCellLists(
      bombs.cellFirst, bombs.nextInCell, [&](int slot) { return bombs.pool.used[slot]; },
      [&](int slot) { return listOf(bombs.pool.slots[slot]); });
}
