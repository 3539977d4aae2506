// A computer fighter's own way with bombs: it throws whatever it lifted in
// the same update, and kicks and punches every resting bomb it faces
// without a button and without being held up afterwards.
#include "actions/action_parts.h"
#include "actions/actions.h"
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer_parts.h"
#include "core/assets.h"
#include "core/names.h"
#include "fighters/player.h"

namespace {

// The computer kicks sooner than a human can, at half the age.
constexpr int KickableAge = 10;
// 8 pixels beyond the fighter's edge, by facing: right, left, down, up.
constexpr Probe KickOffset[4] = {{40, 16}, {-8, 16}, {16, 40}, {16, -8}};

bool hasAbility(const Player& p, int ability) { return (p.abilities & ability) != 0; }

}  // namespace

// Only a bomb this fighter really holds is thrown: the slot may have been
// emptied, or taken by a new bomb, since the pick-up.
void throwHeldBomb(Player& p) {
  if (p.holding != 1 || p.invincibleTimer > 0) return;
  if (bombHeldBy(p) != nullptr) {
    setBombMotion(RequestThrow, toBombDirection(p.facing), p.heldBomb, 0, 0, p.slot);
  }
  playEffect(sounds.throw_);
  p.holding = 0;
}

void kickBombAhead(Player& p) {
  if (!hasAbility(p, AbilityKick) || p.holding != 0) return;
  if (p.facing < Facing::Right || p.facing > Facing::Up) return;
  const Probe at = KickOffset[p.facing];
  Bomb* b = recordAt(bombPool.pool, restingBombAt(p.x + at.x, p.y + at.y));
  if (b == nullptr || b->elapsed <= KickableAge) return;
  b->direction = toBombDirection(p.facing);
  b->motion = BombMotion::Sliding;
  clearCell(b->x, b->y);
  playEffect(sounds.kick);
  p.lockTimer = 0;
}

void punchBombAhead(Player& p) {
  if (!hasAbility(p, AbilityPunch) || p.holding != 0) return;
  if (!tossBombAhead(p)) return;
  playEffect(sounds.kick);
  p.lockTimer = 0;
}
