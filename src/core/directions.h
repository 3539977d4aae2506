// The four sides of a cell in the two numberings the records keep: a
// fighter's facing, which the rules think in (Facing::Up), and a bomb's
// direction, which numbers up and down the other way round
// (BombDirection::Up). Each is a namespace holding an unscoped enum: the
// names are whole numbers as the records keep them, and a side is always
// written with the numbering it belongs to.
#pragma once

// A side as a fighter's `facing` numbers it; also the order of the rows of a
// fighter's sheet and of the weapon cells drawn per facing, and the side the
// rules pass around (sideDx, sideDy).
namespace Facing {
enum : int {
  Right = 0,
  Left = 1,
  Down = 2,
  Up = 3,
};
}

// A bomb's `direction`. Any other number is kept as it is and moves the bomb
// nowhere.
namespace BombDirection {
enum : unsigned {
  Right = 0,
  Left = 1,
  Up = 2,
  Down = 3,
};
}

constexpr unsigned toBombDirection(int facing) {
  switch (facing) {
    case Facing::Down: return BombDirection::Down;
    case Facing::Up: return BombDirection::Up;
    default: return static_cast<unsigned>(facing);
  }
}

// The side a bomb moves to, as a facing; a number that is no side stays one.
constexpr int bombSide(unsigned direction) {
  switch (direction) {
    case BombDirection::Down: return Facing::Down;
    case BombDirection::Up: return Facing::Up;
    default: return static_cast<int>(direction);
  }
}

constexpr bool acrossSide(int side) { return side == Facing::Right || side == Facing::Left; }

// One step toward `side`: -1, 0 or +1 on each axis; 0 for a number that is no side.
constexpr int sideDx(int side) { return side == Facing::Right ? 1 : side == Facing::Left ? -1 : 0; }
constexpr int sideDy(int side) { return side == Facing::Down ? 1 : side == Facing::Up ? -1 : 0; }
