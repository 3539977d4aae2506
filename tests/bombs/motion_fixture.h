// Bomb tests for carried, thrown and kicked bombs: the clean arena plus a
// carried bomb and counting steps until a bomb comes to rest.
#pragma once

#include "bomb_fixture.h"

class MotionFixture : public BombFixture {
 public:
  // Runs updateBombs until the bomb in `slot` rests; the number of passes,
  // 0 if it was still moving after `limit`.
  static int updatesUntilResting(int slot, int limit = 200) {
    for (int pass = 1; pass <= limit; ++pass) {
      updateBombs();
      if (bomb(slot).motion == BombMotion::Resting) return pass;
    }
    return 0;
  }

  // Fighter `carrier` stands with its corner at (x, y), picks up a fresh
  // ownerless bomb from its centre cell and carries it for one step, so
  // the bomb rides at (x, y - 16). Returns the bomb's slot.
  static int carriedBomb(int carrier, int x, int y) {
    Player& p = fighter(carrier, 0, 0);
    p.x = x;
    p.y = y;
    layBomb(x, y, BombKind::Plain, 1, NO_OWNER, 300, 180);
    const int slot = bombAt(x + 16, y + 16);
    setBombMotion(RequestPickUp, 0, slot, 0, 0, carrier);
    updateBombs();
    return slot;
  }
};
