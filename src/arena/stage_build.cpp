// Building the arena of a round: layout, soft blocks, the items under them.
#include "arena/stage.h"
#include "core/item_table.h"
#include "platform/platform.h"

namespace {
// Searching for a free block gives up after this many tries per item kind,
// so a stage with too few blocks simply hides fewer items.
constexpr int HideAttemptLimit = 1000000;
}  // namespace

void loadStageLayout(const int* layout) {
  for (int i = 0; i < StageCells; ++i) {
    stage.tiles[i] = layout[i] >= 1 ? layout[i] : TileFloor;
    stage.hiddenItem[i] = -1;
    stage.danger[i] = 0;
  }
  staleDanger();
  show.shake = 0;
}

void scatterSoftBlocks() {
  staleDanger();
  for (int i = 0; i < StageCells; ++i) {
    if (stage.tiles[i] == TileFloor) {
      // Random numbers are drawn for free cells only: a round's stage
      // depends on the layout as much as on the random generator.
      if (matchRandom(100) > 30) stage.tiles[i] = TileSoft;
    } else if (stage.tiles[i] == TileSoft) {
      stage.tiles[i] = TileFloor;  // a start corner kept clear
    }
  }
}

void clearHideCounts() {
  for (int& count : stage.hideCount) count = -1;
}

void setHideCounts(int column) {
  clearHideCounts();
  if (column < 0 || column >= HiddenItemColumns) return;
  for (int kind = 0; kind < ItemKinds; ++kind) stage.hideCount[kind] = itemTable[kind].hidden[column];
}

void hideItems() {
  for (int kind = 0; kind < ItemKinds; ++kind) {
    if (stage.hideCount[kind] == -1) continue;
    int attempts = 0;
    do {
      const int column = matchRandom(StageColumns - 1);
      const int row = matchRandom(StageRows - 1);
      const int i = row * StageColumns + column;
      if (stage.tiles[i] == TileSoft && stage.hiddenItem[i] == -1) {
        stage.hiddenItem[i] = kind;
        stage.hideCount[kind] -= 1;
      }
      ++attempts;
    } while (stage.hideCount[kind] > 0 && attempts <= HideAttemptLimit);
  }
}
