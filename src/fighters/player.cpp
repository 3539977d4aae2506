// The four fighter slots and the start values of a fighter.
#include "fighters/player.h"

#include "core/assets.h"
#include "core/match_state.h"

Player* playerAt(int slot) {
  if (slot < 0 || slot > 3 || !players.filled[slot]) return nullptr;
  return &players.fighter[slot];
}

Player* createFighter(int sheet, int slot) {
  if (slot < 0 || slot > 3) return nullptr;
  Player& p = players.fighter[slot];
  p = Player{};
  pictures.fighters[slot] = sheet;
  p.slot = slot;
  p.hp = 1;
  p.bombCapacity = 1;
  p.blastRange = 3;
  p.speed = 1;
  p.animTicks = 12;
  p.animFrames = 4;
  p.x = 32;
  p.y = 32;
  p.fuse = 180;
  p.facing = Down;
  p.cellWidth = 32;
  p.cellHeight = 32;
  players.filled[slot] = true;
  return &p;
}

void deleteFighter(int slot) {
  if (slot < 0 || slot > 3) return;
  players.fighter[slot] = Player{};
  pictures.fighters[slot] = 0;
  players.filled[slot] = false;
}

void deleteAllFighters() {
  for (int slot = 0; slot < 4; ++slot) deleteFighter(slot);
}

namespace {

// What every round starts from. wins, sheet, slot, prevInput, heldBomb and
// aiWaited carry over from round to round, so they are left alone.
void resetRoundCommon(Player& p) {
  p.aiState = 0;
  p.holding = 0;
  p.aiming = 0;
  p.damageTaken = 0;
  p.lockTimer = 0;
  p.dead = 0;
  p.bombKind = 0;
  p.bombsOut = 0;
  p.rockets = 0;
  p.invincibleTimer = 0;
  p.speedBonus = 0;
  p.sprayFuel = 0;
  p.sniperShots = 0;
  p.hurtTimer = 0;
  p.updateCount = 0;
  p.cycle = 0;
  p.animCounter = 0;
  p.x = 0;
  p.y = 0;
  p.fuse = 180;
  p.facing = Down;
  p.animFrames = 4;
  p.cellWidth = 32;
  p.cellHeight = 32;
}

}  // namespace

void resetFighterStandard(Player& p) {
  resetRoundCommon(p);
  p.hp = 1;
  p.power = 1;
  p.bombCapacity = 1;
  p.blastRange = 3;
  p.speed = 1;
  p.abilities = 0;
  p.animTicks = 12;
}

void resetFighterFullPower(Player& p) {
  resetRoundCommon(p);
  p.hp = 1;
  p.power = 1;
  p.bombCapacity = 8;
  p.blastRange = 16;
  p.speed = speedLimit;
  p.abilities = AbilityCarry | AbilityPunch | AbilityKick;
  p.animTicks = 8;
}

void resetFighterEvent(Player& p) {
  resetRoundCommon(p);
  p.hp = 10000;
  p.power = 250;
  p.shownPower = 0;
  p.bombCapacity = 1;
  p.blastRange = 3;
  p.speed = 1;
  p.abilities = 0;
  p.animTicks = 12;
}

void placeAtStartCorner(Player& p) {
  static const int cornerX[4] = {32, 480, 32, 480};
  static const int cornerY[4] = {32, 32, 416, 416};
  if (p.slot < 0 || p.slot > 3) return;
  p.x = cornerX[p.slot];
  p.y = cornerY[p.slot];
}

int takeLoot(Player& p) {
  if (p.bombKind == 1) { p.bombKind = 0; return 7; }
  if (p.bombKind == 3) { p.bombKind = 0; return 3; }
  if (p.bombKind == 4) { p.bombKind = 0; return 4; }
  if (p.bombCapacity > 1) { --p.bombCapacity; return 1; }
  if (p.blastRange == 16) { p.blastRange = 3; return 6; }
  if (p.blastRange > 3) { --p.blastRange; return 0; }
  if (p.speed > 1) { --p.speed; return 2; }
  if (p.power > 250) {
    p.power -= 250;
    if (p.power < 250) p.power = 250;
    return 8;
  }
  if (p.fuse < 180) { p.fuse += 30; return 9; }
  if (p.rockets > 0) {
    p.rockets -= 10;
    if (p.rockets < 0) p.rockets = 0;
    return 10;
  }
  if (p.abilities & AbilityCarry) { p.abilities &= ~AbilityCarry; return 3; }
  if (p.abilities & AbilityKick) { p.abilities &= ~AbilityKick; return 5; }
  if (p.abilities & AbilityPunch) { p.abilities &= ~AbilityPunch; return 4; }
  return -1;
}
