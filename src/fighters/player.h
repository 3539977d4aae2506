// One fighter: its record, the four global slots, start values and the
// per-step update.
#pragma once

#include <cstdint>

constexpr int AbilityCarry = 1, AbilityPunch = 2, AbilityKick = 4;

struct Player {
  int aiState;
  uint8_t aiWaited;
  uint8_t holding;
  uint8_t aiming;
  int hp;
  int damageTaken;
  int wins;
  int lockTimer;
  int prevInput;
  int sheet;
  int cellWidth;
  int cellHeight;
  int x;
  int y;
  int heldBomb;
  int abilities;
  int dead;
  int bombCapacity;
  int bombKind;
  int bombsOut;
  int blastRange;
  int speed;
  int power;
  int shownPower;
  int rockets;
  int invincibleTimer;
  int speedBonus;
  int sprayFuel;
  int sniperShots;
  int fuse;
  int hurtTimer;
  int slot;
  int updateCount;
  int cycle;
  int facing;
  int animCounter;
  int animTicks;
  int animFrames;
};

// The four fighter slots (players 1 to 4). An empty slot reads as nullptr.
struct PlayerSlots {
  Player fighter[4];
  bool filled[4];
};

extern PlayerSlots players;

Player* playerAt(int slot);
// Fills slot `slot` with a fresh fighter and returns it.
Player* createFighter(int sheet, int slot);
void deleteFighter(int slot);
void deleteAllFighters();

void resetFighterStandard(Player& p);
void resetFighterFullPower(Player& p);
void resetFighterEvent(Player& p);
// Top-left pixel of each slot's start cell.
void placeAtStartCorner(Player& p);

int toBombDirection(int facing);
// Takes the first power-up a dead fighter still has away from it and returns
// the item kind that gives it back, or -1 when nothing is left.
int takeLoot(Player& p);
