// One play step as the battle runs it, without the drawing.
#pragma once

#include "bombs/bombs.h"
#include "computer/computer.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "items/items.h"
#include "fighter_step/fighter_update.h"

inline void playStep() {
  ageItems();
  updateBombs();
  computeDanger();
  updateEffects();
  for (int slot = 0; slot < 4; ++slot) {
    if (Player* p = playerAt(slot)) updateFighter(*p);
  }
}
