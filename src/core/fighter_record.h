// A fighter's record, the four fighter slots and who drives each slot.
#pragma once

#include <cstdint>

// The bits of a fighter's `abilities`.
constexpr int AbilityCarry = 1, AbilityPunch = 2, AbilityKick = 4;

struct Player {
  int aiState;
  uint8_t aiWaited;
  uint8_t holding;
  uint8_t aiming;
  uint8_t spare;  // keeps the record free of padding: a saved match is compared byte for byte
  int hp;
  int damageTaken;
  int wins;
  int lockTimer;
  int prevInput;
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
  int facing;  // Facing (core/directions.h)
  int animCounter;
  int animTicks;
  int animFrames;
};

// The four fighter slots (players 1 to 4). An empty slot reads as nullptr.
struct PlayerSlots {
  Player fighter[4];
  bool filled[4];
};

constexpr int StrengthNormal = 0, StrengthEasy = 1, StrengthHard = 2;

struct PlayerSetup {
  int source[4];
  int strength[4];  // each computer fighter's strength: 0 normal, 1 easy, 2 hard (StrengthNormal...)
};
