#include "items/item_cells.h"

#include "arena/stage.h"

// Every change of the lists is a change of the items the danger layer reads.

void indexItem(ItemField& field, int slot) {
  const int list = itemListOf(field.pool.slots[slot]);
  linkInCell(field.cellFirst, field.nextInCell, list, slot);
  noteDangerCell(list);  // the shared list off the grid is no cell
}

void unindexItem(ItemField& field, int slot) {
  const int list = itemListOf(field.pool.slots[slot]);
  unlinkInCell(field.cellFirst, field.nextInCell, list, slot);
  noteDangerCell(list);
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
