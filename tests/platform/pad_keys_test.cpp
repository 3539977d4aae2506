// The keyboard's pad bits read from a frame put in the devices' place: the
// answer for one frame is kept, so it must follow a new frame, a new binding
// and the devices handed back. And the headless devices' own frame.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

InputFrame holding(std::initializer_list<int> keys) {
  InputFrame frame;
  for (int key : keys) frame.keys[key >> 5] |= 1u << (key & 31);
  return frame;
}

int keyboardBits() { return padState(PadKeyboardAndPad1); }

class PadKeys : public ::testing::Test {
 protected:
  void SetUp() override { headlessReset(3); }
  void TearDown() override { replaceInput(nullptr); }
};

TEST_F(PadKeys, AReplacedFrameSetsTheBitsOfItsBoundKeys) {
  const struct {
    std::initializer_list<int> keys;
    int bits;
  } cases[] = {
      {{}, 0},
      {{Key::Left}, PadLeft},
      {{Key::Numpad4, Key::Left}, PadLeft},  // two keys of one bit
      {{Key::Up, Key::Z, Key::Space}, PadUp | PadButton1 | PadSpaceBit},
      {{Key::V}, 0},  // bound to nothing
  };
  for (const auto& c : cases) {
    const InputFrame frame = holding(c.keys);
    replaceInput(&frame);
    EXPECT_EQ(keyboardBits(), c.bits);
    EXPECT_EQ(keyboardBits(), c.bits);  // asked again of the same frame
  }
}

TEST_F(PadKeys, TheBitsFollowABindingMadeWhileTheFrameStays) {
  const InputFrame frame = holding({Key::Escape, Key::Enter});
  replaceInput(&frame);
  EXPECT_EQ(keyboardBits() & PadPause, PadPause);  // Escape, by default
  bindPadKeys(1, PadPause, Key::V, -1, -1, -1);
  EXPECT_EQ(keyboardBits() & PadPause, 0);
  bindPadKeys(1, PadPause, Key::Enter, -1, -1, -1);
  EXPECT_EQ(keyboardBits() & PadPause, PadPause);
}

TEST_F(PadKeys, TheDevicesAnswerOnceTheFrameIsHandedBack) {
  const InputFrame frame = holding({Key::Left});
  replaceInput(&frame);
  EXPECT_EQ(keyboardBits(), PadLeft);
  replaceInput(nullptr);
  headless.keys[Key::Right] = true;
  EXPECT_EQ(keyboardBits(), PadRight);
  headless.keys[Key::Right] = false;
  EXPECT_EQ(keyboardBits(), 0);
}

// The headless devices give each held key as its bit of the frame, whatever
// else is held in its word or beside it.
TEST_F(PadKeys, TheHeadlessKeysHeldAreTheFramesBits) {
  const std::initializer_list<int> cases[] = {
      {},
      {0},
      {255},
      {Key::Space},
      {0, 7, 8, 31, 32, 63, 64, 200, 255},
      {Key::Up, Key::Down, Key::Left, Key::Right, Key::Z, Key::X},
  };
  for (const auto& keys : cases) {
    for (bool& k : headless.keys) k = false;
    for (int key : keys) headless.keys[key] = true;
    EXPECT_TRUE(deviceInput() == holding(keys));
  }
}

}  // namespace
