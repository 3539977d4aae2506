// Walking one axis at a time, settling against blocking cells, the pull into
// the lane, and the blast push.
#include "fighter_fixture.h"
#include "fighters/movement.h"

namespace {

using MovementTest = FighterFixture;

// Only one direction is taken from an input, so a diagonal press does not move diagonally. An
// input without a direction bit changes neither the position nor the facing, which is why the
// fighter starts out facing 1.
TEST_F(MovementTest, OneAxisPerUpdateUpBeatsDownBeatsRightBeatsLeft) {
  struct Case {
    int input, x, y, facing;
  };
  const Case cases[] = {
      {InputUp | InputRight, 96, 93, 3},
      {InputUp | InputDown | InputLeft, 96, 93, 3},
      {InputDown | InputRight, 96, 99, 2},
      {InputDown | InputLeft, 96, 99, 2},
      {InputRight | InputLeft, 99, 96, 0},
      {InputLeft, 93, 96, 1},
      {0, 96, 96, 1},
      {InputA | InputB, 96, 96, 1},
  };
  for (const Case& c : cases) {
    Player& p = fighterAt(0, 96, 96);
    p.speedBonus = 2;  // steps are speed + bonus = 3 pixels
    p.facing = 1;
    walkFighter(p, c.input);
    EXPECT_EQ(p.x, c.x) << "input " << c.input;
    EXPECT_EQ(p.y, c.y) << "input " << c.input;
    EXPECT_EQ(p.facing, c.facing) << "input " << c.input;
  }
}

// Walking along x also draws y towards the lane at 32, by less as it gets closer. From 40 it
// reaches 32, but from 24 it stops at 29, because the result is truncated and the last three
// pixels are never made up.
TEST_F(MovementTest, LanePullFromEitherSide) {
  struct Case {
    int startY;
    std::vector<int> ys;
  };
  const Case cases[] = {
      {40, {37, 35, 34, 33, 32, 32}},
      {24, {26, 27, 28, 29, 29}},
  };
  for (const Case& c : cases) {
    Player& p = fighterAt(0, 32, c.startY);
    std::vector<int> ys;
    for (size_t i = 0; i < c.ys.size(); ++i) {
      walkFighter(p, InputRight);
      ys.push_back(p.y);
    }
    EXPECT_EQ(ys, c.ys) << "from y " << c.startY;
    // The pull costs no walking distance: x still gains one pixel per update.
    EXPECT_EQ(p.x, 32 + (int)c.ys.size());
  }
}

// The single-precision constants matter: computing in float, or with double
// constants, gives a different pixel on some of these.
TEST(LanePullTest, SinglePrecisionConstantsInDoubleArithmetic) {
  struct Case {
    int c, lane, expected;
  };
  const Case cases[] = {
      {40, 1, 37}, {33, 1, 32}, {28, 1, 29}, {29, 1, 29}, {42, 1, 38},
      {96, 3, 96}, {106, 3, 102}, {384, 12, 384}, {10, 0, 6}, {490, 15, 486},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pullIntoLane(c.c, c.lane), c.expected) << c.c << " into lane " << c.lane;
  }
  // The same rule in every lane: a coordinate one to three short of home stays put, four short
  // moves up by one, and one beyond home comes back. Home itself must not drift, or an aligned
  // fighter would creep while walking.
  for (int lane = 1; lane <= 16; ++lane) {
    const int home = 32 * lane;
    EXPECT_EQ(pullIntoLane(home, lane), home) << lane;
    for (int shortBy = 1; shortBy <= 3; ++shortBy) {
      EXPECT_EQ(pullIntoLane(home - shortBy, lane), home - shortBy) << lane;
    }
    EXPECT_EQ(pullIntoLane(home - 4, lane), home - 3) << lane;
    EXPECT_EQ(pullIntoLane(home + 1, lane), home) << lane;
  }
}

// The fighter at (96, 96) fills cell (3, 3), and each direction names the neighbour it walks
// towards. The floor case is the control: it proves that the 4 pixel step happens when nothing
// blocks.
TEST_F(MovementTest, WallsSoftBlocksAndMarkedBombCellsBlock) {
  struct Dir {
    int input, column, row, movedX, movedY;
  };
  const Dir dirs[] = {
      {InputUp, 3, 2, 96, 92},
      {InputDown, 3, 4, 96, 100},
      {InputRight, 4, 3, 100, 96},
      {InputLeft, 2, 3, 92, 96},
  };
  for (int code : {TileFloor, TileWall, TileSoft, bombCell}) {
    for (const Dir& d : dirs) {
      // The stage is emptied each time, so only the one cell under test can block.
      std::memset(stage.tiles, 0, sizeof stage.tiles);
      setTile(d.column, d.row, code);
      Player& p = fighterAt(0, 96, 96);
      p.speed = 4;
      walkFighter(p, d.input);
      const bool blocked = code != TileFloor;
      EXPECT_EQ(p.x, blocked ? 96 : d.movedX) << "code " << code << " input " << d.input;
      EXPECT_EQ(p.y, blocked ? 96 : d.movedY) << "code " << code << " input " << d.input;
    }
  }
}

// Facing 0 shows that the turn happens even when the step is refused; the reset had left the
// fighter facing 2.
TEST_F(MovementTest, FighterAgainstAWallDoesNotStepIntoIt) {
  setTile(2, 1, TileWall);
  Player& p = fighterAt(0, 32, 32);
  walkFighter(p, InputRight);
  EXPECT_EQ(p.x, 32);
  EXPECT_EQ(p.facing, 0);
}

// At y 110 the box reaches down to 141, into row 4, but its middle at 126 is still in row 3. Only
// row 3 decides, so the step to 100 goes through, and the pull takes y from 110 to 105.
TEST_F(MovementTest, OnlyTheCentreLaneIsExamined) {
  setTile(4, 4, TileWall);  // overlapped by the box's lower corner, not on its lane
  Player& p = fighterAt(0, 96, 110);
  p.speed = 4;
  walkFighter(p, InputRight);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 105);
}

// The push leads away from (px, py) and is 12 pixels on each axis where the distance is at least
// 8. In the diagonal case x first goes to 108, then the vertical push draws it back towards its
// lane, to 104, while y keeps the full 12.
TEST_F(MovementTest, PushNeedsEightPixelsAndStopsAtWalls) {
  struct Case {
    const char* name;
    int px, py;
    int wallColumn, wallRow;  // -1: no wall
    int x, y;
  };
  const Case cases[] = {
      {"on the corner", 96, 96, -1, -1, 96, 96},
      {"7 right of it", 89, 96, -1, -1, 96, 96},
      {"8 right of it", 88, 96, -1, -1, 108, 96},
      {"7 left of it", 103, 96, -1, -1, 96, 96},
      {"8 left of it", 104, 96, -1, -1, 84, 96},
      {"8 below it", 96, 88, -1, -1, 96, 108},
      {"8 above it", 96, 104, -1, -1, 96, 84},
      {"diagonal, horizontal first", 88, 88, -1, -1, 104, 108},
      {"wall behind", 88, 96, 4, 3, 96, 96},
  };
  for (const Case& c : cases) {
    std::memset(stage.tiles, 0, sizeof stage.tiles);
    if (c.wallColumn >= 0) setTile(c.wallColumn, c.wallRow, TileWall);
    Player& p = fighterAt(0, 96, 96);
    // A push must not turn the fighter, unlike a walk, so a facing that no reset writes is set
    // first.
    p.facing = 3;
    pushFighter(p, c.px, c.py);
    EXPECT_EQ(p.x, c.x) << c.name;
    EXPECT_EQ(p.y, c.y) << c.name;
    EXPECT_EQ(p.facing, 3) << c.name;
  }
}

}  // namespace
