// The pieces the computer control is built from: looking around the
// fighter's cell, the turns, and the steps of one update.
#pragma once

#include "core/stage_grid.h"
#include "fighters/player.h"

// A cell of the grid by column and row.
struct Cell {
  int column;
  int row;
};

// The cell of the fighter's centre.
inline Cell centreCell(const Player& p) {
  return {(p.x + 16) / CellSize, (p.y + 16) / CellSize};
}
// The cell `steps` cells from the fighter's centre cell along its facing.
Cell cellAhead(const Player& p, int steps);
// Open means plain floor; outside the grid reads as a wall.
bool cellOpen(Cell cell);
int cellDanger(Cell cell);
// The live fighter in `slot` other than `self`, or nullptr.
inline Player* enemyIn(int slot, const Player& self) {
  Player* other = playerAt(slot);
  if (other == nullptr || other == &self || other->dead == 1) return nullptr;
  return other;
}
// True when `enemy` stands from `nearest` to `farthest` cells ahead of `p`.
bool enemyAhead(const Player& p, const Player& enemy, int nearest, int farthest);

// Facing (core/directions.h) and walking state, both ways.
int walkStateOf(int facing);
int facingOfWalk(int state);
int oppositeFacing(int facing);
// One walking step of s pixels toward `facing`, settled by the collision
// operation of that side.
void stepToward(Player& p, int facing, int s);

// Each turn picks one of its candidate sides at random and stores it as a
// walking state; with no candidate nothing changes and nothing is drawn.
void turnToOpenSide(Player& p);
void turnToSafeSide(Player& p);
void turnHorizontal(Player& p);
void turnVertical(Player& p);
// Any neighbour cell with danger 1 or more.
bool dangerAround(const Player& p);
bool wantsToLob(const Player& p);
void chaseVisibleEnemy(Player& p);
void goForAdjacentItem(Player& p);

// The steps of updateComputerFighter after the state step.
void runStateStep(Player& p);
void faceBlockAhead(Player& p);
void watchDanger(Player& p);
void attackEnemies(Player& p);
void throwHeldBomb(Player& p);
void kickBombAhead(Player& p);
void punchBombAhead(Player& p);
// The bomb the fighter would lay with its button.
void layOwnBomb(const Player& p);
bool carriesWeapon(const Player& p);
