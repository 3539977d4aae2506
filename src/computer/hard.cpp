// A hard computer fighter: each update it reads when every known blast
// will come, runs for a safe cell whenever its own is threatened, lays a
// bomb only where it sees its way out, and otherwise walks to items and at
// its enemies, breaking blocks that stand between.
#include <algorithm>
#include <cstdlib>

#include "actions/action_parts.h"
#include "actions/actions.h"
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "computer/computer_parts.h"
#include "computer/hard_parts.h"
#include "fighters/player.h"
#include "items/items.h"

namespace {

int perCell(const Player& p) {
  const int speed = std::max(1, p.speed + p.speedBonus);
  return (CellSize + speed - 1) / speed;
}

int cellsApart(int a, int b) {
  return std::abs(a % StageColumns - b % StageColumns) + std::abs(a / StageColumns - b / StageColumns);
}

// Cells from `cell` to the nearest enemy; -1 with none left.
int enemyDistance(const Player& p, int cell) {
  int nearest = -1;
  for (int slot = 0; slot < 4; ++slot) {
    const Player* enemy = enemyIn(slot, p);
    if (enemy == nullptr || centreIndex(*enemy) < 0) continue;
    const int d = cellsApart(cell, centreIndex(*enemy));
    if (nearest < 0 || d < nearest) nearest = d;
  }
  return nearest;
}

bool hasItem(int cell) {
  return itemKindAt(CellSize * (cell % StageColumns), CellSize * (cell / StageColumns)) != -1;
}

// The soonest reached cell that stays safe, or -1.
int safeCell(const BlastClock& clock, const Routes& routes) {
  int best = -1;
  for (int cell = 0; cell < StageCells; ++cell) {
    const int at = routes.arrive[cell];
    if (at == NoBlast || !staysSafe(clock, cell, at)) continue;
    if (best < 0 || at < routes.arrive[best]) best = cell;
  }
  return best;
}

// With no safe cell in reach: the reachable cell whose first blast comes
// latest, in the hope that a way opens meanwhile.
int latestCell(const BlastClock& clock, const Routes& routes) {
  int best = -1;
  for (int cell = 0; cell < StageCells; ++cell) {
    if (routes.arrive[cell] == NoBlast) continue;
    if (best < 0 || clock.first[cell] > clock.first[best]) best = cell;
  }
  return best;
}

// The known bombs and `own`, when given; then, under every enemy that could
// lay a bomb where a blast is coming, that bomb: laid now, it would go off
// with the blast and carry it along the enemy's lines.
void readHardClock(const Player& p, BlastClock& clock, const PlannedBomb* own) {
  PlannedBomb extra[5];
  int count = 0;
  if (own != nullptr) extra[count++] = *own;
  const int known = count;
  readBlastClock(clock, extra, count);
  for (int slot = 0; slot < 4; ++slot) {
    const Player* enemy = enemyIn(slot, p);
    const int cell = enemy != nullptr ? centreIndex(*enemy) : -1;
    if (cell < 0 || enemy->bombCapacity <= enemy->bombsOut || clock.first[cell] == NoBlast) continue;
    if (bombAt(CellSize * (cell % StageColumns), CellSize * (cell / StageColumns)) != -1) continue;
    const int range = enemy->bombKind == BombKind::Heavy ? 15 : enemy->blastRange;
    extra[count++] = {cell, enemy->bombKind, range, clock.first[cell]};
  }
  if (count > known) readBlastClock(clock, extra, count);
}

// An item it can stand on safely, the soonest reached; else the safe cell
// that weighs the walk against the distance left to the nearest enemy.
int chooseGoal(const Player& p, const BlastClock& clock, const Routes& routes) {
  int item = -1, best = -1, bestScore = 0;
  for (int cell = 0; cell < StageCells; ++cell) {
    const int at = routes.arrive[cell];
    if (at == NoBlast || !staysSafe(clock, cell, at)) continue;
    if (hasItem(cell) && (item < 0 || at < routes.arrive[item])) item = cell;
    const int d = enemyDistance(p, cell);
    const int score = at + 2 * perCell(p) * std::max(d, 1);
    if (d >= 0 && (best < 0 || score < bestScore)) {
      best = cell;
      bestScore = score;
    }
  }
  return item >= 0 ? item : best;
}

// The cells a bomb laid here would reach first: an enemy's, a soft block.
struct BombWorth {
  bool enemy = false;
  bool block = false;
};

BombWorth worthOf(const Player& p, const BlastClock& now, const BlastClock& with) {
  BombWorth w;
  for (int cell = 0; cell < StageCells; ++cell) {
    if (with.first[cell] > p.fuse || now.first[cell] <= p.fuse) continue;
    if (stage.tiles[cell] == TileSoft) w.block = true;
    for (int slot = 0; slot < 4; ++slot) {
      const Player* enemy = enemyIn(slot, p);
      if (enemy != nullptr && centreIndex(*enemy) == cell) w.enemy = true;
    }
  }
  return w;
}

// Lays a bomb when it would reach an enemy, or a block while there is no
// better place to be, and a safe cell can still be reached after it;
// returns the cell to run to, or -1 with no bomb laid.
int layBombIfWorth(Player& p, const BlastClock& now, bool stuck) {
  const int here = centreIndex(p);
  if (p.bombCapacity <= p.bombsOut || stage.tiles[here] != TileFloor || p.holding != 0) return -1;
  const int x = CellSize * (here % StageColumns), y = CellSize * (here / StageColumns);
  if (bombAt(x, y) != -1) return -1;
  const PlannedBomb bomb{here, p.bombKind, p.bombKind == BombKind::Heavy ? 15 : p.blastRange,
                         p.fuse};
  BlastClock with;
  readHardClock(p, with, &bomb);
  const BombWorth w = worthOf(p, now, with);
  if (!w.enemy && !(w.block && stuck)) return -1;
  Routes routes;
  planRoutes(p, with, routes);
  const int escape = safeCell(with, routes);
  if (escape < 0 || escape == here) return -1;
  layOwnBomb(p);
  return escape;
}

// The open line from the fighter's cell along `facing` to `target`, in
// cells, or -1.
int lineTo(int from, int facing, int target) {
  constexpr int Dc[4] = {1, -1, 0, 0}, Dr[4] = {0, 0, 1, -1};
  int c = from % StageColumns, r = from / StageColumns;
  for (int d = 1; d < StageColumns; ++d) {
    c += Dc[facing];
    r += Dr[facing];
    if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) return -1;
    const int cell = r * StageColumns + c;
    if (cell == target) return d;
    if (stage.tiles[cell] != TileFloor) return -1;
  }
  return -1;
}

// A weapon is used on an enemy in open line, a shell only when its blast
// stays clear of the fighter.
void useWeapon(Player& p, const BlastClock& clock) {
  if (!carriesWeapon(p) || p.aiming != 0) return;
  const int here = centreIndex(p);
  for (int slot = 0; slot < 4; ++slot) {
    const Player* enemy = enemyIn(slot, p);
    if (enemy == nullptr) continue;
    for (int facing = 0; facing < 4; ++facing) {
      const int d = lineTo(here, facing, centreIndex(*enemy));
      if (d < 0) continue;
      if (p.rockets >= 1 && d > (p.blastRange + 1) / 2 + 1 && d <= 8) {
        p.facing = facing;
        fireBazooka(p);
      } else if (p.rockets == 0 && p.sprayFuel >= 1 && d < std::max(2, p.blastRange)) {
        p.facing = facing;
        p.sprayFuel -= 1;
        sprayFlame(p);
      } else if (p.rockets == 0 && p.sprayFuel == 0 && p.sniperShots >= 1 &&
                 staysSafe(clock, here, 0) && d <= 10) {
        p.facing = facing;
        aimSniper(p);
      }
      return;
    }
  }
}

void walkTo(Player& p, const Routes& routes, int goal) {
  const int here = centreIndex(p);
  if (goal < 0 || goal == here || routes.firstFacing[goal] < 0) {
    p.aiState = Idle;
    return;
  }
  const int facing = routes.firstFacing[goal];
  p.aiState = walkStateOf(facing);
  if (p.lockTimer > 0) return;
  p.facing = facing;
  stepToward(p, facing, std::max(1, p.speed + p.speedBonus));
}

}  // namespace

void updateHardFighter(Player& p) {
  p.aiWaited = 0;
  if (centreIndex(p) < 0) return;
  BlastClock clock;
  readHardClock(p, clock, nullptr);
  Routes routes;
  planRoutes(p, clock, routes);
  const int here = centreIndex(p);
  // Every route goes clear of the blasts on the way, so a threatened fighter
  // keeps to its goal when it has one: turning back to the nearest safe
  // cell would only bring it here again.
  int goal = chooseGoal(p, clock, routes);
  if (!staysSafe(clock, here, 0)) {
    if (goal < 0) goal = safeCell(clock, routes);
    if (goal < 0) goal = latestCell(clock, routes);
  } else {
    const int escape = layBombIfWorth(p, clock, goal < 0 || goal == here);
    if (escape >= 0) {
      readHardClock(p, clock, nullptr);
      planRoutes(p, clock, routes);
      goal = escape;
    }
  }
  walkTo(p, routes, goal);
  useWeapon(p, clock);
  const int item = takeItem(p.x, p.y);
  if (item != -1) applyItem(p, item);
  if (p.lockTimer > 0) p.lockTimer -= 1;
}
