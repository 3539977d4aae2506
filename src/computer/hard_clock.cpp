// The hard computer's blast clock: for every cell, when the known blasts
// reach it. Each bomb goes off at its own fuse or with the first blast that
// reaches its cell, whichever comes first.
#include <algorithm>
#include <iterator>

#include "arena/stage.h"
#include "bombs/bomb_cells.h"
#include "bombs/bombs.h"
#include "computer/hard_parts.h"
#include "core/directions.h"
#include "core/match_state.h"
#include "core/names.h"

namespace {

struct ClockBomb {
  int cell;
  int kind;
  int range;
  bool pierce;
  int at;  // the update it goes off
};

struct ClockBombs {
  ClockBomb bomb[2 * BombSlots];
  int count;
  int16_t onCell[StageCells];  // the bomb on each cell, or -1
};

bool counted(const Bomb& b) {
  return b.kind != BombKind::Spent && b.kind != BombKind::Shell && b.kind != BombKind::Shot;
}

bool piercing(int kind) {
  return kind == BombKind::Pierce || kind == BombKind::Area || kind == BombKind::Heavy;
}

// A bomb that may lie on the cell only on its way past is not put on the
// cell: other blasts do not stop there or set it off.
void addClockBomb(ClockBombs& list, ClockBomb b, bool passing = false) {
  if (b.cell < 0 || list.count >= 2 * BombSlots) return;
  list.bomb[list.count] = b;
  if (!passing && list.onCell[b.cell] < 0) list.onCell[b.cell] = (int16_t)list.count;
  list.count += 1;
}

// A kicked bomb may go off on any cell of its way, 8 pixels an update,
// until a cell that is not floor.
void addSlidingBomb(ClockBombs& list, const Bomb& b, ClockBomb at) {
  addClockBomb(list, at);
  const int dc = directionDx(b.direction), dr = directionDy(b.direction);
  int c = at.cell % StageColumns, r = at.cell / StageColumns;
  for (int k = 1; 4 * k <= at.at + 4; ++k) {
    c += dc;
    r += dr;
    if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) return;
    at.cell = r * StageColumns + c;
    if (stage.tiles[at.cell] != TileFloor) return;
    addClockBomb(list, at, true);
  }
}

// Bombs in the air are counted where they will land, at their fuse as it
// stands (it runs again on landing); carried ones are left out.
void addBomb(ClockBombs& list, const Bomb& b) {
  if (!counted(b)) return;
  const int left = std::max(1, b.fuse - b.elapsed);
  ClockBomb at{cellIndexAt(b.x + 16, b.y + 16), b.kind, b.range, b.pierce != 0, left};
  switch (b.motion) {
    case BombMotion::Resting: addClockBomb(list, at); break;
    case BombMotion::Sliding: addSlidingBomb(list, b, at); break;
    case BombMotion::Flying:
      at.cell = cellIndexAt(b.targetX, b.targetY);
      addClockBomb(list, at);
      break;
    default: break;
  }
}

void listBombs(ClockBombs& list, const PlannedBomb* extra, int extras) {
  list.count = 0;
  std::fill(std::begin(list.onCell), std::end(list.onCell), (int16_t)-1);
  forEachUsed(bombPool.pool, [&](int, const Bomb& b) { addBomb(list, b); });
  for (int k = 0; k < extras; ++k) {
    const PlannedBomb& b = extra[k];
    addClockBomb(list, {b.cell, b.kind, b.range, piercing(b.kind), b.fuse});
  }
}

// The update a bomb goes off: with the first bomb on its cell.
int timeOf(const ClockBombs& list, const ClockBomb& b) {
  const int first = list.onCell[b.cell];
  return first >= 0 ? std::min(b.at, list.bomb[first].at) : b.at;
}

// Whether an arm going off at update `at` stops on cell i: on a bomb that
// has not gone off before, or (unless piercing) a soft block that no blast
// breaks before; `brokenAt` gives when each cell is first blasted, or is
// null while that is not known. Items are taken not to stop an arm: a
// young one does not, and the guess errs toward danger.
bool armStops(const ClockBombs& list, int i, int at, bool pierce, const int* brokenAt) {
  const int other = list.onCell[i];
  if (other >= 0) return timeOf(list, list.bomb[other]) >= at;
  if (stage.tiles[i] == bombCell) return true;
  if (stage.tiles[i] != TileSoft || pierce) return false;
  return brokenAt == nullptr || brokenAt[i] >= at;
}

// Every cell the bomb's blast reaches, its own first. A disc reaches every
// cell within its radius; an arm stops at a wall, before it, and where
// armStops says, on that cell.
template <typename Reach>
void forEachReached(const ClockBombs& list, const ClockBomb& b, const int* brokenAt,
                    Reach reach) {
  const int column = b.cell % StageColumns, row = b.cell / StageColumns;
  if (b.kind == BombKind::Area || b.kind == BombKind::Giant) {
    const int cells = (b.range + 1) / 2;
    for (int r = 0; r < StageRows; ++r) {
      for (int c = 0; c < StageColumns; ++c) {
        if ((c - column) * (c - column) + (r - row) * (r - row) < cells * cells) {
          reach(r * StageColumns + c);
        }
      }
    }
    return;
  }
  reach(b.cell);
  const int at = timeOf(list, b);
  constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& step : Steps) {
    for (int h = 1; h < b.range; ++h) {
      const int c = column + h * step[0], r = row + h * step[1];
      if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) break;
      const int i = r * StageColumns + c;
      if (stage.tiles[i] == TileWall) break;
      reach(i);
      if (armStops(list, i, at, b.pierce, brokenAt)) break;
    }
  }
}

// A blast sets off the bombs it reaches: at once, or ten updates later in a
// rippling chain (taken as nine, to err early).
void settleChains(ClockBombs& list, const int* brokenAt) {
  const int delay = battleRules.rippleChains == 1 ? 9 : 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int k = 0; k < list.count; ++k) {
      const ClockBomb& b = list.bomb[k];
      const int at = timeOf(list, b);
      forEachReached(list, b, brokenAt, [&](int cell) {
        const int other = list.onCell[cell];
        if (other < 0 || list.bomb[other].at <= at + delay) return;
        list.bomb[other].at = at + delay;
        changed = true;
      });
    }
  }
}

void paint(const ClockBombs& list, const int* brokenAt, BlastClock& clock) {
  std::fill(std::begin(clock.first), std::end(clock.first), NoBlast);
  std::fill(std::begin(clock.last), std::end(clock.last), -NoBlast);
  for (int k = 0; k < list.count; ++k) {
    const ClockBomb& b = list.bomb[k];
    const int at = timeOf(list, b);
    forEachReached(list, b, brokenAt, [&](int cell) {
      clock.first[cell] = std::min(clock.first[cell], at);
      clock.last[cell] = std::max(clock.last[cell], at);
    });
  }
}

}  // namespace

void readBlastClock(BlastClock& clock, const PlannedBomb* extra, int extras) {
  static_assert(sizeof(ClockBombs) < 16384, "kept on the stack");
  ClockBombs list;
  listBombs(list, extra, extras);
  // Two bombs on one cell: the later one goes with the first.
  for (int k = 0; k < list.count; ++k) {
    const int first = list.onCell[list.bomb[k].cell];
    if (first >= 0) list.bomb[first].at = std::min(list.bomb[first].at, list.bomb[k].at);
  }
  settleChains(list, nullptr);
  paint(list, nullptr, clock);
  // A blast may break a block, or set off a bomb, that stops a later arm:
  // once more with the cells' first blasts known.
  int brokenAt[StageCells];
  std::copy(std::begin(clock.first), std::end(clock.first), brokenAt);
  settleChains(list, brokenAt);
  paint(list, brokenAt, clock);
}
