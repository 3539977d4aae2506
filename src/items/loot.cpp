// Items that land on a random free cell: the event battle's deliveries and
// the power-ups a defeated fighter gives back, and the draw of a random kind.
#include "arena/stage.h"
#include "core/assets.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/platform.h"

namespace {

constexpr int DropAttempts = 1000001;

// Plain floor with nothing lying on it. A bomb that has not marked its
// cell yet, or a fighter standing there, does not count against it.
bool freeForDrop(int column, int row) {
  const int x = column * CellSize, y = row * CellSize;
  return tileAt(x, y).code == TileFloor && itemKindAt(x, y) == -1;
}

bool anyCellFreeForDrop() {
  for (int row = 0; row < StageRows; ++row) {
    for (int column = 0; column < StageColumns; ++column) {
      if (freeForDrop(column, row)) return true;
    }
  }
  return false;
}

}  // namespace

void dropItemAtRandom(int kind) {
  // A packed arena would otherwise spend a million draws finding nothing.
  // Looking first draws nothing from the generator, so wherever a drop is
  // possible the cells drawn are the same as without the look.
  if (!anyCellFreeForDrop()) return;
  for (int attempt = 0; attempt < DropAttempts; ++attempt) {
    const int column = matchRandom(StageColumns - 1);
    const int row = matchRandom(StageRows - 1);
    if (!freeForDrop(column, row)) continue;
    spawnItem(column * CellSize, row * CellSize, kind, true);
    playEffect(sounds.itemset);
    return;
  }
}

int drawItemKind(int ItemRow::*gate) {
  const int first = matchRandom(FirstItemDraw);
  if (first < ItemKinds && itemTable[first].firstDrawOnly == 1) return first;
  for (;;) {
    const int kind = matchRandom(ItemKinds - 1);
    const ItemRow& row = itemTable[kind];
    if (row.firstDrawOnly == 1) continue;
    if (row.*gate == 0 || matchRandom(row.*gate) == 0) return kind;
  }
}

void dropLoot(Player& p) {
  const int kind = takeLoot(p);
  if (kind < 0) return;
  dropItemAtRandom(kind);
}
