// The 17 x 15 arena as the rules keep it: cell codes, hidden items, danger
// counts and the hidden-item counts of a round's set-up.
#pragma once

#include "core/names.h"

constexpr int StageColumns = 17;
constexpr int StageRows = 15;
constexpr int StageCells = StageColumns * StageRows;
constexpr int CellSize = 32;

// Cell codes.
constexpr int TileFloor = 0, TileWall = 1, TileSoft = 2, bombCell = 63;

struct StageGrid {
  int tiles[StageCells];
  int hiddenItem[StageCells];
  int danger[StageCells];
  int hideCount[ItemKinds];  // per item kind, -1 for none
  // 1 while `danger` is what a rebuild from the bombs, the cells and the
  // items as they now stand would give; whatever changes one of them clears
  // it (staleDanger, arena/stage.h), and the play step rebuilds only then.
  int dangerFresh;
};
