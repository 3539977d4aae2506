// Control sources: the three key sets, the four joypads, the computer, nobody.
#include "fighter_fixture.h"

namespace {

using ControlsTest = FighterFixture;

// Each key is held alone and all three key sets are read, so a key that also reached a
// neighbouring set would fail on the sources that must return 0.
TEST_F(ControlsTest, EachKeySetsItsOwnBit) {
  struct Case {
    int source, key, bit;
  };
  const Case cases[] = {
      {0, Key::Up, InputUp},   {0, Key::Down, InputDown},    {0, Key::Left, InputLeft},
      {0, Key::Right, InputRight}, {0, Key::Z, InputA},      {0, Key::X, InputB},
      {1, Key::W, InputUp},    {1, Key::S, InputDown},       {1, Key::A, InputLeft},
      {1, Key::D, InputRight}, {1, Key::C, InputA},          {1, Key::V, InputB},
      {2, Key::O, InputUp},    {2, Key::L, InputDown},       {2, Key::K, InputLeft},
      {2, Key::Semicolon, InputRight}, {2, Key::Slash, InputA}, {2, Key::Backslash, InputB},
  };
  for (const Case& c : cases) {
    // The key array outlives a case, so the previous key has to be released first.
    for (bool& k : headless.keys) k = false;
    headless.keys[c.key] = true;
    for (int source = 0; source < 3; ++source) {
      EXPECT_EQ(readControls(source), source == c.source ? c.bit : 0)
          << "key 0x" << std::hex << c.key << " source " << source;
    }
  }
}

// readControls does not settle contradictions. It hands on all four bits, and walkFighter picks
// the one direction that counts.
TEST_F(ControlsTest, OppositeDirectionsAreBothReported) {
  headless.keys[Key::Left] = headless.keys[Key::Right] = true;
  headless.keys[Key::Up] = headless.keys[Key::Down] = true;
  EXPECT_EQ(readControls(0), InputLeft | InputRight | InputUp | InputDown);
}

// Sources 3 to 6 stand for pads 1 to 4, so the pad index is the source minus 2. The pad's bits
// come back unchanged.
TEST_F(ControlsTest, JoypadsPassTheirStateThrough) {
  headless.pads[1] = 0x0041;
  headless.pads[2] = 0x0082;
  headless.pads[3] = 0x1004;
  headless.pads[4] = 0x00C8;
  headless.keys[Key::Down] = true;  // the keyboard never leaks into a joypad
  EXPECT_EQ(readControls(3), 0x0041);
  EXPECT_EQ(readControls(4), 0x0082);
  EXPECT_EQ(readControls(5), 0x1004);
  EXPECT_EQ(readControls(6), 0x00C8);
}

// -1 tells the computer apart from a source with nothing pressed, which gives 0. A source below
// the range also reads as 0. The held key and pad show that these results do not come from idle
// devices.
TEST_F(ControlsTest, ComputerAndAbsentSources) {
  headless.keys[Key::Up] = true;
  headless.pads[1] = PadUp;
  EXPECT_EQ(readControls(SourceComputer), -1);
  EXPECT_EQ(readControls(SourceAbsent), 0);
  EXPECT_EQ(readControls(-1), 0);
}

// At speed 1, five updates take 96 to 101 and 160 to 165. Both rows are multiples of 32, so no
// lane pull disturbs the walk. The fighter on the other key set is updated between the two and
// must stay at 224.
TEST_F(ControlsTest, TwoFightersOnOneKeySetMoveTogether) {
  playerSetup.source[0] = SourceKeys2;
  playerSetup.source[2] = SourceKeys2;
  playerSetup.source[1] = SourceKeys1;
  headless.keys[Key::D] = true;
  Player& a = fighterAt(0, 96, 96);
  Player& b = fighterAt(2, 160, 224);
  Player& other = fighterAt(1, 224, 96);
  for (int i = 0; i < 5; ++i) {
    updateFighter(a);
    updateFighter(other);
    updateFighter(b);
  }
  EXPECT_EQ(a.x, 101);
  EXPECT_EQ(b.x, 165);
  EXPECT_EQ(a.facing, 0);
  EXPECT_EQ(b.facing, 0);
  EXPECT_EQ(other.x, 224);
  EXPECT_EQ(a.prevInput, InputRight);
  EXPECT_EQ(b.prevInput, InputRight);
}

}  // namespace
