// The pool's per-step pass: fuses count, each kind runs its routine, spent
// bombs leave their slots.
#include "bombs/bombs.h"

namespace {

void runKindRoutine(Bomb& b) {
  switch (b.kind) {
    case BombKind::Plain:
    case BombKind::Pierce:
    case BombKind::Area:
    case BombKind::Heavy:
    case BombKind::Trail:
    case BombKind::Giant: tendGroundBomb(b); break;
    case BombKind::Shell: moveShell(b); break;
    case BombKind::Shot: moveShot(b); break;
    default: break;  // spent, or a kind that is never made
  }
}

void setLook(Bomb& b, int row, int frames, int ticks) {
  b.animRow = row;
  b.animFrames = frames;
  b.animTicks = ticks;
}

// Each kind's look, laid over what its routine left. Kinds that leave
// pierce alone keep the value they were made with.
void applyKindLook(Bomb& b) {
  switch (b.kind) {
    case BombKind::Plain: setLook(b, 0, 8, 6); break;
    case BombKind::Pierce: setLook(b, 1, 8, 6); b.pierce = 1; break;
    case BombKind::Shell: setLook(b, 3, 2, 2); break;
    case BombKind::Area: setLook(b, 4, 8, 3); b.pierce = 1; break;
    case BombKind::Heavy: setLook(b, 5, 8, 6); b.pierce = 1; break;
    case BombKind::Trail: setLook(b, 6, 4, 2); b.pierce = 0; break;
    case BombKind::Shot: b.animFrames = 0; break;  // no sprite: its trail is made of effects
    case BombKind::Giant: setLook(b, 0, 0, 0); b.pierce = 0; break;  // drawn large, not from the sheet
    default: break;
  }
}

}  // namespace

void updateBomb(Bomb& b) {
  b.fuseRunning = 1;
  runKindRoutine(b);
  applyKindLook(b);
  if (b.fuseRunning == 1) b.elapsed += 1;
  b.animCounter += 1;
  if (b.animCounter >= b.animTicks * b.animFrames) b.animCounter = 0;
  // Shells and shots set elapsed to fuse when they hit, and go off here in
  // the same step. explodeBomb leaves a spent bomb alone.
  if (b.elapsed >= b.fuse) explodeBomb(b);
}

void updateBombs() {
  // A bomb set off by a chain in a slot already visited stays spent in its
  // slot until the next pass; one ahead of the walk is freed when reached.
  forEachUsed(bombPool.pool, [](int slot, Bomb& b) {
    updateBomb(b);
    if (b.kind == BombKind::Spent) removeBomb(slot);
  });
}
