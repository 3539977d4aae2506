// A keyed draw from a picture's spans skips its clear runs: it must leave
// every pixel as the blend along whole rows does, on every blend path, for
// clear runs of every length and at every alignment, and for rectangles
// that start and end anywhere among them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "blend_paths.h"
#include "platform/blend_rows.h"
#include "platform/compose_draw.h"
#include "platform/compositor.h"

namespace {

using Pixels = std::vector<uint32_t>;

// The spans of row `y` as the table holds them, each as {first, after last}.
std::vector<std::pair<int, int>> spansOf(const Image& img, int y) {
  std::vector<std::pair<int, int>> spans;
  const uint32_t* t = img.inkSpans;
  for (uint32_t i = t[y]; i < t[y + 1]; ++i) spans.push_back({(int)(t[i] & 0xFFFF), (int)(t[i] >> 16)});
  return spans;
}

// A picture from rows drawn as text: '.' clear, 'x' opaque, 'h' a top byte of 1.
int pictureOf(const std::vector<const char*>& rows) {
  const int width = (int)std::strlen(rows[0]), height = (int)rows.size();
  uint32_t* px = new uint32_t[(size_t)(width * height)];
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char c = rows[(size_t)y][x];
      px[y * width + x] = c == '.' ? 0x00123456u : c == 'h' ? 0x01654321u : 0xFF808080u;
    }
  }
  return addImage(width, height, px);
}

TEST(InkSpans, ShortClearRunsStayInsideTheirSpanAndLongOnesSplitIt) {
  resetCompositor();
  static_assert(ClearRunSkipped == 8, "the rows below are drawn for runs of eight");
  const int handle = pictureOf({
      "....xx.......xx..........",  // a run of 7 kept, the margins trimmed
      "xx........xxh............",  // a run of 8 splits; a top byte of 1 is ink
      ".........................",  // nothing to draw
      "x.......................x",  // both edges
  });
  const Image& img = *imageFor(handle);
  ASSERT_NE(img.inkSpans, nullptr);
  using Spans = std::vector<std::pair<int, int>>;
  EXPECT_EQ(spansOf(img, 0), (Spans{{4, 15}}));
  EXPECT_EQ(spansOf(img, 1), (Spans{{0, 2}, {10, 13}}));
  EXPECT_EQ(spansOf(img, 2), Spans{});
  EXPECT_EQ(spansOf(img, 3), (Spans{{0, 1}, {24, 25}}));
  resetCompositor();
}

TEST(InkSpans, AnOpaquePictureHasNone) {
  resetCompositor();
  EXPECT_EQ(imageFor(pictureOf({"xxxx", "xxxx"}))->inkSpans, nullptr);
  resetCompositor();
}

// Row y holds clear runs of 1 + y % 26 pixels (every length to well past
// ClearRunSkipped) between inked runs of 1 + y / 26 % 10, the pattern
// shifted by y % 8 pixels; some inked pixels are partly clear. The last
// rows are clear, then inked, throughout.
Pixels sheetPixels(std::mt19937& rng, int width, int height) {
  Pixels px((size_t)(width * height));
  for (int y = 0; y < height; ++y) {
    const int clearRun = 1 + y % 26, inkRun = 1 + y / 26 % 10, period = clearRun + inkRun;
    for (int x = 0; x < width; ++x) {
      bool inked = (x + y % 8) % period >= clearRun;
      if (y == height - 2) inked = false;
      if (y == height - 1) inked = true;
      const uint32_t top = rng() % 4 == 0 ? (uint32_t)(1 + rng() % 254) : 0xFFu;
      px[(size_t)(y * width + x)] = (inked ? top << 24 : 0u) | (uint32_t)(rng() & 0xFFFFFFu);
    }
  }
  return px;
}

RowBlend randomBlend(std::mt19937& rng) {
  RowBlend b{};
  b.mode = (int)(rng() % 4);
  const int alphas[] = {0, 1, 128, 254, 255};
  b.alpha = rng() % 2 ? alphas[rng() % 5] : (int)(rng() % 256);
  if (b.mode == 1 && b.alpha == 255) b.mode = 0;
  b.fullBright = rng() % 2 == 0;
  for (int& v : b.bright) v = b.fullBright ? 255 : (int)(rng() % 256);
  b.fullBright = b.bright[0] == 255 && b.bright[1] == 255 && b.bright[2] == 255;
  b.transparent = true;
  return b;
}

void blendOn(BlendPath path, const RowRect& r, const RowBlend& b) {
  switch (path) {
    case BlendPath::Plain: blendRectPlain(r, b); break;
    case BlendPath::Sse2: blendRectSse2(r, b); break;
    case BlendPath::Avx2: blendRectAvx2(r, b); break;
    case BlendPath::Avx512: blendRectAvx512(r, b); break;
  }
}

class InkSpansPaths : public ::testing::TestWithParam<BlendPath> {};

TEST_P(InkSpansPaths, SkippingTheClearRunsGivesThePixelsOfWholeRows) {
  resetCompositor();
  std::mt19937 rng(0xC1EA2u);
  constexpr int Width = 150, Height = 262;
  const Pixels sheet = sheetPixels(rng, Width, Height);
  uint32_t* owned = new uint32_t[sheet.size()];
  std::memcpy(owned, sheet.data(), sheet.size() * 4);
  const Image& img = *imageFor(addImage(Width, Height, owned));
  ASSERT_NE(img.inkSpans, nullptr);
  for (int round = 0; round < 3000; ++round) {
    const int sx = (int)(rng() % Width), sy = (int)(rng() % Height);
    const int w = 1 + (int)(rng() % (unsigned)(Width - sx));
    const int h = 1 + (int)(rng() % (unsigned)std::min(Height - sy, 40));
    // The rectangle's rows end where the buffer does now and then, so that
    // a write past them would be caught by the address checker.
    const int stride = w + (rng() % 2 ? 0 : (int)(rng() % 9));
    Pixels under((size_t)(stride * h));
    for (uint32_t& p : under) p = (uint32_t)rng();
    Pixels whole = under, skipped = under;
    const RowBlend blend = randomBlend(rng);
    const RowRect rows{whole.data(), img.pixels + sy * Width + sx, w, h, stride, Width};
    blendRectPlain(rows, blend);
    RowRect pieces = alongInk(rows, img, sx, sy);
    pieces.dst = skipped.data();
    blendOn(GetParam(), pieces, blend);
    for (size_t i = 0; i < whole.size(); ++i) {
      ASSERT_EQ(whole[i], skipped[i])
          << "pixel " << i % (size_t)stride << "," << i / (size_t)stride << " of a " << w << " x " << h
          << " rectangle from (" << sx << "," << sy << "), mode " << blend.mode << " alpha " << blend.alpha
          << ", round " << round;
    }
  }
  resetCompositor();
}

INSTANTIATE_TEST_SUITE_P(EveryPath, InkSpansPaths, ::testing::ValuesIn(runnablePaths()), pathTestName);

}  // namespace
