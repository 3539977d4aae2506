// The disc blasts of bazooka shells, area bombs and the giant bomb: every
// cell whose corner lies within the radius, stopped by nothing.
#include "arena/stage.h"
#include "bombs/bomb_cells.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "effects/effects.h"
#include "fighters/damage.h"
#include "fighters/movement.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/platform.h"

namespace {

// R = 32 x trunc((range + 1) x 0.5): halving truncates toward zero.
int discRadius(int range) { return CellSize * ((range + 1) / 2); }

bool insideDisc(const Bomb& b, int radius, int cx, int cy) {
  const int dx = b.x - cx;
  const int dy = b.y - cy;
  return dy * dy + dx * dx < radius * radius;
}

// One cell of the sweep, in this order: flame on open floor (and, for a
// shell, a one-in-five burst), old items burnt, bombs set off, blocks broken.
void sweepCell(const Bomb& b, int radius, int cx, int cy, bool shellBursts) {
  if (!insideDisc(b, radius, cx, cy)) return;
  if (tileCodeAt(cx, cy) == TileFloor) spawnEffect(cx, cy, EffectBlastFlame);
  if (shellBursts && matchRandom(4) == 0) {
    spawnEffect(cx, cy, EffectRingBurst);
    spawnEffect(cx, cy, EffectSmoke);
  }
  if (itemKindAt(cx, cy) != -1) {
    crushItem(cx, cy);
    // The puff shows even when the item is too young to burn.
    spawnEffect(cx, cy, EffectDebris);
  }
  if (bombAt(cx, cy) != -1) detonateAt(cx, cy, -1);
  if (tileCodeAt(cx, cy) == TileSoft) breakSoftBlock(cx, cy);
}

// Rows top to bottom, each row left to right.
void sweepDisc(const Bomb& b, int radius, bool shellBursts) {
  for (int row = 0; row < StageRows; ++row) {
    for (int column = 0; column < StageColumns; ++column) {
      sweepCell(b, radius, column * CellSize, row * CellSize, shellBursts);
    }
  }
}

// Live fighters whose centre cell's corner is inside lose random(base) +
// base and are pushed away from the bomb, in every battle.
void discFighters(const Bomb& b, int radius, int base, int pushes) {
  for (int slot = 0; slot < 4; ++slot) {
    Player* p = liveFighter(slot);
    if (p == nullptr) continue;
    if (!insideDisc(b, radius, cellCorner(p->x + 16), cellCorner(p->y + 16))) continue;
    hurtFighter(*p, matchRandom(base) + base, blameOf(b));
    for (int i = 0; i < pushes; ++i) pushFighter(*p, b.x, b.y);
  }
}

}  // namespace

void shellBlast(Bomb& b) {
  spawnEffect(b.x, b.y, EffectSmoke);
  spawnEffect(b.x, b.y, EffectLargeBurst);
  show.shake = (int)(b.range * 1.5);
  playEffect(sounds.bazooka_hit);
  playEffect(sounds.bomb);
  playEffect(sounds.bomb);
  const int radius = discRadius(b.range);
  sweepDisc(b, radius, true);
  // A tenth of the damage, 0.1 rounded to single precision: a gunner with
  // power below 10 fires shells that only push.
  const int tenth = (int)(b.damage * (double)0.1f);
  discFighters(b, radius, tenth, 2);
}

void areaBlast(Bomb& b) {
  spawnEffect(b.x, b.y, EffectSmoke);
  spawnEffect(b.x, b.y, EffectRingBurst);
  // 0.7 rounded to single precision is a hair under 0.7 and the product is
  // taken in double, so range 10 shakes 6, not 7 (a float product would
  // round back up to 7).
  show.shake = (int)(b.range * (double)0.7f);
  const int radius = discRadius(b.range);
  sweepDisc(b, radius, false);
  discFighters(b, radius, b.damage, 1);
}
