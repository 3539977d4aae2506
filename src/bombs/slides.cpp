// Kicked bombs: 8 pixels a step along the floor until the cell ahead is
// taken or the fuse has nearly run out. The fuse keeps running.
#include "arena/stage.h"
#include "bombs/bomb_cells.h"
#include "bombs/bombs.h"
#include "items/items.h"

namespace {

// The next cell the bomb would enter. Right and down look one cell past the
// cell of the bomb's corner; left and up look at that cell itself, which
// the bomb's leading edge is already in.
bool aheadIsTaken(const Bomb& b) {
  int column = b.x / CellSize;
  int row = b.y / CellSize;
  if (b.direction == BombDirection::Right) column += 1;
  if (b.direction == BombDirection::Down) row += 1;
  return cellStopsBomb(column, row);
}

// Ten steps before the fuse runs out a kicked bomb always lies on a cell.
bool fuseNearlyOut(const Bomb& b) { return b.elapsed > b.fuse - 10; }

}  // namespace

void moveSlidingBomb(Bomb& b) {
  moveBombTo(b, b.x + 8 * directionDx(b.direction), b.y + 8 * directionDy(b.direction));
  if (aheadIsTaken(b) || fuseNearlyOut(b)) {
    moveBombTo(b, cellCorner(b.x + 16), cellCorner(b.y + 16));  // the nearest cell
    b.motion = BombMotion::Resting;
    markBombCell(b.x, b.y);
  }
  // Old items in the cell under the bomb's centre are crushed on the way;
  // crushItem takes the bomb's corner and finds the centre itself.
  crushItem(b.x, b.y);
}
