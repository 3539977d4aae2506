// Bombs on the floor: the cell mark, the fuse spark, and what each motion
// does each step.
#include "arena/stage.h"
#include "bombs/bomb_cells.h"
#include "bombs/bombs.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "items/items.h"

namespace {

// The owner may walk off its fresh bomb: the cell is marked only once the
// owner's corner is 16 pixels or more away. Nobody's bombs mark at once; a
// bomb whose owner is gone or dead keeps whatever mark it already has.
void markWhenClear(const Bomb& b) {
  if (b.motion != BombMotion::Resting) return;
  if (b.owner == NO_OWNER) {
    markBombCell(b.x, b.y);
    return;
  }
  const Player* p = liveFighter(b.owner);
  if (p == nullptr) return;
  const int dx = b.x - p->x;
  const int dy = b.y - p->y;
  if (dx * dx + dy * dy >= 256) markBombCell(b.x, b.y);
}

// Kinds that burn with their own look show no fuse spark.
bool showsSpark(const Bomb& b) {
  return b.kind != BombKind::Area && b.kind != BombKind::Trail && b.kind != BombKind::Giant;
}

void moveOnFloor(Bomb& b) {
  switch (b.motion) {
    case BombMotion::Resting:
      // An old item under a resting bomb is crushed.
      crushItem(b.x, b.y);
      break;
    // Carried, thrown and kicked bombs. The fuse pauses while a bomb is
    // carried, being launched or in the air (those moves clear fuseRunning),
    // and keeps running while it slides.
    case BombMotion::Held: moveHeldBomb(b); break;
    case BombMotion::Launching: moveLaunchingBomb(b); break;
    case BombMotion::Flying: moveFlyingBomb(b); break;
    case BombMotion::Sliding: moveSlidingBomb(b); break;
    default: break;
  }
}

}  // namespace

void tendGroundBomb(Bomb& b) {
  markWhenClear(b);
  if (b.elapsed % 16 == 0 && b.motion == BombMotion::Resting && showsSpark(b)) {
    spawnEffect(b.x, b.y, EffectFuseSpark);
  }
  moveOnFloor(b);
  b.animFrames = 8;
  b.animRow = 0;
  b.animTicks = 6;
}
