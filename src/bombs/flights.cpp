// Bazooka shells and sniper shots in flight.
#include "arena/stage.h"
#include "bombs/bomb_cells.h"
#include "bombs/bombs.h"
#include "effects/effects.h"
#include "fighters/damage.h"
#include "fighters/player.h"
#include "platform/platform.h"

namespace {

void step(Bomb& b, int pixels) {
  moveBombTo(b, b.x + pixels * directionDx(b.direction), b.y + pixels * directionDy(b.direction));
}

// A shell explodes on the first live fighter whose corner is less than 32
// pixels from its own.
bool shellMeetsFighter(const Bomb& b) {
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = liveFighter(slot);
    if (p == nullptr) continue;
    const int dx = p->x - b.x;
    const int dy = p->y - b.y;
    if (dx * dx + dy * dy < 1024) return true;
  }
  return false;
}

// Every live fighter whose centre cell is the shot's cell.
void shotHitsFighters(const Bomb& b) {
  for (int slot = 0; slot < 4; ++slot) {
    Player* p = liveFighter(slot);
    if (p == nullptr) continue;
    const int dx = cellCorner(p->x + 16) - b.x;
    const int dy = cellCorner(p->y + 16) - b.y;
    if (dx * dx + dy * dy < 576) hurtFighter(*p, matchRandom(b.damage) + b.damage, blameOf(b));
  }
}

}  // namespace

void moveShell(Bomb& b) {
  if (b.motion == BombMotion::Flying) step(b, 8);
  // Walls, soft blocks and marked bombs stop it, and so does the arena's edge.
  if (tileCodeAt(b.x + 16, b.y + 16) > 0) b.elapsed = b.fuse;
  // For its first nine steps a shell passes through everyone, its own
  // gunner included.
  if (b.elapsed > 8 && shellMeetsFighter(b)) b.elapsed = b.fuse;
  b.animTicks = 2;
  b.animFrames = 2;
  b.animRow = 3;
  if (b.elapsed % 6 == 0) spawnEffect(b.x, b.y, EffectShellTrail);
  if (b.elapsed % 4 == 0) spawnEffect(b.x, b.y, EffectPuff);
}

void moveShot(Bomb& b) {
  step(b, 32);
  const int tile = tileCodeAt(b.x, b.y);
  if (tile == TileWall) {
    b.elapsed = b.fuse;
    return;
  }
  // A soft block breaks and the shot flies on through it.
  if (tile == TileSoft) breakSoftBlock(b.x, b.y);
  if (bombAt(b.x, b.y) != -1) detonateAt(b.x, b.y, 0);
  // Nobody one or two cells ahead of the gunner is hit.
  if (b.elapsed >= 2) shotHitsFighters(b);
  spawnEffect(b.x, b.y, EffectPuff);
  b.animFrames = 0;
}
