// Making bombs: laid bombs, bazooka shells, sniper shots and falling bombs.
#include "arena/stage.h"
#include "bombs/bomb_cells.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "platform/platform.h"

namespace {

Bomb blankBomb() {
  Bomb b{};
  b.width = 32;
  b.height = 32;
  b.fuseRunning = 1;
  return b;
}

// Kinds whose arms go through soft blocks and items. Set at creation too, so
// that such a bomb set off before its first update still pierces.
bool piercingKind(int kind) {
  return kind == BombKind::Pierce || kind == BombKind::Area || kind == BombKind::Heavy;
}

// A free slot for a flying bomb that starts on the centre cell of the
// fighter-sized box at (x, y); nullptr when the pool is full.
Bomb* launchFrom(int x, int y, int kind, unsigned direction) {
  Bomb b = blankBomb();
  b.x = cellCorner(x + 16);
  b.y = cellCorner(y + 16);
  b.direction = direction;
  b.kind = kind;
  b.motion = BombMotion::Flying;
  b.fuse = 60;
  b.owner = NO_OWNER;
  return addBomb(b);
}

}  // namespace

void layBomb(int x, int y, int kind, int range, int owner, int damage, int fuse) {
  const int cx = cellCorner(x + 16);
  const int cy = cellCorner(y + 16);
  if (tileCodeAt(cx, cy) > 0) return;
  if (lowestFreeSlot(bombPool.pool) < 0) return;
  // Also refuses a second bomb under a fighter still standing on its first,
  // whose cell is not marked yet.
  if (bombAt(cx, cy) != -1) return;
  Bomb b = blankBomb();
  b.x = cx;
  b.y = cy;
  b.kind = kind;
  b.range = range;
  b.damage = damage;
  b.fuse = fuse;
  b.owner = owner;
  b.motion = BombMotion::Resting;
  b.pierce = piercingKind(kind) ? 1 : 0;
  if (kind == BombKind::Heavy) {
    b.damage = damage * 3;
    b.range = 15;
  }
  addBomb(b);
  if (owner != NO_OWNER) {
    if (Player* p = playerAt(owner)) p->bombsOut += 1;
  }
  playEffect(sounds.bombset);
}

void fireShell(int x, int y, int range, int damage, unsigned direction, int by) {
  Bomb* b = launchFrom(x, y, BombKind::Shell, direction);
  if (b == nullptr) return;
  b->firedBy = (uint8_t)(by >= 0 && by <= 3 ? by + 1 : 0);
  b->range = range;
  b->damage = damage;
  b->animRow = 3;
  b->animTicks = 2;
  b->animFrames = 2;
  spawnEffect(x, y - 16, EffectBlastFlame);
  playEffect(sounds.bazooka_launch);
  playEffect(sounds.bomb);
}

void fireShot(int x, int y, int damage, unsigned direction, int by) {
  Bomb* b = launchFrom(x, y, BombKind::Shot, direction);
  if (b == nullptr) return;
  b->firedBy = (uint8_t)(by >= 0 && by <= 3 ? by + 1 : 0);
  b->damage = 3 * damage;
  b->animFrames = 0;
  playEffect(sounds.sniper);
  // The muzzle flash, 48 pixels ahead in the direction of fire.
  spawnEffect(x + 48 * directionDx(direction), y + 48 * directionDy(direction),
              EffectBlastFlame);
}

void dropRandomBomb() {
  for (int attempt = 0; attempt < 101; ++attempt) {
    const int column = matchRandom(16);
    const int row = matchRandom(14);
    const int cx = column * CellSize;
    const int cy = row * CellSize;
    if (tileCodeAt(cx, cy) != TileFloor || bombAt(cx, cy) != -1) continue;
    layBomb(cx, cy, BombKind::Plain, 8, NO_OWNER, 300, 180);
    // layBomb has played bombset already; the fall plays it a second time.
    spawnEffect(cx, cy, EffectPuff);
    playEffect(sounds.bombset);
    return;
  }
}
