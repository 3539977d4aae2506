// Every bomb in the arena, and everything else that is launched and later
// goes off (bazooka shells, sniper shots): the record, the one pool, the
// operations that make them, their per-step update, their blasts and their
// drawing.
#pragma once

#include <cstdint>

#include "core/match.h"
#include "core/names.h"

inline BombPool& bombPool = match.bombs;

// Empties every slot (a round set-up, leaving a match).
void clearBombs();

// ---- the pool and its bombs by cell (bombs/bomb_index.cpp) ------------------------
// Every bomb enters, moves and leaves through these, so that each cell's
// list always holds the bombs whose corner falls in it.
// `b` in the lowest empty slot and in its cell's list; nullptr when the pool is full.
Bomb* addBomb(const Bomb& b);
// A bomb's corner moves to (x, y). A record outside the pool just moves.
void moveBombTo(Bomb& b, int x, int y);
// The slot freed and out of its list; an empty slot is left alone.
void removeBomb(int slot);
// Every list made again from the pool alone (a pool filled by hand, or the
// soak's check of the lists kept, on a copy). The bombs stay as they are,
// so the danger layer is left as fresh as it was.
void rebuildBombIndex(BombPool& bombs);
// Calls visit(slot, bomb) for each bomb of the list of cell (column, row)
// (core/cell_lists.h: off the grid, the shared list), lowest slot first,
// until visit answers true; gives that slot, or -1.
template <typename Visit>
int findBombInCell(int column, int row, Visit visit) {
  return findInCellList(bombPool.cellFirst, bombPool.nextInCell, cellList(column, row),
                        [&](int slot) { return visit(slot, bombPool.pool.slots[slot]); });
}

// ---- making bombs --------------------------------------------------------------
// A bomb on the centre cell of the fighter-sized box at (x, y). Refused
// without a sound on a blocked cell, in a full pool or where a bomb already
// lies exactly on that cell.
void layBomb(int x, int y, int kind, int range, int owner, int damage, int fuse);
// `by`: the fighter slot that fires it, for the results' kills.
void fireShell(int x, int y, int range, int damage, unsigned direction, int by);
void fireShot(int x, int y, int damage, unsigned direction, int by);
// The fighter slot a hit from `b` is counted for: its owner, or the
// fighter that fired a shell or shot; NobodyToBlame for a bomb of nobody's.
int blameOf(const Bomb& b);
// One bomb falling on a random free floor cell; gives up after 101 tries.
void dropRandomBomb();

// ---- queries -----------------------------------------------------------------------
// Slot of a bomb lying exactly on the corner of the cell of (x, y), spent or
// not; -1 if none.
int bombAt(int x, int y);
// The motion of the bomb in `slot`; -1 for an empty slot or any index outside.
int bombMotionOf(int slot);
// Sets off the resting or sliding bomb in the cell of (x, y). mode -1 is a
// blast's chain, which the event battle delays by 10 steps; anything else
// goes off at once.
void detonateAt(int x, int y, int mode);

// ---- carried, thrown and kicked bombs -----------------------------------------------
// request: RequestPickUp, RequestThrow, RequestToss, RequestKick or
// RequestRandomThrow. The launch point is read only by the toss and the
// carrier argument only by the pick-up; the throws start from the fighter
// in the bomb's own carrier slot. An empty slot or any other request does
// nothing.
void setBombMotion(int request, unsigned direction, int slot, int launchX, int launchY,
                   int carrier);
// The per-step motion of a bomb that is not resting, by its motion state,
// called by tendGroundBomb after the cell mark and the spark.
void moveHeldBomb(Bomb& b);
void moveLaunchingBomb(Bomb& b);
void moveFlyingBomb(Bomb& b);
void moveSlidingBomb(Bomb& b);

// ---- the per-step update ----------------------------------------------------------
void updateBombs();
void updateBomb(Bomb& b);
// Bombs that lie or move on the floor: cell mark, spark, motion, item crushing.
void tendGroundBomb(Bomb& b);
void moveShell(Bomb& b);
void moveShot(Bomb& b);

// ---- blasts ------------------------------------------------------------------------------
void explodeBomb(Bomb& b);
// One cell of a cross blast, (dx, dy) cells from the bomb; false ends the arm.
bool blastCell(Bomb& b, int dx, int dy);
void shellBlast(Bomb& b);
void areaBlast(Bomb& b);

// ---- drawing -------------------------------------------------------------------------------
// Once a picture, before it is drawn: every giant bomb's shiver, from the
// presentation's generator (a skipped picture must never shift the match's).
void shiverGiantBombs(const BombPool& bombs, Show& s);
// `shiverX`/`shiverY` are the giant bomb's rolls; other bombs ignore them.
void drawBomb(int sheet, const Bomb& b, int shiverX = 0, int shiverY = 0);
// Every bomb but the carried ones, which drawHeldBombs draws over the
// fighters so that a bomb held overhead is never hidden by its carrier.
void drawBombs(const Match& m, const Show& s);
void drawHeldBombs(const Match& m, const Show& s);
