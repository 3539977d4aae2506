// One simulation step of a fighter, and what a dead fighter gives back.
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/movement.h"
#include "fighters/player.h"
#include "core/assets.h"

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

void dropLoot(Player& p) {
  const int kind = takeLoot(p);
  if (kind < 0) return;
  // The power-up goes back onto the stage here: dropItemAtRandom(kind) puts it
  // on a random free floor cell once the item field is in place.
}
