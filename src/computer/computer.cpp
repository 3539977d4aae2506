// One update of a computer fighter after the common steps every fighter
// runs: the state step, then a look at what lies ahead and around, the
// attacks, the bombs within reach and the items underfoot.
#include "computer/computer.h"

#include "actions/action_parts.h"
#include "computer/computer_parts.h"
#include "fighters/player.h"
#include "items/items.h"

namespace {

void takeItemUnderfoot(Player& p) {
  const int item = takeItem(p.x, p.y);
  if (item != -1) applyItem(p, item);
}

}  // namespace

// On a safe cell next to danger the fighter waits. A waiting fighter whose
// cell ahead is safe walks off to a safe side, even while locked.
void watchDanger(Player& p) {
  if (dangerAt(p.x + 16, p.y + 16) != 0 || p.aiWaited != 0) return;
  if (dangerAround(p)) p.aiState = Wait;
  const Probe ahead = punchLaunchPoint(p);
  if (p.aiState == Wait && dangerAt(ahead.x, ahead.y) == 0) turnToSafeSide(p);
}

void updateNormalFighter(Player& p, bool mayAttack) {
  p.aiWaited = 0;
  runStateStep(p);
  faceBlockAhead(p);
  watchDanger(p);
  // A waiting fighter stays out of fights.
  if (p.aiState != Wait && mayAttack) attackEnemies(p);
  throwHeldBomb(p);
  if (mayAttack) {
    kickBombAhead(p);
    punchBombAhead(p);
  }
  takeItemUnderfoot(p);
  if (p.lockTimer > 0) p.lockTimer -= 1;
}
