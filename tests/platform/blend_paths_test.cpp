// Random draws through every blend path. The plain path is held against a
// per-pixel model written straight from the blend formulas; each wider
// path must then leave the back buffer bit for bit as the plain one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "blend_paths.h"
#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr int Pixels = ScreenWidthPx * ScreenHeightPx;
using Buffer = std::vector<uint32_t>;

struct Draw {
  bool stretched;
  int x1, y1, x2, y2;  // destination: a corner, or both corners when stretched
  int sx, sy, w, h;
  bool transparent;
  int mode, param;
  int bright[3];
};

std::string describe(const Draw& d, int width, int height) {
  std::ostringstream out;
  out << (d.stretched ? "stretched" : "rect") << " to (" << d.x1 << "," << d.y1;
  if (d.stretched) out << ")-(" << d.x2 << "," << d.y2;
  out << ") from (" << d.sx << "," << d.sy << " " << d.w << "x" << d.h << ") of a " << width << "x"
      << height << " picture, mode " << d.mode << " param " << d.param << " brightness "
      << d.bright[0] << "," << d.bright[1] << "," << d.bright[2]
      << (d.transparent ? ", keyed" : ", not keyed");
  return out.str();
}

// ---- the model ------------------------------------------------------------------

int clampByte(int v) { return std::max(0, std::min(v, 255)); }

// One pixel under the formulas; returns false when the pixel is left alone.
bool modelPixel(const Draw& d, uint32_t src, uint32_t& dst) {
  const int a = clampByte(d.param);
  if (d.mode != 0 && a == 0) return false;
  if (d.transparent && (src >> 24) == 0) return false;
  uint32_t out = 0;
  for (int ch = 0; ch < 3; ++ch) {
    const int shift = 16 - 8 * ch;
    const int s = (int)((src >> shift) & 0xFF), under = (int)((dst >> shift) & 0xFF);
    const int b = s * clampByte(d.bright[ch]) / 255;
    int v = b;
    if (d.mode == 1) v = (b * a + under * (255 - a)) / 255;
    if (d.mode == 2) v = std::min(under + b * a / 255, 255);
    if (d.mode == 3) v = std::max(under - b * a / 255, 0);
    out |= (uint32_t)v << shift;
  }
  dst = out;
  return true;
}

void model(const Draw& d, const Buffer& picture, int width, int height, Buffer& back) {
  auto put = [&](int x, int y, int srcX, int srcY) {
    if (x < 0 || y < 0 || x >= ScreenWidthPx || y >= ScreenHeightPx) return;
    if (srcX < 0 || srcY < 0 || srcX >= width || srcY >= height) return;
    modelPixel(d, picture[(size_t)(srcY * width + srcX)], back[(size_t)(y * ScreenWidthPx + x)]);
  };
  if (!d.stretched) {
    for (int j = 0; j < d.h; ++j) {
      for (int i = 0; i < d.w; ++i) put(d.x1 + i, d.y1 + j, d.sx + i, d.sy + j);
    }
    return;
  }
  const int dw = d.x2 - d.x1, dh = d.y2 - d.y1;
  if (d.w <= 0 || d.h <= 0 || dw <= 0 || dh <= 0) return;
  for (int y = std::max(d.y1, 0); y < std::min(d.y2, ScreenHeightPx); ++y) {
    for (int x = std::max(d.x1, 0); x < std::min(d.x2, ScreenWidthPx); ++x) {
      const int srcX = d.sx + (int)((int64_t)(x - d.x1) * d.w / dw);
      const int srcY = d.sy + (int)((int64_t)(y - d.y1) * d.h / dh);
      put(x, y, srcX, srcY);
    }
  }
}

// ---- the random draws ---------------------------------------------------------------

struct Random {
  std::mt19937 rng{0x5EED1234u};
  int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  uint32_t word() { return (uint32_t)rng(); }
  // A byte that is often one of the edges the formulas treat specially.
  int level() {
    const int edges[] = {0, 1, 128, 254, 255};
    return in(0, 2) == 0 ? edges[in(0, 4)] : in(0, 255);
  }
};

// The top bytes of a picture: all opaque (row copies), holes of 0, mixed,
// or opaque in some blocks of 8 x 8 and holed or mixed in others, as a
// sheet of opaque tiles and keyed sprites (a keyed draw from its opaque
// blocks is a copy).
Buffer randomPicture(Random& r, int width, int height) {
  Buffer px((size_t)(width * height));
  const int style = r.in(0, 3);
  const int solidEvery = r.in(2, 4);
  for (size_t i = 0; i < px.size(); ++i) {
    const int x = (int)i % width, y = (int)i / width;
    const bool solid = style == 3 && (x / 8 + y / 8) % solidEvery != 0;
    uint32_t top = 0xFF;
    if (style == 1 || (style == 3 && !solid)) top = r.in(0, 3) == 0 ? 0u : 0xFFu;
    if (style == 2) top = (uint32_t)r.level();
    px[i] = (top << 24) | (r.word() & 0xFFFFFFu);
  }
  return px;
}

Draw randomDraw(Random& r, int width, int height) {
  Draw d{};
  d.stretched = r.in(0, 2) == 0;
  d.transparent = r.in(0, 3) != 0;
  const int modes[] = {0, 1, 1, 2, 2, 3, 3, 4};
  d.mode = modes[r.in(0, 7)];
  const int params[] = {0, 255, 128, -9, 300};
  d.param = r.in(0, 2) == 0 ? params[r.in(0, 4)] : r.in(0, 255);
  const bool fullBright = r.in(0, 1) == 0;
  for (int& b : d.bright) b = fullBright ? 255 : r.level();
  if (!fullBright && r.in(0, 5) == 0) d.bright[r.in(0, 2)] = r.in(256, 400);
  d.sx = r.in(-6, width + 2);
  d.sy = r.in(-6, height + 2);
  d.w = r.in(-2, width + 8);
  d.h = r.in(-2, height + 8);
  // Corners anywhere from well off the left or top to past the right or bottom.
  d.x1 = r.in(-d.w - 40, ScreenWidthPx + 10);
  d.y1 = r.in(-d.h - 40, ScreenHeightPx + 10);
  if (d.stretched) {
    d.x1 = r.in(-300, ScreenWidthPx + 10);
    d.y1 = r.in(-300, ScreenHeightPx + 10);
    d.x2 = d.x1 + r.in(-4, r.in(0, 1) == 0 ? 60 : 1100);
    d.y2 = d.y1 + r.in(-4, r.in(0, 1) == 0 ? 40 : 700);
    // Now and then 1:1, which the compositor draws as a plain draw.
    if (r.in(0, 3) == 0) {
      d.x2 = d.x1 + d.w;
      d.y2 = d.y1 + d.h;
    }
  }
  return d;
}

// Random screens, top bytes included: one long run of random words made
// once, each round's screen starting somewhere along it (quick even in an
// unoptimised build).
struct Screens {
  Buffer words = Buffer((size_t)Pixels * 2);
  explicit Screens(Random& r) {
    for (uint32_t& w : words) w = r.word();
  }
  void pick(Random& r, Buffer& screen) const {
    screen.resize((size_t)Pixels);
    std::memcpy(screen.data(), words.data() + r.in(0, Pixels), (size_t)Pixels * 4);
  }
};

// `out` becomes the back buffer after `d` on `path`, starting from `background`.
void drawOn(BlendPath path, const Draw& d, int image, const Buffer& background, Buffer& out) {
  std::memcpy(compositor.back, background.data(), (size_t)Pixels * 4);
  EXPECT_TRUE(useBlendPath(path));
  setBlendMode(d.mode, d.param);
  setDrawBrightness(d.bright[0], d.bright[1], d.bright[2]);
  if (d.stretched) {
    drawRectStretched(d.x1, d.y1, d.x2, d.y2, d.sx, d.sy, d.w, d.h, image, d.transparent);
  } else {
    drawRect(d.x1, d.y1, d.sx, d.sy, d.w, d.h, image, d.transparent);
  }
  out.resize((size_t)Pixels);
  std::memcpy(out.data(), compositor.back, (size_t)Pixels * 4);
}

// A fresh compositor now and then, before its picture slots run out; every
// draw sets its whole blend state, so nothing carries over between rounds.
void freshCompositorEvery(int rounds, int round) {
  if (round % rounds != 0) return;
  headlessReset(1);
  headless.recording = false;
}

// The first pixel where two buffers differ (RGB only, or every bit), or -1.
int firstDifference(const Buffer& a, const Buffer& b, bool rgbOnly) {
  if (std::memcmp(a.data(), b.data(), a.size() * 4) == 0) return -1;
  const uint32_t mask = rgbOnly ? 0xFFFFFFu : 0xFFFFFFFFu;
  for (int i = 0; i < Pixels; ++i) {
    if ((a[(size_t)i] & mask) != (b[(size_t)i] & mask)) return i;
  }
  return -1;
}

std::string at(const Buffer& got, const Buffer& want, int i) {
  std::ostringstream out;
  out << "pixel (" << i % ScreenWidthPx << "," << i / ScreenWidthPx << ") is 0x" << std::hex
      << got[(size_t)i] << ", expected 0x" << want[(size_t)i];
  return out.str();
}

// The back buffer's top byte is ignored, so the model is matched on RGB;
// a fully opaque plain copy copies the source's top byte as it is.
TEST(BlendPaths, PlainPathFollowsTheFormulasOnRandomDraws) {
  Random r;
  const Screens screens(r);
  Buffer background, expected, got;
  for (int round = 0; round < 400; ++round) {
    freshCompositorEvery(50, round);
    const bool big = round % 25 == 0;
    const int width = big ? r.in(300, 800) : r.in(1, 70);
    const int height = big ? r.in(200, 480) : r.in(1, 40);
    const Buffer picture = randomPicture(r, width, height);
    const int image = headlessImage(width, height, picture);
    const Draw d = randomDraw(r, width, height);
    screens.pick(r, background);
    expected.resize(background.size());
    std::memcpy(expected.data(), background.data(), background.size() * 4);
    model(d, picture, width, height, expected);
    drawOn(BlendPath::Plain, d, image, background, got);
    const int diff = firstDifference(got, expected, true);
    ASSERT_EQ(diff, -1) << "round " << round << ": " << describe(d, width, height) << ": "
                        << at(got, expected, diff);
  }
}

class EveryWidePath : public ::testing::TestWithParam<BlendPath> {};

TEST_P(EveryWidePath, MatchesThePlainPathBitForBit) {
  Random r;
  const Screens screens(r);
  Buffer background, plainOnce, plain, wideOnce, wide;
  for (int round = 0; round < 500; ++round) {
    freshCompositorEvery(50, round);
    const bool big = round % 25 == 0;
    const int width = big ? r.in(300, 800) : r.in(1, 70);
    const int height = big ? r.in(200, 480) : r.in(1, 40);
    const int image = headlessImage(width, height, randomPicture(r, width, height));
    // Two draws on one background: the second blends over the first.
    const Draw first = randomDraw(r, width, height), second = randomDraw(r, width, height);
    screens.pick(r, background);
    drawOn(BlendPath::Plain, first, image, background, plainOnce);
    drawOn(BlendPath::Plain, second, image, plainOnce, plain);
    drawOn(GetParam(), first, image, background, wideOnce);
    drawOn(GetParam(), second, image, wideOnce, wide);
    const int diff = firstDifference(wide, plain, false);
    ASSERT_EQ(diff, -1) << "round " << round << ": " << describe(first, width, height) << ", then "
                        << describe(second, width, height) << ": " << at(wide, plain, diff);
  }
}

std::vector<BlendPath> widePaths() {
  std::vector<BlendPath> paths = runnablePaths();
  paths.erase(std::remove(paths.begin(), paths.end(), BlendPath::Plain), paths.end());
  return paths;
}

INSTANTIATE_TEST_SUITE_P(BlendPaths, EveryWidePath, ::testing::ValuesIn(widePaths()), pathTestName);
// On a processor with only the plain path there is nothing to compare.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryWidePath);

}  // namespace
