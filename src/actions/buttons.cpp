// The button actions of a human fighter, in their order within one update,
// each on the state the one before left.
#include "actions/action_parts.h"
#include "actions/actions.h"
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "fighters/controls.h"
#include "fighters/player.h"

namespace {

// Frames a fresh bomb must have lain before a walk can kick it, so that a
// fighter with kick can still lay a bomb and step off it.
constexpr int KickableAge = 20;
// Updates a kick or a punch keeps the fighter from walking.
constexpr int StrikeLock = 10;

bool held(int input, int bit) { return (input & bit) != 0; }

bool newlyPressed(const Player& p, int input, int bit) {
  return held(input, bit) && (p.prevInput & bit) == 0;
}

bool hasAbility(const Player& p, int ability) { return (p.abilities & ability) != 0; }

void pickUp(Player& p, int input) {
  if (hasAbility(p, AbilityCarry) && newlyPressed(p, input, InputA)) pickUpBombUnderfoot(p);
}

// Letting go of the button throws the carried bomb five cells ahead. While
// invincible the random throw takes care of it instead.
void throwOnRelease(Player& p, int input) {
  if (held(input, InputA) || p.invincibleTimer > 0 || p.holding != 1) return;
  if (bombHeldBy(p) != nullptr) {
    setBombMotion(RequestThrow, toBombDirection(p.facing), p.heldBomb, 0, 0, p.slot);
  }
  playEffect(sounds.throw_);
  p.holding = 0;
}

// Walking into a bomb kicks it. Holding the punch button walks up to it
// without sending it off.
void kick(Player& p, int input) {
  if (!hasAbility(p, AbilityKick) || p.holding != 0) return;
  if (held(input, InputB) || !held(input, facingButton(p))) return;
  const Probe at = kickProbe(p);
  Bomb* b = recordAt(bombPool.pool, restingBombAt(at.x, at.y));
  if (b == nullptr || b->elapsed <= KickableAge) return;
  b->direction = toBombDirection(p.facing);
  b->motion = BombMotion::Sliding;
  clearCell(b->x, b->y);
  playEffect(sounds.kick);
  p.lockTimer = StrikeLock;
}

void punch(Player& p, int input) {
  if (!hasAbility(p, AbilityPunch) || p.holding != 0 || !newlyPressed(p, input, InputB)) return;
  if (!tossBombAhead(p)) return;
  playEffect(sounds.kick);
  p.lockTimer = StrikeLock;
}

bool hasWeapon(const Player& p) { return p.rockets > 0 || p.sprayFuel > 0 || p.sniperShots > 0; }

// The bomb-and-weapon button. A fighter carrying a weapon fires it instead
// of laying bombs, until the weapon is used up.
void bombButton(Player& p, int input) {
  const bool pressed = newlyPressed(p, input, InputA);
  if (!hasWeapon(p)) {
    if (p.bombCapacity > p.bombsOut && pressed) {
      layBomb(p.x, p.y, p.bombKind, p.blastRange, p.slot, p.power, p.fuse);
    }
  } else if (p.rockets >= 1) {
    if (pressed) fireBazooka(p);
  } else if (p.sprayFuel >= 1) {
    // The flame burns for as long as the button is held.
    if (held(input, InputA)) {
      p.sprayFuel -= 1;
      sprayFlame(p);
    }
  } else if (pressed) {
    aimSniper(p);
  }
}

}  // namespace

void runButtonActions(Player& p, int input) {
  // A press on one's own bomb picks it up; the lay further down is then
  // refused, since the carried bomb still lies on that cell.
  pickUp(p, input);
  throwOnRelease(p, input);
  kick(p, input);
  punch(p, input);
  bombButton(p, input);
}
