// A picture in memory (32-bit ARGB, straight alpha) and the few drawing
// primitives the sheets are built from. Alpha is kept binary (0 or 255): the
// game skips fully transparent pixels and draws every other pixel whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Colour = uint32_t;

constexpr Colour Clear = 0x00000000u;

constexpr Colour rgb(int r, int g, int b) {
  return 0xFF000000u | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}
inline int red(Colour c) { return int((c >> 16) & 255); }
inline int green(Colour c) { return int((c >> 8) & 255); }
inline int blue(Colour c) { return int(c & 255); }
inline bool opaque(Colour c) { return (c >> 24) != 0; }
// t = 0 gives a, t = 1 gives b.
Colour mix(Colour a, Colour b, float t);
// Brightness scale: below 1 darkens, above 1 lightens (clamped).
Colour shade(Colour c, float f);

struct Canvas {
  int w = 0;
  int h = 0;
  std::vector<Colour> px;
};

// A one-channel coverage mask (text, shapes to be outlined).
struct Mask {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> on;
};

Canvas makeCanvas(int w, int h, Colour fill = Clear);
Mask makeMask(int w, int h);
inline bool inside(const Canvas& c, int x, int y) { return x >= 0 && y >= 0 && x < c.w && y < c.h; }
inline bool maskAt(const Mask& m, int x, int y) {
  return x >= 0 && y >= 0 && x < m.w && y < m.h && m.on[size_t(y * m.w + x)] != 0;
}
void put(Canvas& c, int x, int y, Colour col);
Colour get(const Canvas& c, int x, int y);

// A clip box on one canvas: every primitive drawing on that canvas stays
// inside it, so a cell of a sheet never bleeds into its neighbour. Other
// canvases (scratch cells) are not affected.
struct Box {
  int x, y, w, h;
};
void setClip(const Canvas& target, Box b);
void clearClip();

void fillRect(Canvas& c, int x, int y, int w, int h, Colour col);
void frameRect(Canvas& c, int x, int y, int w, int h, Colour col);
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Colour col);
void fillCircle(Canvas& c, float cx, float cy, float r, Colour col);
void ring(Canvas& c, float cx, float cy, float r0, float r1, Colour col);
void line(Canvas& c, int x0, int y0, int x1, int y1, Colour col);
void thickLine(Canvas& c, float x0, float y0, float x1, float y1, float width, Colour col);
void fillPolygon(Canvas& c, const float* xy, int points, Colour col);
// Checkerboard of col over the area (a dithered, half-covering shade).
void ditherRect(Canvas& c, int x, int y, int w, int h, Colour col, int phase = 0);
// Lights up pixels inside the ellipse whose hash falls below `density` (0..1).
void speckle(Canvas& c, Box b, Colour col, float density, uint32_t seed);

// Transparent pixels next to (4-neighbour) opaque ones inside `b` turn `col`.
void outline(Canvas& c, Box b, Colour col);
// Copies the opaque pixels of src (a region of it) with the top-left at (dx, dy).
void blit(Canvas& dst, const Canvas& src, int dx, int dy);
void blitRegion(Canvas& dst, int dx, int dy, const Canvas& src, Box from);
// Nearest-neighbour enlargement by a whole factor.
Canvas upscale(const Canvas& src, int factor);
// Every opaque pixel of the region recoloured by f(original): tints, flashes.
void tint(Canvas& c, Box b, Colour towards, float amount);
// Alpha forced to 0 or 255 (half-transparent pixels become clear below 128).
void binariseAlpha(Canvas& c);

bool savePng(const Canvas& c, const std::string& path);
bool loadPng(const std::string& path, Canvas& out);
