// The invincible step: while invincibleTimer runs, the fighter is faster,
// drops a trail bomb every 6 updates, snatches up every resting bomb it
// steps on, hurls it in a random direction on the next update, and knocks
// away every resting bomb in front of it.
#include "actions/action_parts.h"
#include "actions/actions.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "core/names.h"
#include "fighters/player.h"
#include "platform/platform.h"

namespace {

constexpr int InvincibleSpeedBonus = 10;
constexpr int TrailEvery = 6;
constexpr int TrailFuse = 60;

void throwAtRandom(Player& p) {
  if (p.holding != 1) return;
  // The draw 0 to 3 is a facing: right, left, down, up.
  const unsigned direction = toBombDirection(matchRandom(3));
  if (Bomb* b = bombHeldBy(p)) {
    b->direction = direction;
    b->flightCells = matchRandom(15) + 1;
    // The carrier is this fighter: bombHeldBy has checked it.
    b->launchX = p.x;
    b->launchY = p.y;
    b->flownX = 0;
    b->flownY = 0;
    b->motion = BombMotion::Launching;
  }
  playEffect(sounds.throw_);
  p.holding = 0;
}

void dropTrailBomb(const Player& p) {
  if (p.invincibleTimer % TrailEvery != 0) return;
  // 0.1 in single precision, widened for the product.
  const int damage = (int)((double)p.power * (double)0.1f);
  layBomb(p.x, p.y, BombKind::Trail, p.blastRange, NO_OWNER, damage, TrailFuse);
}

}  // namespace

void runInvincibleStep(Player& p) {
  if (p.invincibleTimer <= 0) return;
  throwAtRandom(p);
  p.invincibleTimer -= 1;
  p.speedBonus = InvincibleSpeedBonus;
  dropTrailBomb(p);
  // No ability needed for either: the trail bomb just laid is picked up at
  // once, and whatever rests ahead flies off without sound or lock.
  pickUpBombUnderfoot(p);
  tossBombAhead(p);
}
