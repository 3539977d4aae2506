// The item field's per-cell lists (core/item_record.h), kept by the field's
// own operations: every used slot is in the list of its item's cell, the
// lists in slot order.
#pragma once

#include "core/cell_lists.h"
#include "core/match.h"

// The list of cell (column, row); every cell off the grid shares the last.
inline int itemCellList(int column, int row) { return cellList(column, row); }
// The list an item lies in.
inline int itemListOf(const Item& item) { return cellListAt(item.x, item.y); }
// After the slot has been filled.
void indexItem(ItemField& field, int slot);
// Before or after the slot is freed; the item must not have moved.
void unindexItem(ItemField& field, int slot);
void clearItemIndex(ItemField& field);
// Every list made again from the pool alone (a field filled by hand, or
// the soak's check on a copy); the danger layer is left as fresh as it was.
void rebuildItemIndex(ItemField& field);

// Calls visit(slot, item) for each item of the list, lowest slot first,
// until visit returns true; gives that slot, or -1.
template <typename Visit>
int findInItemList(const ItemField& field, int list, Visit visit) {
  return findInCellList(field.cellFirst, field.nextInCell, list,
                        [&](int slot) { return visit(slot, field.pool.slots[slot]); });
}
