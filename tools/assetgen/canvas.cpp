// Drawing primitives on ARGB canvases, and PNG reading and writing through
// SDL_image.
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace {

// Shapes, copies, tints and outlines reach the pixels through put, which drops what falls off the
// canvas or outside the clip box. Enlarging, forcing alpha and reading a PNG write pixels directly
// and ignore the clip. The clip is one shared setting, a box plus the address of the canvas it
// applies to, so a caller sets it, draws, and clears it before that canvas goes away. Nothing
// blends: a drawn pixel replaces the old one.
Box clipBox{0, 0, 1 << 20, 1 << 20};
const Canvas* clipTarget = nullptr;

bool clipped(const Canvas& c, int x, int y) {
  if (&c != clipTarget) return false;
  return x < clipBox.x || y < clipBox.y || x >= clipBox.x + clipBox.w || y >= clipBox.y + clipBox.h;
}

// Clamped because rgb keeps only the low 8 bits, where 260 would wrap to 4. The fraction is cut
// off, not rounded.
int clampByte(float v) { return int(std::clamp(v, 0.0f, 255.0f)); }

uint32_t hash32(uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

}  // namespace

// The result is opaque whatever the alpha of a and b, so a caller that wants transparent pixels
// kept has to skip them, as tint does.
Colour mix(Colour a, Colour b, float t) {
  const float u = 1.0f - t;
  return rgb(clampByte(float(red(a)) * u + float(red(b)) * t),
             clampByte(float(green(a)) * u + float(green(b)) * t),
             clampByte(float(blue(a)) * u + float(blue(b)) * t));
}

Colour shade(Colour c, float f) {
  if (f <= 1.0f) return mix(rgb(0, 0, 0), c, f);
  // A factor of 1.5 goes half way to white, and 2 or more gives white.
  return mix(c, rgb(255, 255, 255), f - 1.0f);
}

Canvas makeCanvas(int w, int h, Colour fill) {
  Canvas c;
  c.w = w;
  c.h = h;
  c.px.assign(size_t(w) * size_t(h), fill);
  return c;
}

Mask makeMask(int w, int h) {
  Mask m;
  m.w = w;
  m.h = h;
  m.on.assign(size_t(w) * size_t(h), 0);
  return m;
}

void put(Canvas& c, int x, int y, Colour col) {
  if (!inside(c, x, y) || clipped(c, x, y)) return;
  c.px[size_t(y * c.w + x)] = col;
}

// Reads ignore the clip, and everything off the canvas counts as transparent.
Colour get(const Canvas& c, int x, int y) {
  if (!inside(c, x, y)) return Clear;
  return c.px[size_t(y * c.w + x)];
}

void setClip(const Canvas& target, Box b) {
  clipTarget = &target;
  clipBox = b;
}

void clearClip() { clipTarget = nullptr; }

void fillRect(Canvas& c, int x, int y, int w, int h, Colour col) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) put(c, i, j, col);
}

void frameRect(Canvas& c, int x, int y, int w, int h, Colour col) {
  fillRect(c, x, y, w, 1, col);
  fillRect(c, x, y + h - 1, w, 1, col);
  fillRect(c, x, y, 1, h, col);
  fillRect(c, x + w - 1, y, 1, h, col);
}

// Pixel centres are at +0.5, so a radius of 4 around 8.0 covers 8 pixels.
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Colour col) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
  const int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) put(c, x, y, col);
    }
}

void fillCircle(Canvas& c, float cx, float cy, float r, Colour col) { fillEllipse(c, cx, cy, r, r, col); }

void ring(Canvas& c, float cx, float cy, float r0, float r1, Colour col) {
  const int x0 = int(std::floor(cx - r1)), x1 = int(std::ceil(cx + r1));
  const int y0 = int(std::floor(cy - r1)), y1 = int(std::ceil(cy + r1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d >= r0 && d <= r1) put(c, x, y, col);
    }
}

void line(Canvas& c, int x0, int y0, int x1, int y1, Colour col) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    put(c, x0, y0, col);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use this one value, taken before err changes, so a step can be diagonal. From (0,
    // 0) to (3, 1) the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void thickLine(Canvas& c, float x0, float y0, float x1, float y1, float width, Colour col) {
  // At least 1, so two equal ends still give a dot. The discs lie less than half a pixel apart,
  // and the round ends stick out by half the width.
  const float len = std::max(1.0f, std::hypot(x1 - x0, y1 - y0));
  const int steps = int(len * 2.0f) + 1;
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    fillCircle(c, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5f, col);
  }
}

// Even-odd scanline fill over pixel centres.
void fillPolygon(Canvas& c, const float* xy, int points, Colour col) {
  float minY = 1e9f, maxY = -1e9f;
  for (int i = 0; i < points; ++i) {
    minY = std::min(minY, xy[2 * i + 1]);
    maxY = std::max(maxY, xy[2 * i + 1]);
  }
  for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
    const float sy = float(y) + 0.5f;
    std::vector<float> xs;
    for (int i = 0; i < points; ++i) {
      const int j = (i + 1) % points;
      const float ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * j], by = xy[2 * j + 1];
      // Each edge owns only one of its two ends, so a shared corner is not counted twice and the
      // crossings come in pairs. Level edges never pass, which keeps by - ay from being zero.
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
    }
    std::sort(xs.begin(), xs.end());
    // Fills between pairs of crossings where the pixel centre is inside: 2.0 and 5.0 give pixels
    // 2, 3 and 4.
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = int(std::ceil(xs[k] - 0.5f)); x <= int(std::floor(xs[k + 1] - 0.5f)); ++x) put(c, x, y, col);
  }
}

// The pattern follows canvas coordinates, so areas side by side join up; an odd phase swaps the
// two halves.
void ditherRect(Canvas& c, int x, int y, int w, int h, Colour col, int phase) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (((i + j + phase) & 1) == 0) put(c, i, j, col);
}

void speckle(Canvas& c, Box b, Colour col, float density, uint32_t seed) {
  for (int j = b.y; j < b.y + b.h; ++j)
    for (int i = b.x; i < b.x + b.w; ++i) {
      // Position and seed decide the result, so the same call lights the same pixels. The scaled
      // hash stays below 1, so density 1 fills the box and 0 leaves it alone.
      const uint32_t v = hash32(uint32_t(i * 7919 + j * 104729) ^ seed);
      if (float(v & 0xFFFF) / 65536.0f < density) put(c, i, j, col);
    }
}

void outline(Canvas& c, Box b, Colour col) {
  // Marks first and paints afterwards; painting at once would make new pixels look solid and
  // spread the outline. Pixels outside b count as empty, and a shape touching the box's edge gets
  // no line beyond it.
  std::vector<uint8_t> edge(size_t(b.w) * size_t(b.h), 0);
  auto solid = [&](int x, int y) {
    return x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h && opaque(get(c, x, y));
  };
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x)
      if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
        edge[size_t((y - b.y) * b.w + (x - b.x))] = 1;
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x)
      if (edge[size_t(y * b.w + x)]) put(c, b.x + x, b.y + y, col);
}

void blit(Canvas& dst, const Canvas& src, int dx, int dy) { blitRegion(dst, dx, dy, src, Box{0, 0, src.w, src.h}); }

void blitRegion(Canvas& dst, int dx, int dy, const Canvas& src, Box from) {
  for (int y = 0; y < from.h; ++y)
    for (int x = 0; x < from.w; ++x) {
      const Colour s = get(src, from.x + x, from.y + y);
      if (opaque(s)) put(dst, dx + x, dy + y, s);
    }
}

Canvas upscale(const Canvas& src, int factor) {
  Canvas out = makeCanvas(src.w * factor, src.h * factor);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.px[size_t(y * out.w + x)] = src.px[size_t((y / factor) * src.w + x / factor)];
  return out;
}

void tint(Canvas& c, Box b, Colour towards, float amount) {
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) {
      const Colour s = get(c, x, y);
      if (opaque(s)) put(c, x, y, mix(s, towards, amount));
    }
}

void binariseAlpha(Canvas& c) {
  // Alpha 128 becomes 255, while 127 becomes Clear and loses its colour bits too.
  for (Colour& p : c.px) p = (p >> 24) >= 128 ? (p | 0xFF000000u) : Clear;
}

bool savePng(const Canvas& c, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // Copied row by row, since a surface's pitch can be wider than 4 bytes times w.
  for (int y = 0; y < c.h; ++y)
    SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &c.px[size_t(y * c.w)], size_t(c.w) * 4);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool loadPng(const std::string& path, Canvas& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  // Brings other pixel formats to the layout of Colour. raw is freed before the check, so both
  // ways out release it, and out is untouched on failure.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out = makeCanvas(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    SDL_memcpy(&out.px[size_t(y * out.w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(out.w) * 4);
  SDL_FreeSurface(s);
  return true;
}
