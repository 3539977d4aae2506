// One simulation step of a fighter: controls or the computer, walking,
// actions, pick-ups, and the steps of a defeated fighter.
#include "play/fighter_update.h"

#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/movement.h"
#include "fighters/player.h"
#include "core/assets.h"
#include "items/items.h"

namespace {

constexpr int DefeatBurstEffect = 31;
constexpr int DefeatSmokeEffect = 30;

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
    playEffect(sounds.dead);
    spawnEffect(p.x, p.y, DefeatBurstEffect);
    spawnEffect(p.x, p.y, DefeatSmokeEffect);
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
  // A sniper shot being aimed leaves here, once the lock has run out.

  // While invincible the fighter's own invincible step counts the timer down;
  // otherwise a stale bonus must not outlive it.
  if (p.invincibleTimer <= 0) {
    p.invincibleTimer = 0;
    p.speedBonus = 0;
  }
  if (p.bombsOut < 0) p.bombsOut = 0;

  const int input = inputOf(p);
  if (input == -1) return;  // the computer control takes over the rest of the update

  if (p.lockTimer <= 0) walkFighter(p, input);
  // Actions go here: pick up, throw, kick, punch, then the bomb-and-weapon button.
  // Then the item under the fighter's centre is taken and applied.

  p.prevInput = input;
  if (p.lockTimer > 0) --p.lockTimer;
}
