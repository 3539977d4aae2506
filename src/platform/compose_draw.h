// One draw laid onto a surface under a blend state handed with it: the
// pixel work behind the compositor's calls. The back buffer is one surface,
// a cached layer's own picture (layer_cache.cpp) another, and any of them
// may be written through a clip rectangle only.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/compositor.h"

// The block table of sourceOpaque for a picture, allocated with new[]
// (none without pixels).
int* unevenBlockTable(const Image& img);
// The same for inkedBlocks.
int* inkedBlockTable(const Image& img);
// The table of inkSpans for a picture, allocated with new[] (none without
// pixels or wider than 16 bits).
uint32_t* inkSpanTable(const Image& img);
// The table of inkFrom for a picture with inkSpans, allocated with new[],
// and its blocks across (none, and 0, without inkSpans).
uint32_t* inkFromTable(const Image& img, int& across);

// A cached layer's picture reaches this far beyond each edge of the screen,
// so that a layer shaken by a few pixels still finds its pixels there.
constexpr int LayerMargin = 32;
constexpr int MaxSurfaceWidth = ScreenWidthPx + 2 * LayerMargin;

// What a cleared screen holds.
constexpr uint32_t ClearColour = 0xFF000000u;

// Right and bottom are excluded; a rectangle with no pixel is empty.
struct PixelRect {
  int left, top, right, bottom;
};
constexpr PixelRect NoPixels{0, 0, 0, 0};
inline bool isEmpty(const PixelRect& r) { return r.left >= r.right || r.top >= r.bottom; }
inline bool operator==(const PixelRect& a, const PixelRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}
// The smallest rectangle holding both (an empty one adds nothing).
inline PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}
PixelRect shifted(const PixelRect& r, int dx, int dy);

// The compositor's blend settings as a draw found them.
struct DrawState {
  int mode, param;
  int bright[3];
};
// These three are read once a draw, in the compositor's entry points: kept
// here, in line, for the small draws of a tiled floor.
inline DrawState currentDrawState() {
  const Compositor& c = compositor;
  return {c.blendMode, c.blendParam, {c.brightR, c.brightG, c.brightB}};
}
// Additive or subtractive with nothing to add, or alpha 0: nothing changes.
inline bool drawsNothing(const DrawState& state) { return state.mode != 0 && state.param == 0; }

// `origin` is the pixel at (0, 0) of the draws' coordinates, and the clip
// lies inside the memory, so every pixel written is origin[y * stride + x].
struct Surface {
  uint32_t* origin;
  int stride;
  PixelRect clip;
};
inline Surface screenSurface() {
  return {compositor.back, ScreenWidthPx, {0, 0, ScreenWidthPx, ScreenHeightPx}};
}

// The rectangle a 1:1 draw covers once its source is kept inside the picture.
PixelRect rectCover(int x, int y, int sx, int sy, int w, int h, const Image& img);
// Each returns the rectangle it wrote to (empty when none).
PixelRect rectOnto(const Surface& to, const DrawState& state, int x, int y, int sx, int sy, int w,
                   int h, int handle, bool transparent);
PixelRect stretchedOnto(const Surface& to, const DrawState& state, int x1, int y1, int x2, int y2,
                        int sx, int sy, int w, int h, int handle, bool transparent);
void fillRect(const Surface& to, const PixelRect& r, uint32_t colour);
