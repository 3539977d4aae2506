// Pieces the soak's checks share: the message maker, the arena's bounds
// and small questions about cells and bombs.
#pragma once

#include <string>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "stage_events/stage_events.h"
#include "items/items.h"

// A one-line description, printf style.
[[gnu::format(printf, 1, 2)]] std::string say(const char* format, ...);

inline bool inBattle() { return scene == SceneStandard || scene == SceneFullPower || scene == SceneEvent; }

inline bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A fighter's corner stays inside the hard walls round the border: no
// walk, push or lane pull can carry it into them.
constexpr int FighterLeft = 32, FighterRight = 480, FighterTop = 32, FighterBottom = 416;
// Thrown bombs leave one edge and come back in at the other; with the arc
// they reach up to a cell beyond the playfield.
constexpr int FlightLeft = -32, FlightRight = 560, FlightTop = -32, FlightBottom = 496;
// Shells and shots go off in the wall that stops them.
constexpr int ShotLeft = 0, ShotRight = 512, ShotTop = 0, ShotBottom = 448;

inline int tileOfCell(int column, int row) { return stage.tiles[row * StageColumns + column]; }

inline bool onCellCorner(int x, int y) {
  return x % CellSize == 0 && y % CellSize == 0 && within(x, 0, (StageColumns - 1) * CellSize) &&
         within(y, 0, (StageRows - 1) * CellSize);
}

inline bool liveBomb(int slot) {
  return slotInUse(bombPool.pool, slot) && bombPool.pool.slots[slot].kind != BombKind::Spent;
}
