// The 17 x 15 arena as the rules keep it: cell codes, hidden items, danger
// counts and the hidden-item counts of a round's set-up.
#pragma once

#include <cstdint>

#include "core/names.h"

constexpr int StageColumns = 17;
constexpr int StageRows = 15;
constexpr int StageCells = StageColumns * StageRows;
constexpr int CellSize = 32;

// Cell codes.
constexpr int TileFloor = 0, TileWall = 1, TileSoft = 2, bombCell = 63;

// One bit a cell.
constexpr int CellBitWords = (StageCells + 31) / 32;
// The four arms of a blast, in the order the danger layer keeps them.
constexpr int ArmRight = 0, ArmLeft = 1, ArmDown = 2, ArmUp = 3, Arms = 4;

struct StageGrid {
  int tiles[StageCells];
  int hiddenItem[StageCells];
  int danger[StageCells];
  int hideCount[ItemKinds];  // per item kind, -1 for none
  // 1 while `danger` and what it is counted from (below) are what a rebuild
  // would make of the bombs, the cells and the items as they now stand, once
  // the changes noted since are followed; 0 after a change of the whole
  // stage or a whole pool (staleDanger, arena/stage.h), which the play
  // step's next refresh answers with a rebuild.
  int dangerFresh;
  // What the danger layer counts, kept with it so that a change is followed
  // only where it reaches (computer/danger_kept.cpp). The bomb counted on a
  // cell is the lowest slot on its corner; it counts its disc and its arms.
  // They follow from the bombs, the cells and the items, so the replays need
  // not fold them.
  int16_t dangerAll[StageCells];    // the counts on each cell from every bomb counted
  int16_t dangerLater[StageCells];  // those from the bombs counted on later cells
  uint8_t dangerArms[StageCells * Arms];  // the cells each arm of a cell's bomb counts
  uint8_t dangerReach[StageCells];  // 0: no bomb counted; else 1 + the cells an arm may count
  uint8_t dangerDisc[StageCells];   // the counted bomb's disc, in cells (0: none)
  uint8_t dangerSpare[2];           // keeps the record free of padding
  // The cells where a bomb on the corner, and where the tile or the items,
  // changed since the layer was last brought up to date (noteDangerBomb and
  // noteDangerCell, arena/stage.h).
  uint32_t dangerBombsNoted[CellBitWords];
  uint32_t dangerCellsNoted[CellBitWords];
};
