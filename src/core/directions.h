// The four sides of a cell, in the numbering the rules think in, and the
// conversions to the other numberings records keep.
#pragma once

// A side as a fighter's `facing` numbers it; also the order of the rows of a
// fighter's sheet and of the weapon cells drawn per facing.
enum Direction {
  Right = 0,
  Left = 1,
  Down = 2,
  Up = 3,
};

// A bomb's `direction` numbers up and down the other way round. Any other
// number is kept as it is and moves the bomb nowhere.
enum BombDirection : unsigned {
  BombRight = 0,
  BombLeft = 1,
  BombUp = 2,
  BombDown = 3,
};

constexpr unsigned toBombDirection(int facing) {
  switch (facing) {
    case Down: return BombDown;
    case Up: return BombUp;
    default: return static_cast<unsigned>(facing);
  }
}

// The side a bomb moves to; a number that is no side stays one.
constexpr int bombSide(unsigned direction) {
  switch (direction) {
    case BombDown: return Down;
    case BombUp: return Up;
    default: return static_cast<int>(direction);
  }
}

constexpr bool acrossSide(int side) { return side == Right || side == Left; }

// One step toward `side`: -1, 0 or +1 on each axis; 0 for a number that is no side.
constexpr int sideDx(int side) { return side == Right ? 1 : side == Left ? -1 : 0; }
constexpr int sideDy(int side) { return side == Down ? 1 : side == Up ? -1 : 0; }
