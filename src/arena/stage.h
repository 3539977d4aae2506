// The 17 x 15 arena: building a stage, the cells the rules ask about, drawing.
#pragma once

#include "core/match.h"

inline StageGrid& stage = match.stage;

extern const int cornerLayout[StageCells];
extern const int openLayout[StageCells];

// Cell index of a pixel, or -1 when the pixel lies outside the grid.
// Truncation toward zero: a pixel just left of or above the grid still
// counts as column or row 0, as everywhere else in the game.
inline int cellIndexAt(int x, int y) {
  const int column = x / CellSize;
  const int row = y / CellSize;
  if (column < 0 || column >= StageColumns || row < 0 || row >= StageRows) return -1;
  return row * StageColumns + column;
}

void loadStageLayout(const int* layout);
void scatterSoftBlocks();
// No kind hidden (-1 for each).
void clearHideCounts();
// The item table's hidden counts of a HiddenItems column; HidesNothing
// hides no kind.
void setHideCounts(int column);
void hideItems();
// Once a picture, before it is drawn: where the shake puts the arena, from
// the presentation's generator, and the shake one pixel weaker.
void shakeStage(Show& s);
void drawStage(const Match& m, const Show& s);

// The danger layer reads the bombs on the cells' corners, the cells' tiles
// and the items on them. A change of the whole stage or of a whole pool
// makes the play step's next refresh rebuild the layer; a change of one
// cell is noted, and the refresh follows it only where it reaches.
inline void staleDanger() { stage.dangerFresh = 0; }

inline void noteCellBit(uint32_t (&bits)[CellBitWords], int cell) {
  if (cell >= 0 && cell < StageCells) bits[cell / 32] |= 1u << (cell % 32);
}
// A bomb came onto the corner of `cell`, left it or changed there.
inline void noteDangerBomb(int cell) { noteCellBit(stage.dangerBombsNoted, cell); }
// The tile of `cell` or the items on it changed: the arms through it may
// reach further or less far.
inline void noteDangerCell(int cell) { noteCellBit(stage.dangerCellsNoted, cell); }

void markBombCell(int x, int y);
void clearCell(int x, int y);
int takeHiddenItem(int x, int y);

struct TileInfo {
  int code;
  bool blocks;
};
// Outside the grid reads as a wall.
inline TileInfo tileAt(int x, int y) {
  const int i = cellIndexAt(x, y);
  if (i < 0) return {TileWall, true};  // nothing walks off the arena
  const int code = stage.tiles[i];
  return {code, code >= 1};
}
