// The 17 x 15 arena: cell codes, hidden items, danger counts, screen shake.
#pragma once

constexpr int StageColumns = 17;
constexpr int StageRows = 15;
constexpr int StageCells = StageColumns * StageRows;
constexpr int CellSize = 32;

// Cell codes.
constexpr int TileFloor = 0, TileWall = 1, TileSoft = 2, bombCell = 63;

struct StageGrid {
  int tileSheet;
  int tiles[StageCells];
  int hiddenItem[StageCells];
  int danger[StageCells];
  int shake;
  int hideCount[32];
};

extern StageGrid stage;
extern const int cornerLayout[StageCells];
extern const int openLayout[StageCells];

// Cell index of a pixel, or -1 when the pixel lies outside the grid.
int cellIndexAt(int x, int y);

void loadStageLayout(const int* layout);
void scatterSoftBlocks();
void clearHideCounts();
void hideItems();
void drawStage();

void markBombCell(int x, int y);
void clearCell(int x, int y);
int takeHiddenItem(int x, int y);

struct TileInfo {
  int code;
  bool blocks;
};
// Outside the grid reads as a wall.
TileInfo tileAt(int x, int y);
