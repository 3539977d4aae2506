// The odds of the random item draw (drawItemKind, items/loot.cpp) for each
// kind, worked out from the item table: a first draw of FirstItemDraw + 1
// values gives a first-draw-only kind its own number; every other value
// goes on to the second draw, which picks any kind and keeps a kind with a
// gate only when matchRandom(gate) gives 0. The table's gates themselves are
// pinned by tests/items/item_table_test.cpp.
#pragma once

#include <vector>

#include "core/item_table.h"

inline std::vector<double> itemDrawOdds(int ItemRow::*gate) {
  const double firstValues = FirstItemDraw + 1;
  std::vector<double> odds(ItemKinds, 0.0);
  double firstOnly = 0, passing = 0;
  for (const ItemRow& row : itemTable) {
    if (row.firstDrawOnly == 1) {
      firstOnly += 1;
    } else {
      passing += row.*gate == 0 ? 1.0 : 1.0 / (row.*gate + 1);
    }
  }
  for (int kind = 0; kind < ItemKinds; ++kind) {
    const ItemRow& row = itemTable[kind];
    const double pass = row.*gate == 0 ? 1.0 : 1.0 / (row.*gate + 1);
    odds[kind] = row.firstDrawOnly == 1 ? 1 / firstValues : (firstValues - firstOnly) / firstValues * pass / passing;
  }
  return odds;
}
