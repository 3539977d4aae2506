// The cached layers against the same draws made one by one: frame after
// frame, the back buffer must hold exactly the same bits either way, while
// the layer's draws change a little, move, blend, spill or go stale.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

using Buffer = std::vector<uint32_t>;

// A picture of varied colours from `seed`; with `holes`, pixels whose top
// byte is 0 here and there, and a few with a top byte of neither 0 nor 255.
int picture(int width, int height, uint32_t seed, bool holes) {
  std::vector<uint32_t> argb((size_t)width * (size_t)height);
  uint32_t v = seed * 2654435761u + 1;
  for (uint32_t& p : argb) {
    v = v * 1664525u + 1013904223u;
    const uint32_t top = !holes || (v >> 29) > 1 ? 0xFF000000u : ((v >> 28) & 1) ? 0x80000000u : 0;
    p = top | (v >> 8);
  }
  return headlessImage(width, height, argb);
}

enum Sheet { Tiles, Digits, Sprite, Opaque };
enum Kind { Rect, Stretched, Text };

struct Draw {
  Kind kind;
  int x, y, x2, y2;  // the corner; both corners when stretched
  int sx, sy, w, h;
  Sheet sheet;
  int mode = BlendNone, param = 0, bright = 255;
};

struct Frame {
  int layer = 0;
  int dx = 0, dy = 0;  // the offset given to the layer, added to its draws
  std::vector<Draw> inside, before, after;
  bool clear = true;
  bool shown = true;      // composeFrames(false) for the frame
  bool reload = false;    // every picture made anew, other pixels under the same handles
  bool plainPath = false; // drawn on the plain blend path (else the best one)
};

Draw tile(int x, int y, int sx, int sy) { return {Rect, x, y, 0, 0, sx, sy, 32, 32, Tiles}; }

// The arena: 17 x 15 cells, one of them (`odd`) from another part of the sheet.
std::vector<Draw> floor(int odd = -1) {
  std::vector<Draw> draws;
  for (int cell = 0; cell < 17 * 15; ++cell) {
    const int sx = cell * 7 % 8 * 32;
    draws.push_back(tile(cell % 17 * 32, cell / 17 * 32, sx, cell == odd ? 32 : 0));
  }
  return draws;
}

// The side panel: a stretched backdrop, a number's digits, a dimmed block
// and an additive bar whose strength is given.
std::vector<Draw> panel(int number, int barParam = 255, int dim = 96) {
  std::vector<Draw> draws{{Stretched, 544, 0, 800, 480, 0, 0, 64, 64, Opaque}};
  for (int x = 640; number > 0 || x == 640; number /= 10, x -= 20) {
    draws.push_back({Rect, x, 44, 0, 0, number % 10 * 32, 0, 32, 32, Digits});
  }
  draws.push_back({Rect, 564, 100, 0, 0, 0, 0, 200, 64, Sprite, BlendNone, 0, dim});
  draws.push_back({Rect, 552, 200, 0, 0, 32, 0, 240, 20, Sprite, BlendAdd, barParam});
  return draws;
}

// Two tiles with a gap between them that no draw of the layer covers.
Frame apart() { return {0, 0, 0, {tile(0, 0, 0, 0), tile(96, 0, 32, 0)}, {}, {}}; }

Frame stage(int odd = -1, int dx = 0, int dy = 0) { return {0, dx, dy, floor(odd), {}, {}}; }
Frame side(int number, int barParam = 255, int dim = 96) {
  return {1, 0, 0, panel(number, barParam, dim), {}, {}};
}

std::vector<Draw> operator+(std::vector<Draw> a, const std::vector<Draw>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Pictures {
  int handles[4];
};

Pictures freshPictures(uint32_t seed, bool layers) {
  headlessReset(1);
  headless.recording = false;
  useLayers(layers);
  return {{picture(256, 64, seed, true), picture(320, 32, seed + 1, true),
           picture(256, 64, seed + 2, true), picture(64, 64, seed + 3, false)}};
}

void make(const Draw& d, const Pictures& p, int dx, int dy) {
  setBlendMode(d.mode, d.param);
  setDrawBrightness(d.bright, d.bright, d.bright);
  const int image = p.handles[d.sheet];
  if (d.kind == Rect) drawRect(d.x + dx, d.y + dy, d.sx, d.sy, d.w, d.h, image, true);
  if (d.kind == Stretched) {
    drawRectStretched(d.x + dx, d.y + dy, d.x2 + dx, d.y2 + dy, d.sx, d.sy, d.w, d.h, image, true);
  }
  if (d.kind == Text) drawText(d.x + dx, d.y + dy, "Round 12", colorRGB(250, 240, 90), 0);
  setBlendMode(BlendNone, 0);
  setDrawBrightness(255, 255, 255);
}

// The back buffer after each frame, with the layers kept or not.
std::vector<Buffer> play(const std::vector<Frame>& frames, bool layers) {
  Pictures p = freshPictures(1, layers);
  std::vector<Buffer> screens;
  for (const Frame& f : frames) {
    if (f.reload) p = freshPictures(7, layers);
    EXPECT_TRUE(useBlendPath(f.plainPath ? BlendPath::Plain : bestBlendPath()));
    composeFrames(f.shown);
    if (f.clear) clearScreen();
    for (const Draw& d : f.before) make(d, p, 0, 0);
    beginLayer(f.layer, f.dx, f.dy);
    for (const Draw& d : f.inside) make(d, p, f.dx, f.dy);
    endLayer();
    for (const Draw& d : f.after) make(d, p, 0, 0);
    composeFrames(true);
    settleBack();
    screens.emplace_back(compositor.back, compositor.back + ScreenWidthPx * ScreenHeightPx);
  }
  return screens;
}

std::string firstDifference(const Buffer& got, const Buffer& want) {
  for (size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    std::ostringstream out;
    out << "pixel (" << i % ScreenWidthPx << "," << i / ScreenWidthPx << ") is 0x" << std::hex
        << got[i] << ", drawn one by one 0x" << want[i];
    return out.str();
  }
  return "";
}

struct LayerCase {
  const char* name;
  std::vector<Frame> frames;
};

Frame with(Frame f, void (*change)(Frame&)) {
  change(f);
  return f;
}

const Draw Under{Rect, 500, 90, 0, 0, 0, 0, 120, 60, Sprite};
const Draw Over{Rect, 520, 30, 0, 0, 64, 0, 60, 50, Sprite, BlendAlpha, 128};
const Draw Words{Text, 600, 300, 0, 0, 0, 0, 0, 0, Tiles};
const Draw Huge{Stretched, -90, -70, 900, 560, 0, 0, 9, 7, Sprite};
const Draw InGap{Rect, 40, 0, 0, 0, 0, 0, 48, 32, Opaque};
const Draw Low{Rect, -50, 450, 0, 0, 0, 0, 256, 64, Tiles};

std::vector<LayerCase> layerCases() {
  return {
      {"nothing changes", {stage(), stage(), stage()}},
      {"one tile changes", {stage(), stage(40), stage(41), stage(), stage()}},
      {"a number changes, and its count of digits",
       {side(180), side(179), side(179), side(99), side(7), side(1234)}},
      {"the shake moves the layer",
       {stage(), stage(-1, 3, -2), stage(5, -5, 4), stage(-1, -32, 32), stage(-1, 33, 0),
        stage(-1, 0, -40), stage()}},
      {"the shake takes the layer off the screen",
       {stage(), stage(-1, -600, 0), stage(-1, 900, 500), stage(-1, 0, -480), stage(-1, 250, 0),
        stage()}},
      {"blend and brightness change inside the layer",
       {side(5), side(5, 128), side(5, 0), side(5, 0, 255), side(5, 255, 40), side(5)}},
      {"something lies under the layer",
       {side(3), with(side(3), [](Frame& f) { f.before = {Under}; }),
        with(side(4), [](Frame& f) { f.before = {Under}; }), side(4),
        with(stage(), [](Frame& f) { f.before = {Under}; }), stage(9)}},
      // Once drawn in the gap it is gone again: the gap is cleared, not
      // left as the frame before showed it.
      {"something lies in a gap between the layer's draws",
       {apart(), with(apart(), [](Frame& f) { f.before = {InGap}; }), apart(),
        with(apart(), [](Frame& f) { f.before = {InGap}; }), apart()}},
      {"something is drawn over the layer",
       {with(side(3), [](Frame& f) { f.after = {Over}; }), side(3), side(3)}},
      {"frames without a clear",
       {stage(), with(stage(12), [](Frame& f) { f.clear = false; }),
        with(side(8), [](Frame& f) { f.clear = false; }), stage()}},
      {"a frame not composed", {stage(), with(stage(30), [](Frame& f) { f.shown = false; }),
                                stage(30), stage()}},
      {"the pictures are made anew", {stage(), with(stage(), [](Frame& f) { f.reload = true; })}},
      {"the blend path changes",
       {side(2), with(side(2), [](Frame& f) { f.plainPath = true; }), side(2)}},
      {"a text inside the layer",
       {side(6), with(side(6), [](Frame& f) { f.inside.push_back(Words); }), side(6)}},
      {"more draws than a layer keeps",
       {stage(), with(stage(), [](Frame& f) { f.inside = f.inside + floor(3) + floor(4); }),
        stage(), stage(8)}},
      {"draws past the layer's margin",
       {with(stage(), [](Frame& f) { f.inside.push_back(Huge); }),
        with(stage(1), [](Frame& f) { f.inside.push_back(Low); }), stage(1, 20, 20)}},
      {"two layers in turn",
       {stage(), side(10), stage(2), side(11), with(stage(2), [](Frame& f) { f.layer = 1; })}},
  };
}

// Failure messages name the case rather than showing its bytes.
void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

class LayeredFrames : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayeredFrames, MatchTheDrawsMadeOneByOne) {
  const std::vector<Buffer> layered = play(GetParam().frames, true);
  const std::vector<Buffer> direct = play(GetParam().frames, false);
  ASSERT_EQ(layered.size(), direct.size());
  for (size_t i = 0; i < layered.size(); ++i) {
    EXPECT_EQ(firstDifference(layered[i], direct[i]), "") << "frame " << i;
  }
}

std::string caseName(const ::testing::TestParamInfo<LayerCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) {
    if (std::isalnum((unsigned char)*c)) name += *c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Compositor, LayeredFrames, ::testing::ValuesIn(layerCases()), caseName);

}  // namespace
