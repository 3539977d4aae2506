// Finding, picking up and tossing bombs around a fighter, and the check
// every throw makes before it moves the carried bomb.
#include "actions/action_parts.h"
#include "actions/actions.h"
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "fighters/controls.h"
#include "fighters/player.h"

namespace {

// Per facing (core/directions.h): right, left, down, up.
constexpr Probe KickOffset[4] = {{34, 16}, {-2, 16}, {16, 34}, {16, -2}};
constexpr Probe AheadOffset[4] = {{48, 16}, {-16, 16}, {16, 48}, {16, -16}};
constexpr Probe CellStep[4] = {{32, 0}, {-32, 0}, {0, 32}, {0, -32}};
constexpr int FacingButton[4] = {InputRight, InputLeft, InputDown, InputUp};

// Facing is always 0 to 3; anything else reads as right rather than
// reaching outside the tables.
int facingIndex(const Player& p) {
  return (p.facing >= Facing::Right && p.facing <= Facing::Up) ? p.facing : Facing::Right;
}

Probe offsetFrom(const Player& p, const Probe (&table)[4]) {
  const Probe d = table[facingIndex(p)];
  return {p.x + d.x, p.y + d.y};
}

}  // namespace

Probe kickProbe(const Player& p) { return offsetFrom(p, KickOffset); }
Probe cellAheadProbe(const Player& p) { return offsetFrom(p, AheadOffset); }
Probe facingStep(const Player& p) { return CellStep[facingIndex(p)]; }
Probe punchLaunchPoint(const Player& p) { return offsetFrom(p, CellStep); }
int facingButton(const Player& p) { return FacingButton[facingIndex(p)]; }

int restingBombAt(int x, int y) {
  const int slot = bombAt(x, y);
  return bombMotionOf(slot) == BombMotion::Resting ? slot : -1;
}

// Only empty hands pick up: a second bomb taken would leave the first held
// by nobody, its fuse stopped for good.
bool pickUpBombUnderfoot(Player& p) {
  if (p.holding != 0) return false;
  const int slot = restingBombAt(p.x + 16, p.y + 16);
  if (slot < 0) return false;
  setBombMotion(RequestPickUp, 0, slot, 0, 0, p.slot);
  p.holding = 1;
  p.heldBomb = slot;
  return true;
}

bool tossBombAhead(const Player& p) {
  const Probe ahead = cellAheadProbe(p);
  Bomb* b = recordAt(bombPool.pool, restingBombAt(ahead.x, ahead.y));
  if (b == nullptr) return false;
  // Launched from one cell beyond the fighter, it lands 4 cells beyond the
  // fighter's own cell, or bounces on from there.
  const Probe from = punchLaunchPoint(p);
  b->direction = toBombDirection(p.facing);
  b->flightCells = 3;
  b->launchX = from.x;
  b->launchY = from.y;
  b->flownX = 0;
  b->flownY = 0;
  b->motion = BombMotion::Launching;
  clearCell(b->x, b->y);
  return true;
}

Bomb* bombHeldBy(const Player& p) {
  Bomb* b = recordAt(bombPool.pool, p.heldBomb);
  if (b == nullptr || b->kind == BombKind::Spent) return nullptr;
  return (b->motion == BombMotion::Held && b->carrier == p.slot) ? b : nullptr;
}
