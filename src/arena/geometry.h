// The arena's measures in pixels: the grid starts at (0, 0) and the side
// panel begins where the arena ends.
#pragma once

#include "core/stage_grid.h"

constexpr int ArenaWidth = StageColumns * CellSize;  // 544
constexpr int ArenaHeight = StageRows * CellSize;    // 480
constexpr int ArenaMiddleX = ArenaWidth / 2;         // 272
constexpr int ArenaMiddleY = ArenaHeight / 2;        // 240
// The top-left pixel of the centre cell, column 8 and row 7.
constexpr int CentreCellX = StageColumns / 2 * CellSize;  // 256
constexpr int CentreCellY = StageRows / 2 * CellSize;     // 224
// The top-left pixel of the last column and of the last row.
constexpr int LastColumnX = ArenaWidth - CellSize;  // 512
constexpr int LastRowY = ArenaHeight - CellSize;    // 448
