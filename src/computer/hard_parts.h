// What a hard computer fighter steers by: when the known blasts reach each
// cell, and how soon the fighter can stand in each cell without being in
// one. Both are made afresh each update from the match as it stands, so
// nothing outlives the update.
#pragma once

#include <cstdint>

#include "core/stage_grid.h"
#include "fighters/player.h"

constexpr int NoBlast = 1 << 20;

// Per cell, the first and the last update from now (1 is the end of this
// one) at which a known blast reaches it; NoBlast for none.
struct BlastClock {
  int first[StageCells];
  int last[StageCells];
};

// A bomb the fighter thinks of laying under itself, added to the clock.
struct PlannedBomb {
  int cell;
  int kind;
  int range;
  int fuse;
};

// Resting and sliding bombs, each at its own fuse or, set off by another's
// blast, with it (in a rippling chain ten updates later); the `extras`
// planned bombs too. Thrown bombs count where they land, kicked ones on
// every cell of their way; carried ones are left out.
void readBlastClock(BlastClock& clock, const PlannedBomb* extra, int extras);

// For each cell: the update the fighter's centre can first be in it, going
// by open cells and never in a cell at one of its blasts, and the facing of
// the first step there; NoBlast where it cannot get. The fighter's own
// cell reads 0 with no facing (-1).
struct Routes {
  int arrive[StageCells];
  int8_t firstFacing[StageCells];
};
void planRoutes(const Player& p, const BlastClock& clock, Routes& routes);

// A cell the fighter may stay in from update `arrive` on: no blast comes
// later, with a few updates to spare.
bool staysSafe(const BlastClock& clock, int cell, int arrive);

// The cell of the fighter's centre, as an index of the stage's cells.
int centreIndex(const Player& p);

// The hard and the easy computer's updates, after the common part.
void updateHardFighter(Player& p);
void updateEasyFighter(Player& p);
