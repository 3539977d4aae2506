// Thrown, tossed and bouncing bombs: the landing cell worked out from the
// launch point, the arc through the air with the arena's edges wrapping
// round, and the landing, or a bounce one cell further when the cell is
// taken.
#include <cmath>
#include <cstdint>

#include "arena/stage.h"
#include "bombs/bomb_cells.h"
#include "arena/geometry.h"
#include "bombs/bombs.h"

namespace {

bool horizontal(unsigned direction) { return acrossSide(bombSide(direction)); }

// The bomb leaves one edge 16 pixels past it and comes back in 16 pixels
// before the opposite one.
void wrapRound(unsigned direction, int& x, int& y) {
  switch (bombSide(direction)) {
    case Facing::Right: if (x > ArenaWidth + 16) x = -16; break;
    case Facing::Left: if (x < -16) x = ArenaWidth + 16; break;
    case Facing::Up: if (y < -16) y = ArenaHeight + 16; break;
    case Facing::Down: if (y > ArenaHeight + 16) y = -16; break;
    default: break;
  }
}

// How far the bomb bulges off its line: 0 at the start, 15 at mid-flight.
// Single precision throughout, 3.14 included, so the peak stays at 15.
int arcOf(int flown, int span) {
  const float a = (float)flown / (float)span;
  const float s = std::sin(a * 3.14f);
  return (int)(16.0f * s);
}

// The sine is the dearest part of a flying bomb's step, and the flights are
// few: each height is worked out once, by arcOf itself, and kept for every
// flight after. 0 for a height not yet worked out, else the height + 17
// (it lies within -16 to 16). Nothing of the match: it follows from the two
// numbers alone.
constexpr int KeptFlightCells = 16;
uint8_t keptArc[KeptFlightCells + 1][CellSize * KeptFlightCells + 1];

int arcHeight(const Bomb& b) {
  const int flown = horizontal(b.direction) ? b.flownX : b.flownY;
  // A flight always spans at least one cell.
  const int cells = b.flightCells > 0 ? b.flightCells : 1;
  const int span = CellSize * cells;
  if (cells > KeptFlightCells || flown < 0 || flown > span) return arcOf(flown, span);
  uint8_t& kept = keptArc[cells][flown];
  if (kept == 0) kept = (uint8_t)(arcOf(flown, span) + 17);
  return kept - 17;
}

// The leading edge decides for right and down, the trailing edge (x + 32,
// y + 32) for left and up. A bomb without a direction comes down at once.
bool overLandingCell(const Bomb& b) {
  switch (bombSide(b.direction)) {
    case Facing::Right: return b.x / CellSize == b.targetX / CellSize;
    case Facing::Left: return (b.x + CellSize) / CellSize == b.targetX / CellSize;
    case Facing::Up: return (b.y + CellSize) / CellSize == b.targetY / CellSize;
    case Facing::Down: return b.y / CellSize == b.targetY / CellSize;
    default: return true;
  }
}

void land(Bomb& b) {
  const int column = b.targetX / CellSize;
  const int row = b.targetY / CellSize;
  moveBombTo(b, CellSize * column, CellSize * row);
  if (!cellStopsBomb(column, row)) {
    b.motion = BombMotion::Resting;
    markBombCell(b.x, b.y);
    return;
  }
  // Taken, or off the grid: a fresh one-cell flight from this cell in the
  // same direction, again and again until a cell is free.
  b.launchX = b.x;
  b.launchY = b.y;
  b.flownX = 0;
  b.flownY = 0;
  b.flightCells = 1;
  b.motion = BombMotion::Launching;
}

}  // namespace

void moveLaunchingBomb(Bomb& b) {
  // The fuse pauses while a bomb is in the air; it does not move this step.
  b.fuseRunning = 0;
  const int reach = CellSize * b.flightCells;
  int x = b.launchX;
  int y = b.launchY;
  // Wrapped once, so even a flight longer than the arena lands inside it;
  // a target exactly on the far edge is left alone and bounces back in.
  switch (bombSide(b.direction)) {
    case Facing::Right: x += reach; if (x > ArenaWidth) x -= ArenaWidth; break;
    case Facing::Left: x -= reach; if (x < 0) x += ArenaWidth; break;
    case Facing::Up: y -= reach; if (y < 0) y += ArenaHeight; break;
    case Facing::Down: y += reach; if (y > ArenaHeight) y -= ArenaHeight; break;
    default: break;
  }
  b.targetX = x + 16;
  b.targetY = y + 16;
  b.motion = BombMotion::Flying;
}

void moveFlyingBomb(Bomb& b) {
  b.fuseRunning = 0;
  // Worked out whole and then moved once: the bomb passes no corner on the way.
  int x = b.x + 8 * directionDx(b.direction);
  int y = b.y + 8 * directionDy(b.direction);
  if (horizontal(b.direction)) {
    b.flownX += 8;
  } else {
    b.flownY += 8;
  }
  wrapRound(b.direction, x, y);
  // Drawn 16 pixels above its row (or left of its column) and bulging
  // further at mid-flight.
  const int h = arcHeight(b);
  if (horizontal(b.direction)) {
    y = b.targetY - h - 32;
  } else {
    x = b.targetX - h - 32;
  }
  moveBombTo(b, x, y);
  if (overLandingCell(b)) land(b);
}
