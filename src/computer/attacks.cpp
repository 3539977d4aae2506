// What a computer fighter does to what lies ahead of it: soft blocks in
// its way, and enemies in reach of its bombs and weapons.
#include "actions/action_parts.h"
#include "actions/actions.h"
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "computer/computer_parts.h"
#include "fighters/player.h"

namespace {

bool canLay(const Player& p) { return p.bombCapacity > p.bombsOut; }

// A soft block ahead is cleared with the first bomb or weapon at hand, and
// the fighter walks back out of the way. Only the first bomb is laid this
// way; with one already out it just turns back.
void attackSoftBlock(Player& p) {
  if (!canLay(p) || dangerAround(p)) return;
  if (p.bombsOut == 0 && !carriesWeapon(p)) layOwnBomb(p);
  if (p.rockets >= 1) fireBazooka(p);
  if (p.sprayFuel >= 1) {
    p.sprayFuel -= 1;
    sprayFlame(p);
  }
  if (p.sniperShots >= 1) aimSniper(p);
  p.aiState = walkStateOf(oppositeFacing(p.facing));
}

bool inNeighbourCell(const Player& p, const Player& enemy, int dx, int dy) {
  const Cell c = centreCell(p);
  const Cell e = centreCell(enemy);
  return e.column == c.column + dx && e.row == c.row + dy;
}

// Bombs are laid at enemies only from a crossing of the corridors (odd
// column and row), where the fighter has two lanes to get away by.
void bombEnemy(Player& p, const Player& enemy) {
  const Cell c = centreCell(p);
  if (!canLay(p) || c.column % 2 == 0 || c.row % 2 == 0) return;
  if (enemyAhead(p, enemy, 1, 4)) layOwnBomb(p);
  constexpr Cell Sides[4] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  for (Cell side : Sides) {
    if (canLay(p) && inNeighbourCell(p, enemy, side.column, side.row)) layOwnBomb(p);
  }
}

// Weapons fire only at enemies some way off, never at one two cells ahead.
// Nothing between the two is looked at.
void attackEnemy(Player& p, const Player& enemy) {
  if (!carriesWeapon(p)) {
    bombEnemy(p, enemy);
  } else if (p.rockets >= 1) {
    if (enemyAhead(p, enemy, 3, 7)) fireBazooka(p);
  } else if (p.sprayFuel >= 1) {
    if (enemyAhead(p, enemy, 3, 5)) {
      p.sprayFuel -= 1;
      sprayFlame(p);
    }
  } else if (p.sniperShots >= 1 && p.aiming == 0) {
    if (enemyAhead(p, enemy, 3, 10)) aimSniper(p);
  }
}

}  // namespace

bool carriesWeapon(const Player& p) {
  return p.rockets > 0 || p.sprayFuel > 0 || p.sniperShots > 0;
}

void layOwnBomb(const Player& p) {
  layBomb(p.x, p.y, p.bombKind, p.blastRange, p.slot, p.power, p.fuse);
}

void faceBlockAhead(Player& p) {
  if (p.aiState < Idle || p.aiState > WalkLeft || p.aiWaited != 0) return;
  const Cell ahead = cellAhead(p, 1);
  const int code = tileAt(CellSize * ahead.column, CellSize * ahead.row).code;
  if (code == TileWall || code == bombCell) {
    turnToSafeSide(p);
  } else if (code == TileSoft) {
    attackSoftBlock(p);
  }
}

void attackEnemies(Player& p) {
  for (int slot = 0; slot < 4; ++slot) {
    if (const Player* enemy = enemyIn(slot, p)) attackEnemy(p, *enemy);
  }
}
