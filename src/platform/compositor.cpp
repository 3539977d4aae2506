#include "platform/compositor.h"

#include <algorithm>
#include <cstring>
#include <iterator>

Compositor compositor;

namespace {

bool imageIsOpaque(const Image& img) {
  const int n = img.width * img.height;
  for (int i = 0; i < n; ++i) {
    if ((img.pixels[i] >> 24) == 0) return false;
  }
  return true;
}

// Opaque flags per image, so a fully opaque picture can be copied row by row.
bool opaque[MaxImages];

inline int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// One source pixel onto one destination pixel under the current blend state.
// The source has already passed the transparency test.
inline uint32_t blendPixel(uint32_t src, uint32_t dst) {
  const Compositor& c = compositor;
  int sr = (int)((src >> 16) & 0xFF) * c.brightR / 255;
  int sg = (int)((src >> 8) & 0xFF) * c.brightG / 255;
  int sb = (int)(src & 0xFF) * c.brightB / 255;
  const int dr = (int)((dst >> 16) & 0xFF), dg = (int)((dst >> 8) & 0xFF), db = (int)(dst & 0xFF);
  const int a = c.blendParam;
  switch (c.blendMode) {
    case 1:
      sr = (sr * a + dr * (255 - a)) / 255;
      sg = (sg * a + dg * (255 - a)) / 255;
      sb = (sb * a + db * (255 - a)) / 255;
      break;
    case 2:
      sr = clampByte(dr + sr * a / 255);
      sg = clampByte(dg + sg * a / 255);
      sb = clampByte(db + sb * a / 255);
      break;
    case 3:
      sr = clampByte(dr - sr * a / 255);
      sg = clampByte(dg - sg * a / 255);
      sb = clampByte(db - sb * a / 255);
      break;
    default:
      break;
  }
  return 0xFF000000u | ((uint32_t)sr << 16) | ((uint32_t)sg << 8) | (uint32_t)sb;
}

// Plain copies need no per-channel work: no blending and full brightness.
bool plainCopy() {
  const Compositor& c = compositor;
  const bool fullBright = c.brightR == 255 && c.brightG == 255 && c.brightB == 255;
  const bool noBlend = c.blendMode == 0 || (c.blendMode == 1 && c.blendParam == 255);
  return fullBright && noBlend;
}

// Additive or subtractive with nothing to add, or alpha 0: the screen stays as it is.
bool drawsNothing() {
  const Compositor& c = compositor;
  return c.blendMode != 0 && c.blendParam == 0;
}

void blendRow(uint32_t* dst, const uint32_t* src, int n, bool transparent) {
  if (plainCopy()) {
    for (int i = 0; i < n; ++i) {
      if (!transparent || (src[i] >> 24) != 0) dst[i] = src[i] | 0xFF000000u;
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (transparent && (src[i] >> 24) == 0) continue;
    dst[i] = blendPixel(src[i], dst[i]);
  }
}

}  // namespace

int addImage(int width, int height, uint32_t* pixels) {
  if (compositor.imageCount >= MaxImages || width <= 0 || height <= 0 || !pixels) {
    delete[] pixels;
    return -1;
  }
  const int index = compositor.imageCount++;
  compositor.images[index] = Image{width, height, pixels};
  opaque[index] = imageIsOpaque(compositor.images[index]);
  return index + 1;
}

void resetCompositor() {
  for (int i = 0; i < compositor.imageCount; ++i) {
    delete[] compositor.images[i].pixels;
    compositor.images[i] = Image{};
  }
  compositor.imageCount = 0;
  compositor.blendMode = 0;
  compositor.blendParam = 0;
  compositor.brightR = compositor.brightG = compositor.brightB = 255;
  compositeClear();
}

const Image* imageFor(int handle) {
  if (handle <= 0 || handle > compositor.imageCount) return nullptr;
  return &compositor.images[handle - 1];
}

void compositeClear() { std::fill(std::begin(compositor.back), std::end(compositor.back), 0xFF000000u); }

void compositeSetBlend(int mode, int param) {
  compositor.blendMode = mode;
  compositor.blendParam = clampByte(param);
}

void compositeSetBrightness(int r, int g, int b) {
  compositor.brightR = clampByte(r);
  compositor.brightG = clampByte(g);
  compositor.brightB = clampByte(b);
}

void compositeRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent) {
  const Image* img = imageFor(handle);
  if (!img || drawsNothing()) return;
  // Keep the source inside the picture, moving the destination along.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  w = std::min(w, img->width - sx);
  h = std::min(h, img->height - sy);
  // Then keep the destination on the screen.
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  w = std::min(w, ScreenWidthPx - x);
  h = std::min(h, ScreenHeightPx - y);
  if (w <= 0 || h <= 0) return;
  const bool rowCopy = plainCopy() && (!transparent || opaque[handle - 1]);
  for (int row = 0; row < h; ++row) {
    uint32_t* dst = compositor.back + (y + row) * ScreenWidthPx + x;
    const uint32_t* src = img->pixels + (sy + row) * img->width + sx;
    if (rowCopy) {
      std::memcpy(dst, src, (size_t)w * 4);
    } else {
      blendRow(dst, src, w, transparent);
    }
  }
}

void compositeStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                        bool transparent) {
  const Image* img = imageFor(handle);
  if (!img || drawsNothing() || w <= 0 || h <= 0 || x2 <= x1 || y2 <= y1) return;
  const int dw = x2 - x1, dh = y2 - y1;
  for (int dy = std::max(y1, 0); dy < std::min(y2, ScreenHeightPx); ++dy) {
    const int srcY = sy + (int)((int64_t)(dy - y1) * h / dh);
    if (srcY < 0 || srcY >= img->height) continue;
    uint32_t* dst = compositor.back + dy * ScreenWidthPx;
    const uint32_t* srcRow = img->pixels + srcY * img->width;
    for (int dx = std::max(x1, 0); dx < std::min(x2, ScreenWidthPx); ++dx) {
      const int srcX = sx + (int)((int64_t)(dx - x1) * w / dw);
      if (srcX < 0 || srcX >= img->width) continue;
      const uint32_t s = srcRow[srcX];
      if (transparent && (s >> 24) == 0) continue;
      dst[dx] = blendPixel(s, dst[dx]);
    }
  }
}

void compositeMask(int x, int y, const uint8_t* mask, int w, int h, uint32_t colour) {
  for (int row = 0; row < h; ++row) {
    const int py = y + row;
    if (py < 0 || py >= ScreenHeightPx) continue;
    for (int col = 0; col < w; ++col) {
      const int px = x + col;
      if (px < 0 || px >= ScreenWidthPx || mask[row * w + col] == 0) continue;
      compositor.back[py * ScreenWidthPx + px] = 0xFF000000u | colour;
    }
  }
}
