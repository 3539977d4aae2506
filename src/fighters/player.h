// One fighter: its record, the four global slots, start values and the
// per-step update.
#pragma once

#include "core/directions.h"
#include "core/match.h"

inline PlayerSlots& players = match.players;

// The fighter in a slot, or nullptr for an empty slot or any index outside.
inline const Player* playerAt(const Match& m, int slot) {
  if (slot < 0 || slot > 3 || !m.players.filled[slot]) return nullptr;
  return &m.players.fighter[slot];
}
inline Player* playerAt(int slot) {
  if (slot < 0 || slot > 3 || !match.players.filled[slot]) return nullptr;
  return &match.players.fighter[slot];
}
// Fills slot `slot` with a fresh fighter and returns it.
Player* createFighter(int sheet, int slot);
void deleteFighter(int slot);
void deleteAllFighters();

void resetFighterStandard(Player& p);
void resetFighterFullPower(Player& p);
void resetFighterEvent(Player& p);
// Top-left pixel of each slot's start cell.
void placeAtStartCorner(Player& p);

// The stock of the weapon an item kind gives: shells for the bazooka, shots
// for the rifle, fuel for the spray.
int& weaponStock(Player& p, int kind);
// Takes the first power-up a dead fighter still has away from it, in the
// item table's loot order, and returns the item kind that gives it back, or
// -1 when nothing is left.
int takeLoot(Player& p);
