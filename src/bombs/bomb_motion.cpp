// What fighters ask of a bomb on the floor (pick up, throw, toss, kick,
// random throw), and a carried bomb riding over its carrier's head.
#include "arena/stage.h"
#include "bombs/bomb_cells.h"
#include "bombs/bombs.h"
#include "fighters/player.h"
#include "platform/platform.h"

namespace {

bool knownRequest(int request) {
  return request == RequestPickUp || request == RequestThrow || request == RequestToss ||
         request == RequestKick || request == RequestRandomThrow;
}

void startFlight(Bomb& b, int cells, int fromX, int fromY) {
  b.flightCells = cells;
  b.launchX = fromX;
  b.launchY = fromY;
  b.flownX = 0;
  b.flownY = 0;
  b.motion = BombMotion::Launching;
}

// A carried bomb leaves from its carrier's corner, whichever fighter asked.
// With nobody in the carrier's slot there is no corner to start from, so it
// leaves from where it hangs.
void throwFromCarrier(Bomb& b, int cells) {
  const Player* p = playerAt(b.carrier);
  if (p != nullptr) {
    startFlight(b, cells, p->x, p->y);
  } else {
    startFlight(b, cells, b.x, b.y);
  }
}

// The bomb comes down on the cell of (x + 16, y + 16) and lies there.
void dropOnto(Bomb& b, int x, int y) {
  moveBombTo(b, cellCorner(x + 16), cellCorner(y + 16));
  b.motion = BombMotion::Resting;
}

}  // namespace

void setBombMotion(int request, unsigned direction, int slot, int launchX, int launchY,
                   int carrier) {
  Bomb* b = recordAt(bombPool.pool, slot);
  // Anything but the five requests would leave a bomb in a motion nobody
  // set up (a flight without a target), so it is ignored.
  if (b == nullptr || !knownRequest(request)) return;
  b->direction = direction;
  b->motion = request;
  switch (request) {
    case RequestPickUp:
      // Off the floor: the cell is walkable again.
      clearCell(b->x, b->y);
      b->carrier = carrier;
      break;
    case RequestThrow: throwFromCarrier(*b, 5); break;
    case RequestToss:
      startFlight(*b, 3, launchX, launchY);
      clearCell(b->x, b->y);
      break;
    case RequestKick: clearCell(b->x, b->y); break;  // now Sliding
    case RequestRandomThrow: throwFromCarrier(*b, matchRandom(15) + 1); break;
    default: break;
  }
}

void moveHeldBomb(Bomb& b) {
  // The fuse pauses while a bomb is carried.
  b.fuseRunning = 0;
  const Player* p = playerAt(b.carrier);
  if (p == nullptr) {
    // Nobody left to read: it drops onto the cell it hangs over.
    dropOnto(b, b.x, b.y);
    return;
  }
  if (p->dead == 1) {
    dropOnto(b, p->x, p->y);
    return;
  }
  moveBombTo(b, p->x, p->y - (int)(b.height * 0.5));  // 16 pixels above the carrier
}
