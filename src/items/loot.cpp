// A defeated fighter gives its power-ups back, one per drop.
#include "fighters/player.h"
#include "items/items.h"

void dropLoot(Player& p) {
  const int kind = takeLoot(p);
  if (kind < 0) return;
  dropItemAtRandom(kind);
}

// Placeholder until the item field lands: the power-up is lost.
void dropItemAtRandom(int) {}
