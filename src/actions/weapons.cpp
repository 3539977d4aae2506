// The three weapons: the bazooka, the flame spray and the sniper's aim.
#include "actions/action_parts.h"
#include "actions/actions.h"
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/damage.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/platform.h"

namespace {

// Updates the fighter stands still while aiming; the shot leaves after them.
constexpr int AimLock = 60;

int cellCornerOf(int pixel) { return CellSize * (pixel / CellSize); }

// The flame's work on one cell before it reaches the fighters there: old
// items burn, bombs go off, soft blocks break and let their items out.
// False at a hard wall, which ends the flame.
bool burnCell(int cx, int cy) {
  if (crushItem(cx, cy)) spawnEffect(cx, cy, EffectDebris);
  detonateAt(cx, cy, 0);
  const int code = tileAt(cx, cy).code;
  if (code == TileWall) return false;
  if (code == TileSoft) {
    clearCell(cx, cy);
    spawnEffect(cx, cy, EffectDebris);
    // Spawned after the crush above, so it survives this update's flame.
    const int hidden = takeHiddenItem(cx, cy);
    if (hidden != -1) spawnItem(cx, cy, hidden, true);
  }
  return true;
}

void scorchFightersIn(int cx, int cy, int q, int by) {
  for (int slot = 0; slot < 4; ++slot) {
    Player* f = playerAt(slot);
    if (f == nullptr || f->dead == 1) continue;
    if (cellCornerOf(f->x + 16) != cx || cellCornerOf(f->y + 16) != cy) continue;
    // The amount is drawn per fighter, even for one who is invincible and
    // loses nothing.
    const int amount = matchRandom(q) + q;
    hurtFighter(*f, amount, by);
  }
}

}  // namespace

void fireBazooka(Player& p) {
  p.rockets -= 1;
  spawnNumber(p.x, p.y, p.rockets);  // shells left
  fireShell(p.x, p.y, p.blastRange, p.power, toBombDirection(p.facing), p.slot);
}

void aimSniper(Player& p) {
  if (p.aiming != 0) return;
  p.aiming = 1;
  p.lockTimer = AimLock;
}

void sprayFlame(Player& p) {
  // 0.01 in single precision is just below a hundredth and the product is
  // taken in double, so power 100 gives 0 and power 1000 gives 9.
  const int q = (int)((double)p.power * (double)0.01f);
  const Probe step = facingStep(p);
  int cx = cellCornerOf(p.x + 16);
  int cy = cellCornerOf(p.y + 16);
  // Always at least the next cell; the fighter's own cell never burns.
  int n = p.blastRange - 1;
  do {
    cx += step.x;
    cy += step.y;
    if (!burnCell(cx, cy)) return;
    scorchFightersIn(cx, cy, q, p.slot);
    spawnEffect(cx, cy, EffectSprayFlame);
    if (matchRandom(3) == 0) playEffect(sounds.spray);
    n -= 1;
  } while (n > 0);
}
