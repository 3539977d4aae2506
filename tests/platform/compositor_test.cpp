#include <gtest/gtest.h>

#include <vector>

#include "blend_paths.h"
#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t Opaque = 0xFF000000u;

struct BlendCase {
  const char* name;
  int mode, param;
  int bright[3];        // red, green, blue brightness
  uint32_t background;  // RGB under the draw
  uint32_t source;      // ARGB of every pixel of the picture
  uint32_t expected;    // RGB after the draw
};

// Every pixel test runs once on each blend path this processor has.
class Compositor : public ::testing::TestWithParam<BlendPath> {
 protected:
  void SetUp() override { reset(); }
  // A fresh compositor on the path under test (a reset goes back to the best one).
  void reset() {
    headlessReset(1);
    ASSERT_TRUE(useBlendPath(GetParam()));
  }
  void fill(uint32_t rgb) {
    int bg = headlessImage(1, 1, {Opaque | rgb});
    drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 0, 0, 1, 1, bg, false);
  }
};

// The picture is one row of 19 equal pixels, so that the wide paths go
// through their full-width steps and their leftover pixels both.
TEST_P(Compositor, BlendModesPerChannel) {
  constexpr int Width = 19;
  const BlendCase cases[] = {
      {"none copies", 0, 0, {255, 255, 255}, 0x102030, Opaque | 0x405060, 0x405060},
      {"none ignores param", 0, 17, {255, 255, 255}, 0x102030, Opaque | 0x405060, 0x405060},
      {"alpha half", 1, 128, {255, 255, 255}, 0x000000, Opaque | 0xFFFFFF, 0x808080},
      {"alpha mixes", 1, 51, {255, 255, 255}, 0x6496C8, Opaque | 0x000000, 0x5078A0},
      {"alpha full", 1, 255, {255, 255, 255}, 0x6496C8, Opaque | 0x0A0B0C, 0x0A0B0C},
      {"alpha zero keeps", 1, 0, {255, 255, 255}, 0x6496C8, Opaque | 0xFFFFFF, 0x6496C8},
      {"alpha clamps above", 1, 400, {255, 255, 255}, 0x6496C8, Opaque | 0x0A0B0C, 0x0A0B0C},
      {"alpha clamps below", 1, -4, {255, 255, 255}, 0x6496C8, Opaque | 0xFFFFFF, 0x6496C8},
      {"additive clamps", 2, 255, {255, 255, 255}, 0xC86432, Opaque | 0x646464, 0xFFC896},
      {"additive scaled", 2, 128, {255, 255, 255}, 0x101010, Opaque | 0xFF0000, 0x901010},
      {"subtractive clamps", 3, 255, {255, 255, 255}, 0x6496C8, Opaque | 0xC86432, 0x003296},
      {"subtractive scaled", 3, 200, {255, 255, 255}, 0xFFFFFF, Opaque | 0xFFFFFF, 0x373737},
      {"brightness halves", 0, 0, {128, 128, 128}, 0x000000, Opaque | 0xFF80FE, 0x80407F},
      {"brightness with alpha", 1, 255, {0, 0, 0}, 0xFFFFFF, Opaque | 0xFFFFFF, 0x000000},
      {"alpha 255 dimmed is a dimmed copy", 1, 255, {128, 128, 128}, 0x6496C8, Opaque | 0xFF80FE,
       0x80407F},
      {"alpha mixes dimmed", 1, 51, {128, 128, 128}, 0x6496C8, Opaque | 0xFF80FE, 0x6984B9},
      {"alpha with brightness per channel", 1, 77, {255, 128, 0}, 0x6496C8, Opaque | 0x40C0FF,
       0x59858B},
      {"additive dimmed: brightness, then alpha, each rounded down", 2, 200, {128, 128, 128},
       0x102030, Opaque | 0xFF80FE, 0x745293},
      {"subtractive dimmed clamps", 3, 255, {128, 128, 128}, 0x6496C8, Opaque | 0xFF80FE, 0x005649},
      {"subtractive with brightness per channel", 3, 90, {0, 200, 255}, 0x6496C8, Opaque | 0xFFFFFF,
       0x64506E},
      {"an unknown mode copies, dimmed", 7, 100, {128, 128, 128}, 0x102030, Opaque | 0xFF80FE,
       0x80407F},
      {"an unknown mode with param 0 draws nothing", 7, 0, {255, 255, 255}, 0x102030,
       Opaque | 0xFFFFFF, 0x102030},
      {"a source top byte other than 0 counts as opaque", 1, 128, {255, 255, 255}, 0x000000,
       0x01FFFFFFu, 0x808080},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    fill(c.background);
    int src = headlessImage(Width, 1, std::vector<uint32_t>(Width, c.source));
    setDrawBrightness(c.bright[0], c.bright[1], c.bright[2]);
    setBlendMode(c.mode, c.param);
    drawRect(5, 5, 0, 0, Width, 1, src, true);
    for (int x = 5; x < 5 + Width; ++x) EXPECT_EQ(headlessPixel(x, 5), c.expected) << "x " << x;
    EXPECT_EQ(headlessPixel(4, 5), c.background);
    EXPECT_EQ(headlessPixel(5 + Width, 5), c.background);
    EXPECT_EQ(headlessPixel(5, 6), c.background);
  }
}

TEST_P(Compositor, RedBrightnessKeepsOnlyRed) {
  int src = headlessImage(1, 1, {Opaque | 0xC0C0C0});
  setDrawBrightness(255, 0, 0);
  drawRect(0, 0, 0, 0, 1, 1, src, true);
  EXPECT_EQ(headlessPixel(0, 0), 0xC00000u);
  setDrawBrightness(300, -5, 255);  // clamped to 255, 0, 255
  drawRect(1, 0, 0, 0, 1, 1, src, true);
  EXPECT_EQ(headlessPixel(1, 0), 0xC000C0u);
}

// In every mode a source pixel whose top byte is 0 is skipped with the
// flag and drawn without it; a row of 13 reaches the wide paths' full steps.
TEST_P(Compositor, TransparentPixelsSkippedOnlyWithTheFlag) {
  struct ModeCase {
    int mode, param;
    uint32_t drawn;  // what a drawn pixel of 0x00FF00 (any top byte) becomes over 0x223344
  };
  const ModeCase modes[] = {
      {BlendNone, 0, 0x00FF00}, {BlendAlpha, 255, 0x00FF00}, {BlendAlpha, 128, 0x109921},
      {BlendAdd, 255, 0x22FF44}, {BlendSub, 255, 0x220044},
  };
  for (const ModeCase& m : modes) {
    SCOPED_TRACE(m.mode * 1000 + m.param);
    reset();
    fill(0x223344);
    std::vector<uint32_t> row(13);
    for (size_t i = 0; i < row.size(); ++i) row[i] = (i % 3 == 0 ? 0u : Opaque) | 0x00FF00u;
    int src = headlessImage(13, 1, row);
    setBlendMode(m.mode, m.param);
    drawRect(10, 10, 0, 0, 13, 1, src, true);
    drawRect(10, 11, 0, 0, 13, 1, src, false);
    for (int i = 0; i < 13; ++i) {
      EXPECT_EQ(headlessPixel(10 + i, 10), i % 3 == 0 ? 0x223344u : m.drawn) << "keyed, " << i;
      EXPECT_EQ(headlessPixel(10 + i, 11), m.drawn) << "not keyed, " << i;
    }
  }
}

TEST_P(Compositor, ClipsAtEveryEdgeAndToThePicture) {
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

TEST_P(Compositor, StretchesWithNearestNeighbour) {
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

// A source rectangle reaching past the picture: only the columns and rows
// that land inside it are drawn, at both ends.
TEST_P(Compositor, StretchedColumnsOutsideThePictureAreSkipped) {
  fill(0x000009);
  int src = headlessImage(2, 2, {Opaque | 1, Opaque | 2, Opaque | 3, Opaque | 4});
  // Source columns -1..2 over 8 screen columns: two each; -1 and 2 lie outside.
  drawRectStretched(20, 20, 28, 24, -1, -1, 4, 4, src, false);
  const uint32_t rows[4][8] = {
      {9, 9, 9, 9, 9, 9, 9, 9},
      {9, 9, 1, 1, 2, 2, 9, 9},
      {9, 9, 3, 3, 4, 4, 9, 9},
      {9, 9, 9, 9, 9, 9, 9, 9},
  };
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(headlessPixel(20 + x, 20 + y), rows[y][x]) << x << "," << y;
    }
  }
}

// A sheet whose left 40 x 24 is opaque and whose right part has a clear
// pixel in every block of 8 x 8 (the first at column 40): a keyed draw from the opaque part alone is
// a copy, and one that reaches a single clear pixel must leave it out.
TEST_P(Compositor, KeyedDrawsFromOpaquePartsOfAKeyedSheet) {
  constexpr int W = 64, H = 24;
  std::vector<uint32_t> px(W * H);
  for (int i = 0; i < W * H; ++i) {
    const int x = i % W, y = i / W;
    const bool clear = x >= 40 && x % 8 == 0 && y % 8 == 2;
    px[(size_t)i] = clear ? 0x00123456u : Opaque | (uint32_t)(0x010101 * (x + 1) + y * 0x100);
  }
  struct Source {
    const char* name;
    int sx, sy, w, h;
  };
  const Source sources[] = {
      {"a whole opaque cell", 0, 0, 32, 24},
      {"an unaligned part of the opaque side", 3, 5, 29, 11},
      {"up to the last opaque column", 30, 0, 10, 24},
      {"one column past it", 31, 0, 10, 24},
      {"across a clear pixel", 40, 0, 8, 8},
      {"from before the sheet's corner", -4, -3, 20, 20},
      {"past the sheet's right edge", 36, 16, 40, 20},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.name);
    reset();
    fill(0x0A0B0C);
    drawRect(100, 100, s.sx, s.sy, s.w, s.h, headlessImage(W, H, px), true);
    for (int y = 96; y < 100 + s.h + 4; ++y) {
      for (int x = 96; x < 100 + s.w + 4; ++x) {
        const int u = s.sx + x - 100, v = s.sy + y - 100;
        const bool inside = x >= 100 && y >= 100 && x < 100 + s.w && y < 100 + s.h;
        const bool onSheet = u >= 0 && v >= 0 && u < W && v < H;
        const uint32_t p = inside && onSheet ? px[(size_t)(v * W + u)] : 0;
        const uint32_t want = (p >> 24) != 0 ? p & 0xFFFFFFu : 0x0A0B0Cu;
        ASSERT_EQ(headlessPixel(x, y), want) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, Compositor, ::testing::ValuesIn(runnablePaths()), pathTestName);

// What does not depend on the blend path.
class CompositorState : public ::testing::Test {
 protected:
  void SetUp() override { headlessReset(1); }
};

TEST_F(CompositorState, PathsAreChosenOnlyWhenTheProcessorRunsThem) {
  EXPECT_TRUE(blendPathRuns(BlendPath::Plain));
#if defined(__x86_64__)
  EXPECT_TRUE(blendPathRuns(BlendPath::Sse2));
#endif
  EXPECT_TRUE(blendPathRuns(bestBlendPath()));
  EXPECT_EQ(compositor.path, bestBlendPath());
  for (BlendPath p : {BlendPath::Plain, BlendPath::Sse2, BlendPath::Avx2, BlendPath::Avx512}) {
    ASSERT_TRUE(useBlendPath(BlendPath::Plain));
    EXPECT_EQ(useBlendPath(p), blendPathRuns(p));
    EXPECT_EQ(compositor.path, blendPathRuns(p) ? p : BlendPath::Plain);
  }
  headlessReset(1);
  EXPECT_EQ(compositor.path, bestBlendPath());
}

// With pixels off every call is still recorded but no pixel changes, the
// clear included; a reset turns them back on.
TEST_F(CompositorState, PixelsOffRecordsEveryDrawAndTouchesNothing) {
  int src = headlessImage(1, 1, {Opaque | 0x123456});
  drawRect(3, 3, 0, 0, 1, 1, src, false);
  headlessDrawPixels(false);
  clearScreen();
  drawRect(4, 4, 0, 0, 1, 1, src, false);
  drawRectStretched(0, 0, 800, 480, 0, 0, 1, 1, src, false);
  drawText(320, 8, "no ink", colorRGB(0, 255, 0), 0);
  EXPECT_EQ(headlessPixel(3, 3), 0x123456u);
  EXPECT_EQ(headlessPixel(4, 4), 0u);
  EXPECT_EQ(headlessPixel(700, 400), 0u);
  EXPECT_EQ(headlessCalls(Call::Clear).size(), 1u);
  EXPECT_EQ(headlessCalls(Call::Rect).size(), 2u);
  EXPECT_EQ(headlessCalls(Call::Stretched).size(), 1u);
  EXPECT_EQ(headlessCalls(Call::Text).size(), 1u);
  headlessReset(1);
  src = headlessImage(1, 1, {Opaque | 0x123456});
  drawRect(4, 4, 0, 0, 1, 1, src, false);
  EXPECT_EQ(headlessPixel(4, 4), 0x123456u);
}

TEST_F(CompositorState, RandomStaysInItsRangeAndRepeatsPerSeed) {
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

TEST_F(CompositorState, GamePathsResolveBesideTheGame) {
  headlessReset(1, "/opt/game");
  char out[256];
  EXPECT_STREQ(resolveGamePath("DATA\\wav\\ok.wav", out, sizeof out), "/opt/game/DATA/wav/ok.wav");
  char tiny[8];
  EXPECT_STREQ(resolveGamePath("DATA\\bomb.png", tiny, sizeof tiny), "/opt/ga");
}

TEST_F(CompositorState, TextDrawsGreenInkOnly) {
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
