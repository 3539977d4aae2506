// Walking on the grid and settling against the tile ahead.
#include "fighters/movement.h"

#include "arena/stage.h"
#include "fighters/controls.h"
#include "fighters/player.h"

namespace {

bool cellBlocks(int column, int row) { return tileAt(column * CellSize, row * CellSize).blocks; }

}  // namespace

// The constants are single precision on purpose: rounded to float they sum to
// exactly 1, which lets a fighter reach its lane from the far side, while
// from the near side it stops up to 3 pixels short.
int pullIntoLane(int c, int lane) {
  return (int)(double(0.3f) * 32 * lane + double(0.7f) * c);
}

void walkFighter(Player& p, int input) {
  const int s = p.speed + p.speedBonus;
  if (input & InputUp) {
    p.y -= s;
    collideUp(p);
    p.facing = Facing::Up;
  } else if (input & InputDown) {
    p.y += s;
    collideDown(p);
    p.facing = Facing::Down;
  } else if (input & InputRight) {
    p.x += s;
    collideRight(p);
    p.facing = Facing::Right;
  } else if (input & InputLeft) {
    p.x -= s;
    collideLeft(p);
    p.facing = Facing::Left;
  }
}

// Only the cell on the lane of the fighter's centre is looked at, never the
// cells its corners overlap: the lane pull does the cornering.
void collideRight(Player& p) {
  const int column = (p.x + 32) / CellSize;
  const int row = (p.y + 16) / CellSize;
  if (cellBlocks(column, row)) p.x = CellSize * column - 32;
  p.y = pullIntoLane(p.y, row);
}

void collideLeft(Player& p) {
  const int column = p.x / CellSize;
  const int row = (p.y + 16) / CellSize;
  if (cellBlocks(column, row)) p.x = CellSize * (column + 1);
  p.y = pullIntoLane(p.y, row);
}

void collideUp(Player& p) {
  const int column = (p.x + 16) / CellSize;
  const int row = p.y / CellSize;
  if (cellBlocks(column, row)) p.y = CellSize * (row + 1);
  p.x = pullIntoLane(p.x, column);
}

void collideDown(Player& p) {
  const int column = (p.x + 16) / CellSize;
  const int row = (p.y + 32) / CellSize;
  if (cellBlocks(column, row)) p.y = CellSize * row - 32;
  p.x = pullIntoLane(p.x, column);
}

void pushFighter(Player& p, int px, int py) {
  // Both distances are taken before either axis moves.
  const int dx = (int)((p.x - px) * 0.125);
  const int dy = (int)((p.y - py) * 0.125);
  if (dx < 0) {
    p.x -= 12;
    collideLeft(p);
  } else if (dx > 0) {
    p.x += 12;
    collideRight(p);
  }
  if (dy < 0) {
    p.y -= 12;
    collideUp(p);
  } else if (dy > 0) {
    p.y += 12;
    collideDown(p);
  }
}
