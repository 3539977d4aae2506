// Bombs going off: each kind's explosion and the cross blast that runs
// along a row and a column.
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

void returnToOwner(const Bomb& b) {
  if (b.owner == NO_OWNER) return;
  if (Player* p = playerAt(b.owner)) p->bombsOut -= 1;
}

// Fighters whose centre cell is the cell at (cx, cy). One hit point in the
// standard and full-power battles; in the event battle a random amount
// around the bomb's damage and a push, which lands even on the invincible.
void blastFighters(const Bomb& b, int cx, int cy) {
  for (int slot = 0; slot < 4; ++slot) {
    Player* p = liveFighter(slot);
    if (p == nullptr) continue;
    if (cellCorner(p->x + 16) != cx || cellCorner(p->y + 16) != cy) continue;
    if (battleRules.hitPoints == 0) {
      hurtFighter(*p, 1, blameOf(b));
      continue;
    }
    hurtFighter(*p, matchRandom(b.damage) + b.damage, blameOf(b));
    pushFighter(*p, b.x, b.y);
  }
}

void runArm(Bomb& b, int stepX, int stepY) {
  for (int i = 1; i < b.range; ++i) {
    if (!blastCell(b, stepX * i, stepY * i)) return;
  }
}

void crossBlast(Bomb& b) {
  moveBombTo(b, cellCorner(b.x), cellCorner(b.y));
  if (b.kind == BombKind::Trail) {
    show.shake = b.range;
    spawnEffect(b.x, b.y, EffectSmoke);
    spawnEffect(b.x, b.y, EffectRingBurst);
  }
  // Spent before the blast runs, so no chain can set this bomb off again.
  b.kind = BombKind::Spent;
  blastCell(b, 0, 0);
  runArm(b, 1, 0);
  runArm(b, -1, 0);
  runArm(b, 0, 1);
  runArm(b, 0, -1);
  spawnEffect(b.x, b.y, EffectBlastBurst);
  playEffect(sounds.bomb);
  clearCell(b.x, b.y);
  returnToOwner(b);
}

void discBombBlast(Bomb& b) {
  if (b.kind == BombKind::Giant) {
    // Left on the corner of the bomb's cell, so it sits on the grid even if
    // the bomb was set off between cells. Too young for the blast to burn.
    spawnItem(cellCorner(b.x), cellCorner(b.y), ItemAreaBomb, false);
  }
  b.kind = BombKind::Spent;
  areaBlast(b);
  spawnEffect(b.x, b.y, EffectBlastBurst);
  playEffect(sounds.bomb);
  playEffect(sounds.bomb);
  playEffect(sounds.bazooka_hit);
  clearCell(b.x, b.y);
  returnToOwner(b);
}

}  // namespace

void explodeBomb(Bomb& b) {
  // Its kind turns Spent, which the danger layer reads.
  if (b.kind != BombKind::Spent) noteDangerBomb(cornerCell(b.x, b.y));
  switch (b.kind) {
    case BombKind::Plain:
    case BombKind::Pierce:
    case BombKind::Heavy:
    case BombKind::Trail: crossBlast(b); break;
    case BombKind::Shell:
      b.kind = BombKind::Spent;
      shellBlast(b);
      spawnEffect(b.x, b.y, EffectBlastBurst);
      break;
    case BombKind::Area:
    case BombKind::Giant: discBombBlast(b); break;
    case BombKind::Shot:
      b.kind = BombKind::Spent;
      spawnEffect(b.x, b.y, EffectShotFlash);
      break;
    default: break;  // already spent, or a kind that is never made
  }
}

bool blastCell(Bomb& b, int dx, int dy) {
  const int cx = b.x + 32 * dx;
  const int cy = b.y + 32 * dy;
  blastFighters(b, cx, cy);
  if (crushItem(cx, cy)) {
    spawnEffect(cx, cy, EffectDebris);
    if (b.pierce == 0) return false;
  }
  if (dx == 0 && dy == 0) return false;
  detonateAt(cx, cy, -1);
  // The arm ends on any bomb's cell, the one it just set off included.
  if (bombAt(cx, cy) != -1) return false;
  const int tile = tileCodeAt(cx, cy);
  if (tile == TileWall) return false;
  if (tile == TileSoft) {
    breakSoftBlock(cx, cy);
    if (b.pierce == 0) return false;
  }
  spawnEffect(cx, cy, EffectBlastFlame);
  return true;
}
