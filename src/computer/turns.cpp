// How a computer fighter looks around: its cell and the cells next to it,
// its enemies, and the turns and tests its states are made of.
#include "arena/stage.h"
#include "computer/computer.h"
#include "computer/computer_parts.h"
#include "fighters/movement.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/platform.h"

namespace {

// Per facing (core/directions.h): one cell's step and the walking state
// that goes that way.
constexpr Cell FacingStep[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int WalkOfFacing[4] = {WalkRight, WalkLeft, WalkDown, WalkUp};
// The order every look around the fighter goes in.
constexpr int SidesInOrder[4] = {Facing::Right, Facing::Left, Facing::Up, Facing::Down};

int facingIndex(int facing) {
  return (facing >= Facing::Right && facing <= Facing::Up) ? facing : Facing::Right;
}

Cell neighbour(const Player& p, int facing) {
  const Cell c = centreCell(p);
  const Cell d = FacingStep[facing];
  return {c.column + d.column, c.row + d.row};
}

bool sameCell(Cell a, Cell b) { return a.column == b.column && a.row == b.row; }

// Picks one of `count` candidate facings at random and walks that way.
void turnToOneOf(Player& p, const int* candidates, int count) {
  if (count == 0) return;
  p.aiState = walkStateOf(candidates[matchRandom(count - 1)]);
}

// The open sides among `sides`, safe ones only if asked.
void turnAmong(Player& p, const int* sides, int sideCount, bool safeOnly) {
  int candidates[4];
  int count = 0;
  for (int i = 0; i < sideCount; ++i) {
    const Cell cell = neighbour(p, sides[i]);
    if (!cellOpen(cell) || (safeOnly && cellDanger(cell) != 0)) continue;
    candidates[count++] = sides[i];
  }
  turnToOneOf(p, candidates, count);
}

// Whether `target` is seen from `from` looking toward `facing`: every cell
// up to it open. The look reaches the border column or row on the right and
// at the bottom, but only the inner lane next to it on the left and the top.
bool seesAlong(Cell from, int facing, Cell target) {
  constexpr int LastLane[4] = {16, 1, 14, 1};
  const Cell d = FacingStep[facing];
  const bool horizontal = d.row == 0;
  // The walk can only meet a target on its own ray: ahead, on the same row
  // or column. Any other ends at a wall or the last lane, unseen.
  const int across = horizontal ? target.row - from.row : target.column - from.column;
  const int ahead = horizontal ? (target.column - from.column) * d.column
                               : (target.row - from.row) * d.row;
  if (across != 0 || ahead <= 0) return false;
  for (Cell cell = {from.column + d.column, from.row + d.row};;
       cell = {cell.column + d.column, cell.row + d.row}) {
    const int lane = horizontal ? cell.column : cell.row;
    const int beyond = (lane - LastLane[facing]) * (horizontal ? d.column : d.row);
    if (beyond > 0 || !cellOpen(cell)) return false;
    if (sameCell(cell, target)) return true;
  }
}

}  // namespace

Cell cellAhead(const Player& p, int steps) {
  const Cell c = centreCell(p);
  const Cell d = FacingStep[facingIndex(p.facing)];
  return {c.column + steps * d.column, c.row + steps * d.row};
}

bool cellOpen(Cell cell) {
  return tileAt(CellSize * cell.column, CellSize * cell.row).code == TileFloor;
}

int cellDanger(Cell cell) { return dangerAt(CellSize * cell.column, CellSize * cell.row); }

bool enemyAhead(const Player& p, const Player& enemy, int nearest, int farthest) {
  // The cells ahead are c + k * d: the enemy's is one of them for at most
  // one k, found on the facing's own axis.
  const Cell c = centreCell(p);
  const Cell at = centreCell(enemy);
  const Cell d = FacingStep[facingIndex(p.facing)];
  const int k = d.row == 0 ? (at.column - c.column) * d.column : (at.row - c.row) * d.row;
  return k >= nearest && k <= farthest && sameCell({c.column + k * d.column, c.row + k * d.row}, at);
}

int walkStateOf(int facing) { return WalkOfFacing[facingIndex(facing)]; }

int facingOfWalk(int state) {
  switch (state) {
    case WalkUp: return Facing::Up;
    case WalkDown: return Facing::Down;
    case WalkLeft: return Facing::Left;
    default: return Facing::Right;
  }
}

int oppositeFacing(int facing) {
  constexpr int Opposite[4] = {Facing::Left, Facing::Right, Facing::Up, Facing::Down};
  return Opposite[facingIndex(facing)];
}

void stepToward(Player& p, int facing, int s) {
  switch (facing) {
    case Facing::Right: p.x += s; collideRight(p); break;
    case Facing::Left: p.x -= s; collideLeft(p); break;
    case Facing::Down: p.y += s; collideDown(p); break;
    case Facing::Up: p.y -= s; collideUp(p); break;
    default: break;
  }
}

void turnToOpenSide(Player& p) { turnAmong(p, SidesInOrder, 4, false); }
void turnToSafeSide(Player& p) { turnAmong(p, SidesInOrder, 4, true); }

void turnHorizontal(Player& p) {
  constexpr int Sides[2] = {Facing::Right, Facing::Left};
  turnAmong(p, Sides, 2, false);
}

void turnVertical(Player& p) {
  constexpr int Sides[2] = {Facing::Up, Facing::Down};
  turnAmong(p, Sides, 2, false);
}

bool dangerAround(const Player& p) {
  for (int side : SidesInOrder) {
    if (cellDanger(neighbour(p, side)) >= 1) return true;
  }
  return false;
}

// Only a fighter that can carry and has no bazooka throws. Every enemy gets
// its draw while a bomb could still be laid, even after one said yes.
bool wantsToLob(const Player& p) {
  if ((p.abilities & AbilityCarry) == 0 || p.holding != 0 || p.rockets > 0) return false;
  bool lob = false;
  for (int slot = 0; slot < 4; ++slot) {
    const Player* enemy = enemyIn(slot, p);
    if (enemy == nullptr || p.bombCapacity <= p.bombsOut) continue;
    if (matchRandom(10) == 0 && enemyAhead(p, *enemy, 5, 7)) lob = true;
  }
  return lob;
}

// Every side an enemy can be seen down, once per enemy seen there, so two
// enemies down one corridor weigh double.
void chaseVisibleEnemy(Player& p) {
  int candidates[16];
  int count = 0;
  for (int slot = 0; slot < 4; ++slot) {
    const Player* enemy = enemyIn(slot, p);
    if (enemy == nullptr) continue;
    for (int side : SidesInOrder) {
      if (seesAlong(centreCell(p), side, centreCell(*enemy))) candidates[count++] = side;
    }
  }
  turnToOneOf(p, candidates, count);
}

void goForAdjacentItem(Player& p) {
  for (int side : SidesInOrder) {
    const Cell cell = neighbour(p, side);
    if (itemKindAt(CellSize * cell.column, CellSize * cell.row) != -1) {
      p.aiState = walkStateOf(side);
      return;
    }
  }
}
