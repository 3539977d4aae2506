// One simulation step of a fighter: controls or the computer, walking,
// actions, pick-ups, and the steps of a defeated fighter.
#include "fighter_step/fighter_update.h"

#include "actions/actions.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/damage.h"
#include "fighters/movement.h"
#include "fighters/player.h"
#include "core/assets.h"
#include "items/items.h"

namespace {

void countUpdate(Player& p) {
  ++p.cycle;
  ++p.updateCount;
  if (p.cycle > 60) p.cycle = 0;
  if (p.hurtTimer > 0) --p.hurtTimer;
}

// A fighter at 0 hit points dies on its next update. It stays in its slot so
// that it keeps handing its power-ups back, every fifth update.
void runDeathStep(Player& p) {
  p.hp = 0;
  if (p.dead != 1) {
    countFall(p);
    playEffect(sounds.dead);
    spawnEffect(p.x, p.y, EffectDefeatSpin);
    spawnEffect(p.x, p.y, EffectPuff);
  }
  p.dead = 1;
  if (p.cycle % 5 == 0) dropLoot(p);
}

// The input word of this update, or -1 when the computer drives the fighter.
int inputOf(const Player& p) {
  const int source = (p.slot >= 0 && p.slot <= 3) ? playerSetup.source[p.slot] : -1;
  if (source < 0 || source > 7) return 0;
  return readControls(source);
}

}  // namespace

void updateFighter(Player& p) {
  countUpdate(p);
  if (p.hp <= 0) {
    runDeathStep(p);
    return;
  }
  // An aimed sniper shot leaves once the lock has run out, the way the
  // fighter faces now. An item taken during the aim may have zeroed the
  // shots; the count never goes below 0, or the next rifle would give none.
  if (p.aiming == 1 && p.lockTimer <= 0) {
    if (p.sniperShots > 0) p.sniperShots -= 1;
    p.aiming = 0;
    fireShot(p.x, p.y, p.power, toBombDirection(p.facing), p.slot);
  }

  // While invincible the fighter's own invincible step counts the timer down;
  // otherwise a stale bonus must not outlive it.
  if (p.invincibleTimer > 0) {
    runInvincibleStep(p);
  } else {
    p.invincibleTimer = 0;
    p.speedBonus = 0;
  }
  if (p.bombsOut < 0) p.bombsOut = 0;

  const int input = inputOf(p);
  if (input == -1) {
    updateComputerFighter(p);  // the computer does the rest of the update its own way
    return;
  }

  if (p.lockTimer <= 0) walkFighter(p, input);
  runButtonActions(p, input);
  const int item = takeItem(p.x, p.y);
  if (item != -1) applyItem(p, item);

  p.prevInput = input;
  if (p.lockTimer > 0) --p.lockTimer;
}

void treatHeldButtonsAsHeld(Player& p) {
  const int input = inputOf(p);
  if (input != -1) p.prevInput = input;
}
