#include "items/item_cells.h"

#include "arena/stage.h"

// Every change of the lists is a change of the items the danger layer reads.

void indexItem(ItemField& field, int slot) {
  linkInCell(field.cellFirst, field.nextInCell, itemListOf(field.pool.slots[slot]), slot);
  staleDanger();
}

void unindexItem(ItemField& field, int slot) {
  unlinkInCell(field.cellFirst, field.nextInCell, itemListOf(field.pool.slots[slot]), slot);
  staleDanger();
}

void clearItemIndex(ItemField& field) {
  clearCellLists(field.cellFirst, field.nextInCell);
  staleDanger();
}

void rebuildItemIndex(ItemField& field) {
  rebuildCellLists(
      field.cellFirst, field.nextInCell, [&](int slot) { return field.pool.used[slot]; },
      [&](int slot) { return itemListOf(field.pool.slots[slot]); });
}
