// The hard computer's routes: how soon its centre can be in each cell,
// going by open cells and never standing in a cell when a blast reaches it.
#include <algorithm>
#include <iterator>

#include "arena/stage.h"
#include "computer/hard_parts.h"
#include "core/directions.h"

namespace {

// Updates of leeway on each side of a blast.
constexpr int Spare = 2;

constexpr int StepColumn[4] = {1, -1, 0, 0};  // by facing: right, left, down, up
constexpr int StepRow[4] = {0, 0, 1, -1};

int neighbourOf(int cell, int facing) {
  const int c = cell % StageColumns + StepColumn[facing];
  const int r = cell / StageColumns + StepRow[facing];
  if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) return -1;
  return r * StageColumns + c;
}

bool walkable(int cell) { return cell >= 0 && stage.tiles[cell] == TileFloor; }

// No blast reaches the cell from update `from` to update `to`.
bool clearBetween(const BlastClock& clock, int cell, int from, int to) {
  return clock.first[cell] > to + Spare || clock.last[cell] < from - Spare;
}

// Pixels the centre goes before it is in the neighbour cell on `facing`.
int pixelsToCross(const Player& p, int facing) {
  const int cx = p.x + 16, cy = p.y + 16;
  switch (facing) {
    case Facing::Right: return CellSize * (cx / CellSize + 1) - cx;
    case Facing::Left: return cx - CellSize * (cx / CellSize) + 1;
    case Facing::Down: return CellSize * (cy / CellSize + 1) - cy;
    default: return cy - CellSize * (cy / CellSize) + 1;
  }
}

struct Queue {
  int16_t cell[StageCells];
  int head = 0, tail = 0;
};

}  // namespace

int centreIndex(const Player& p) { return cellIndexAt(p.x + 16, p.y + 16); }

bool staysSafe(const BlastClock& clock, int cell, int arrive) {
  return clock.first[cell] == NoBlast || clock.last[cell] < arrive - Spare;
}

void planRoutes(const Player& p, const BlastClock& clock, Routes& routes) {
  std::fill(std::begin(routes.arrive), std::end(routes.arrive), NoBlast);
  std::fill(std::begin(routes.firstFacing), std::end(routes.firstFacing), (int8_t)-1);
  const int start = centreIndex(p);
  if (start < 0) return;
  routes.arrive[start] = 0;
  const int speed = std::max(1, p.speed + p.speedBonus);
  const int perCell = (CellSize + speed - 1) / speed;
  const int held = std::max(0, p.lockTimer);
  // The first steps, soonest first, so that the walk below meets every cell
  // at about its soonest.
  int order[4] = {Facing::Right, Facing::Left, Facing::Down, Facing::Up};
  int firstAt[4];
  for (int f = 0; f < 4; ++f) firstAt[f] = held + (pixelsToCross(p, f) + speed - 1) / speed;
  std::stable_sort(order, order + 4, [&](int a, int b) { return firstAt[a] < firstAt[b]; });
  Queue queue;
  for (int facing : order) {
    const int next = neighbourOf(start, facing);
    const int at = firstAt[facing];
    if (!walkable(next) || routes.arrive[next] != NoBlast) continue;
    if (!clearBetween(clock, start, 0, at - 1) || !clearBetween(clock, next, at, at)) continue;
    routes.arrive[next] = at;
    routes.firstFacing[next] = (int8_t)facing;
    queue.cell[queue.tail++] = (int16_t)next;
  }
  while (queue.head < queue.tail) {
    const int cell = queue.cell[queue.head++];
    const int at = routes.arrive[cell];
    // Going on means staying here until the next cell is reached.
    if (!clearBetween(clock, cell, at, at + perCell - 1)) continue;
    for (int facing = 0; facing < 4; ++facing) {
      const int next = neighbourOf(cell, facing);
      if (!walkable(next) || routes.arrive[next] != NoBlast) continue;
      if (!clearBetween(clock, next, at + perCell, at + perCell)) continue;
      routes.arrive[next] = at + perCell;
      routes.firstFacing[next] = routes.firstFacing[cell];
      queue.cell[queue.tail++] = (int16_t)next;
    }
  }
}
