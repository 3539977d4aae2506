#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t Opaque = 0xFF000000u;

struct BlendCase {
  const char* name;
  int mode, param;
  int bright;           // brightness on all three channels
  uint32_t background;  // RGB under the draw
  uint32_t source;      // ARGB of the one-pixel picture
  uint32_t expected;    // RGB after the draw
};

class Compositor : public ::testing::Test {
 protected:
  void SetUp() override { headlessReset(1); }
  void fill(uint32_t rgb) {
    int bg = headlessImage(1, 1, {Opaque | rgb});
    drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 0, 0, 1, 1, bg, false);
  }
};

TEST_F(Compositor, BlendModesPerChannel) {
  const BlendCase cases[] = {
      {"none copies", 0, 0, 255, 0x102030, Opaque | 0x405060, 0x405060},
      {"none ignores param", 0, 17, 255, 0x102030, Opaque | 0x405060, 0x405060},
      {"alpha half", 1, 128, 255, 0x000000, Opaque | 0xFFFFFF, 0x808080},
      {"alpha mixes", 1, 51, 255, 0x6496C8, Opaque | 0x000000, 0x5078A0},
      {"alpha full", 1, 255, 255, 0x6496C8, Opaque | 0x0A0B0C, 0x0A0B0C},
      {"alpha zero keeps", 1, 0, 255, 0x6496C8, Opaque | 0xFFFFFF, 0x6496C8},
      {"alpha clamps above", 1, 400, 255, 0x6496C8, Opaque | 0x0A0B0C, 0x0A0B0C},
      {"alpha clamps below", 1, -4, 255, 0x6496C8, Opaque | 0xFFFFFF, 0x6496C8},
      {"additive clamps", 2, 255, 255, 0xC86432, Opaque | 0x646464, 0xFFC896},
      {"additive scaled", 2, 128, 255, 0x101010, Opaque | 0xFF0000, 0x901010},
      {"subtractive clamps", 3, 255, 255, 0x6496C8, Opaque | 0xC86432, 0x003296},
      {"subtractive scaled", 3, 200, 255, 0xFFFFFF, Opaque | 0xFFFFFF, 0x373737},
      {"brightness halves", 0, 0, 128, 0x000000, Opaque | 0xFF80FE, 0x80407F},
      {"brightness with alpha", 1, 255, 0, 0xFFFFFF, Opaque | 0xFFFFFF, 0x000000},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    headlessReset(1);
    fill(c.background);
    int src = headlessImage(1, 1, {c.source});
    setDrawBrightness(c.bright, c.bright, c.bright);
    setBlendMode(c.mode, c.param);
    drawRect(5, 5, 0, 0, 1, 1, src, true);
    EXPECT_EQ(headlessPixel(5, 5), c.expected);
    EXPECT_EQ(headlessPixel(6, 5), c.background);
  }
}

TEST_F(Compositor, RedBrightnessKeepsOnlyRed) {
  int src = headlessImage(1, 1, {Opaque | 0xC0C0C0});
  setDrawBrightness(255, 0, 0);
  drawRect(0, 0, 0, 0, 1, 1, src, true);
  EXPECT_EQ(headlessPixel(0, 0), 0xC00000u);
  setDrawBrightness(300, -5, 255);  // clamped to 255, 0, 255
  drawRect(1, 0, 0, 0, 1, 1, src, true);
  EXPECT_EQ(headlessPixel(1, 0), 0xC000C0u);
}

TEST_F(Compositor, TransparentPixelsSkippedOnlyWithTheFlag) {
  fill(0x223344);
  int src = headlessImage(2, 1, {0x00FF0000u, Opaque | 0x00FF00});
  drawRect(10, 10, 0, 0, 2, 1, src, true);
  EXPECT_EQ(headlessPixel(10, 10), 0x223344u);
  EXPECT_EQ(headlessPixel(11, 10), 0x00FF00u);
  drawRect(10, 11, 0, 0, 2, 1, src, false);
  EXPECT_EQ(headlessPixel(10, 11), 0xFF0000u);
}

TEST_F(Compositor, ClipsAtEveryEdgeAndToThePicture) {
  std::vector<uint32_t> px(4 * 4);
  for (int i = 0; i < 16; ++i) px[(size_t)i] = Opaque | (uint32_t)(i + 1);
  int src = headlessImage(4, 4, px);
  drawRect(-2, -1, 0, 0, 4, 4, src, false);   // top-left corner hangs off
  EXPECT_EQ(headlessPixel(0, 0), (uint32_t)(1 * 4 + 2 + 1));
  drawRect(798, 478, 0, 0, 4, 4, src, false);  // bottom-right corner hangs off
  EXPECT_EQ(headlessPixel(799, 479), (uint32_t)(1 * 4 + 1 + 1));
  drawRect(100, 100, 2, 2, 8, 8, src, false);  // source larger than the picture
  EXPECT_EQ(headlessPixel(101, 101), 16u);
  EXPECT_EQ(headlessPixel(102, 102), 0u);
  drawRect(200, 200, 0, 0, 4, 4, -1, false);  // no picture: nothing at all
  drawRect(200, 200, 0, 0, 4, 4, 0, false);
  drawRect(200, 200, 0, 0, 4, 4, 99, false);
  EXPECT_EQ(headlessPixel(200, 200), 0u);
}

TEST_F(Compositor, StretchesWithNearestNeighbour) {
  int src = headlessImage(2, 2, {Opaque | 1, Opaque | 2, Opaque | 3, Opaque | 4});
  drawRectStretched(10, 10, 14, 16, 0, 0, 2, 2, src, false);
  EXPECT_EQ(headlessPixel(10, 10), 1u);
  EXPECT_EQ(headlessPixel(11, 12), 1u);
  EXPECT_EQ(headlessPixel(12, 12), 2u);
  EXPECT_EQ(headlessPixel(13, 13), 4u);
  EXPECT_EQ(headlessPixel(10, 15), 3u);
  EXPECT_EQ(headlessPixel(14, 10), 0u);  // right edge excluded
  EXPECT_EQ(headlessPixel(10, 16), 0u);
  drawRectStretched(-5, -5, 900, 600, 0, 0, 1, 1, src, false);  // clipped, no crash
  EXPECT_EQ(headlessPixel(799, 479), 1u);
}

TEST_F(Compositor, RandomStaysInItsRangeAndRepeatsPerSeed) {
  int seen[7] = {};
  for (int i = 0; i < 7000; ++i) {
    int r = matchRandom(6);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 6);
    ++seen[r];
  }
  for (int count : seen) EXPECT_NEAR(count, 1000, 150);
  EXPECT_EQ(matchRandom(0), 0);
  headlessReset(42);
  const int a = matchRandom(1000000);
  headlessReset(42);
  EXPECT_EQ(matchRandom(1000000), a);
}

TEST_F(Compositor, GamePathsResolveBesideTheGame) {
  headlessReset(1, "/opt/game");
  char out[256];
  EXPECT_STREQ(resolveGamePath("DATA\\wav\\ok.wav", out, sizeof out), "/opt/game/DATA/wav/ok.wav");
  char tiny[8];
  EXPECT_STREQ(resolveGamePath("DATA\\bomb.png", tiny, sizeof tiny), "/opt/ga");
}

TEST_F(Compositor, TextDrawsGreenInkOnly) {
  drawText(320, 8, " Press \"space\" to skip ", colorRGB(0, 255, 0), 0);
  int green = 0, other = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 300; x < 600; ++x) {
      uint32_t p = headlessPixel(x, y);
      if (p == 0x00FF00u) ++green;
      else if (p != 0) ++other;
    }
  }
  EXPECT_GT(green, 100);
  EXPECT_EQ(other, 0);  // solid rendering: no smoothed edge colours
  auto texts = headlessCalls(Call::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, " Press \"space\" to skip ");
}

}  // namespace
