// A bomb's record and the one pool every bomb, shell and shot lives in.
#pragma once

#include <cstdint>

#include "core/cell_lists.h"
#include "core/pool.h"

constexpr int BombSlots = 256;

struct Bomb {
  int x;            // top-left corner; a multiple of 32 while resting
  int y;
  int launchX;      // where a flight starts from
  int launchY;
  int flownX;       // pixels flown in the current flight
  int flownY;
  int targetX;      // centre of the landing cell
  int targetY;
  int width;        // always 32
  int height;
  int flightCells;  // length of the current flight in cells
  unsigned direction;  // BombDirection (core/directions.h)
  uint8_t fuseRunning;  // set every update; cleared while the fuse pauses
  uint8_t pierce;       // blast arms go on through soft blocks and items
  uint8_t firedBy;      // a shell or shot: the fighter slot that fired it, plus 1 (0 for none)
  uint8_t spare;        // keeps the record free of padding
  int owner;        // fighter slot that laid it, or NO_OWNER
  int carrier;      // fighter slot holding it overhead
  int kind;         // BombKind (core/names.h); BombKind::Spent once it has gone off
  int motion;       // BombMotion
  int fuse;         // steps from creation to explosion
  int range;        // blast reach, read by the blast shape
  int damage;
  int elapsed;      // fuse steps counted so far
  int animRow;      // row of the bomb sheet
  int animCounter;
  int animTicks;    // steps each frame is shown
  int animFrames;   // 0: not drawn from the bomb sheet
};

// The pool and its bombs by cell (core/cell_lists.h): every used slot is in
// the list of the cell its corner falls in, spent or not, resting or on the
// move, so that "which bomb lies here" reads one cell's few bombs. The
// pool's own operations keep the lists (bombs/bomb_index.cpp).
struct BombPool {
  Pool<Bomb, BombSlots> pool;
  int16_t cellFirst[CellLists];
  int16_t nextInCell[BombSlots];
};
