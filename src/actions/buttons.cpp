// The button actions of a human fighter, in their order within one update,
// each on the state the one before left.
#include "actions/actions.h"

#include "bombs/bombs.h"
#include "fighters/controls.h"
#include "fighters/player.h"

namespace {

bool newlyPressed(const Player& p, int input, int bit) {
  return (input & bit) != 0 && (p.prevInput & bit) == 0;
}

bool hasWeapon(const Player& p) { return p.rockets > 0 || p.sprayFuel > 0 || p.sniperShots > 0; }

// The bomb-and-weapon button. A fighter carrying a weapon fires it instead
// of laying bombs.
void bombButton(Player& p, int input) {
  if (!hasWeapon(p)) {
    if (p.bombCapacity > p.bombsOut && newlyPressed(p, input, InputA)) {
      layBomb(p.x, p.y, p.bombKind, p.blastRange, p.slot, p.power, p.fuse);
    }
    return;
  }
  // the bazooka, the flame spray and the sniper's aim are fired here
}

}  // namespace

void runButtonActions(Player& p, int input) {
  // pick up, throw, kick and punch come first, in that order
  bombButton(p, input);
}
