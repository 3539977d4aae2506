// A fighter on keyboard set 1 walks a round of the arena's corridors, turning
// corners and lining up with lanes only through the lane pull.
#include "fighter_fixture.h"

namespace {

class WalkRouteTest : public FighterFixture {
 protected:
  void SetUp() override {
    FighterFixture::SetUp();
    loadStageLayout(cornerLayout);
    // The reserved start corners are plain floor once a round is built; no
    // soft blocks, so the corridors are open.
    for (int& code : stage.tiles) {
      if (code == TileSoft) code = TileFloor;
    }
    playerSetup.source[0] = SourceKeys1;
  }
};

TEST_F(WalkRouteTest, RoundTheArenaThroughSeveralCorridors) {
  struct Leg {
    int key, updates;
    int x, y, facing;
  };
  const Leg legs[] = {
      {Key::Right, 300, 480, 32, 0},   // along the top row into the wall
      {Key::Down, 300, 480, 416, 2},   // down the right-hand column
      {Key::Left, 100, 280, 416, 1},   // part way along the bottom row
      {Key::Up, 300, 285, 32, 3},      // up between the pillars, 3 px short of the lane
      {Key::Left, 300, 32, 32, 1},     // home along the top row
      {Key::Down, 56, 32, 144, 2},     // stop half a cell past row 4
      {Key::Right, 300, 480, 157, 0},  // along row 5, pulled toward its lane
      {Key::Up, 10, 480, 137, 3},
      {Key::Left, 10, 480, 128, 1},    // into a pillar: no step, but lined up with row 4
      {Key::Down, 300, 480, 416, 2},
  };
  Player& p = fighterAt(0, 32, 32);
  p.speed = 2;
  for (const Leg& leg : legs) {
    for (bool& k : headless.keys) k = false;
    headless.keys[leg.key] = true;
    for (int i = 0; i < leg.updates; ++i) {
      updateFighter(p);
      ASSERT_FALSE(tileAt(p.x + 16, p.y + 16).blocks)
          << "centre in a wall at " << p.x << "," << p.y << " (key 0x" << std::hex << leg.key
          << ")";
    }
    EXPECT_EQ(p.x, leg.x) << "after key 0x" << std::hex << leg.key;
    EXPECT_EQ(p.y, leg.y) << "after key 0x" << std::hex << leg.key;
    EXPECT_EQ(p.facing, leg.facing) << "after key 0x" << std::hex << leg.key;
  }
}

}  // namespace
