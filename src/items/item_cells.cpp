/*
 * Keeps a linked list of item slots for each stage cell, so the items on a cell are found without
 * scanning the pool. Links hold slot + 1 and 0 ends a list, in ascending slot order: slots 2 and 5
 * on one cell give first 3, then 6, then 0.
 */
#include "items/item_cells.h"

int itemCellList(int column, int row) {
  // Everything off the stage shares one extra list after the last cell.
  if (column < 0 || column >= StageColumns || row < 0 || row >= StageRows) return StageCells;
  return row * StageColumns + column;
}

// Integer division truncates toward zero, as the look-ups compare cells.
int itemListOf(const Item& item) { return itemCellList(item.x / CellSize, item.y / CellSize); }

void indexItem(ItemField& field, int slot) {
  int16_t* link = &field.cellFirst[itemListOf(field.pool.slots[slot])];
  while (*link != 0 && *link - 1 < slot) link = &field.nextInCell[*link - 1];
  field.nextInCell[slot] = *link;
  *link = (int16_t)(slot + 1);
}

void unindexItem(ItemField& field, int slot) {
  // The list is found from the item's position, so unindex it before it moves.
  int16_t* link = &field.cellFirst[itemListOf(field.pool.slots[slot])];
  while (*link != 0 && *link - 1 != slot) link = &field.nextInCell[*link - 1];
  if (*link == 0) return;
  *link = field.nextInCell[slot];
  field.nextInCell[slot] = 0;
}

void clearItemIndex(ItemField& field) {
  for (int16_t& first : field.cellFirst) first = 0;
  for (int16_t& next : field.nextInCell) next = 0;
}

void rebuildItemIndex(ItemField& field) {
  clearItemIndex(field);
  // From the top slot down, each item goes to the front of its list.
  for (int slot = ItemSlots - 1; slot >= 0; --slot) {
    // Adding at the front while counting down gives indexItem's ascending order without walking
    // the lists.
    if (!field.pool.used[slot]) continue;
    int16_t& first = field.cellFirst[itemListOf(field.pool.slots[slot])];
    field.nextInCell[slot] = first;
    first = (int16_t)(slot + 1);
  }
}
