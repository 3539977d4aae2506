#include "items/item_cells.h"

void indexItem(ItemField& field, int slot) {
  linkInCell(field.cellFirst, field.nextInCell, itemListOf(field.pool.slots[slot]), slot);
}

void unindexItem(ItemField& field, int slot) {
  unlinkInCell(field.cellFirst, field.nextInCell, itemListOf(field.pool.slots[slot]), slot);
}

void clearItemIndex(ItemField& field) { clearCellLists(field.cellFirst, field.nextInCell); }

void rebuildItemIndex(ItemField& field) {
  rebuildCellLists(
      field.cellFirst, field.nextInCell, [&](int slot) { return field.pool.used[slot]; },
      [&](int slot) { return itemListOf(field.pool.slots[slot]); });
}
