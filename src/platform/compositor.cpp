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

// x / 255 without a division, exact for 0 <= x <= 65025.
inline int div255(int x) { return (x + 1 + (x >> 8)) >> 8; }

// The source side of every blend depends only on the source byte, the draw
// brightness and the blend parameter, so it is looked up instead of worked
// out per pixel. The tables are rebuilt when the blend state changes.
struct SourceTables {
  uint8_t bright[3][256];  // v * brightness / 255 (red, green, blue)
  uint8_t scaled[3][256];  // bright[v] * a / 255 (additive and subtractive)
};
SourceTables tables;
bool tablesStale = true;

void refreshTables() {
  const Compositor& c = compositor;
  const int level[3] = {c.brightR, c.brightG, c.brightB};
  for (int ch = 0; ch < 3; ++ch) {
    for (int v = 0; v < 256; ++v) {
      const int b = v * level[ch] / 255;
      tables.bright[ch][v] = (uint8_t)b;
      tables.scaled[ch][v] = (uint8_t)(b * c.blendParam / 255);
    }
  }
  tablesStale = false;
}

inline int channel(uint32_t p, int ch) { return (int)((p >> (16 - 8 * ch)) & 0xFF); }

inline uint32_t pack(int r, int g, int b) {
  return 0xFF000000u | ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
}

inline int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// One source pixel onto one destination pixel under the current blend state.
// The source has already passed the transparency test.
inline uint32_t blendPixel(int mode, int a, uint32_t src, uint32_t dst) {
  int out[3];
  for (int ch = 0; ch < 3; ++ch) {
    const int s = channel(src, ch), d = channel(dst, ch);
    switch (mode) {
      case 1: out[ch] = div255(tables.bright[ch][s] * a + d * (255 - a)); break;
      case 2: out[ch] = std::min(d + tables.scaled[ch][s], 255); break;
      case 3: out[ch] = std::max(d - tables.scaled[ch][s], 0); break;
      default: out[ch] = tables.bright[ch][s]; break;
    }
  }
  return pack(out[0], out[1], out[2]);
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

// Copies the non-transparent pixels without a branch, so the loop vectorises.
void copyKeyed(uint32_t* dst, const uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t keep = (src[i] >> 24) != 0 ? 0xFFFFFFFFu : 0u;
    dst[i] = ((src[i] | 0xFF000000u) & keep) | (dst[i] & ~keep);
  }
}

// Alpha blending at full brightness, red and blue worked together in one
// word (two 16-bit lanes) and green in another, with no branch per pixel.
void alphaRowPacked(uint32_t* dst, const uint32_t* src, int n, bool transparent, int a) {
  const uint32_t ua = (uint32_t)a, ub = 255u - ua;
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    uint32_t rb = (s & 0xFF00FFu) * ua + (d & 0xFF00FFu) * ub;
    uint32_t g = ((s >> 8) & 0xFFu) * ua + ((d >> 8) & 0xFFu) * ub;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = ((g + 1u + (g >> 8)) >> 8) & 0xFFu;
    const uint32_t blended = 0xFF000000u | rb | (g << 8);
    const uint32_t keep = (!transparent || (s >> 24) != 0) ? 0xFFFFFFFFu : 0u;
    dst[i] = (blended & keep) | (d & ~keep);
  }
}

// The source scaled by a / 255, red and blue in two 16-bit lanes of `rb`.
inline void scaledLanes(uint32_t s, uint32_t ua, uint32_t& rb, uint32_t& g) {
  rb = (s & 0xFF00FFu) * ua;
  g = ((s >> 8) & 0xFFu) * ua;
  rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  g = ((g + 1u + (g >> 8)) >> 8) & 0xFFu;
}

// Additive at full brightness; each lane saturates at 255 on its own.
void addRowPacked(uint32_t* dst, const uint32_t* src, int n, bool transparent, int a) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    uint32_t rb, g;
    scaledLanes(s, (uint32_t)a, rb, g);
    uint32_t sumRb = (d & 0xFF00FFu) + rb, sumG = ((d >> 8) & 0xFFu) + g;
    sumRb |= ((sumRb & 0x01000100u) >> 8) * 0xFFu;
    sumG |= ((sumG & 0x100u) >> 8) * 0xFFu;
    const uint32_t out = 0xFF000000u | (sumRb & 0xFF00FFu) | ((sumG & 0xFFu) << 8);
    const uint32_t keep = (!transparent || (s >> 24) != 0) ? 0xFFFFFFFFu : 0u;
    dst[i] = (out & keep) | (d & ~keep);
  }
}

// Subtractive at full brightness; each lane stops at 0 on its own.
void subRowPacked(uint32_t* dst, const uint32_t* src, int n, bool transparent, int a) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    uint32_t rb, g;
    scaledLanes(s, (uint32_t)a, rb, g);
    uint32_t difRb = ((d & 0xFF00FFu) | 0x01000100u) - rb;
    uint32_t difG = (((d >> 8) & 0xFFu) | 0x100u) - g;
    difRb &= ((difRb & 0x01000100u) >> 8) * 0xFFu;
    difG &= ((difG & 0x100u) >> 8) * 0xFFu;
    const uint32_t out = 0xFF000000u | (difRb & 0xFF00FFu) | ((difG & 0xFFu) << 8);
    const uint32_t keep = (!transparent || (s >> 24) != 0) ? 0xFFFFFFFFu : 0u;
    dst[i] = (out & keep) | (d & ~keep);
  }
}

bool fullBrightness() {
  const Compositor& c = compositor;
  return c.brightR == 255 && c.brightG == 255 && c.brightB == 255;
}

// The mode is chosen once per row; each case is its own tight loop.
template <int Mode>
void blendLoop(uint32_t* dst, const uint32_t* src, int n, bool transparent, int a) {
  for (int i = 0; i < n; ++i) {
    if (transparent && (src[i] >> 24) == 0) continue;
    dst[i] = blendPixel(Mode, a, src[i], dst[i]);
  }
}

void blendRow(uint32_t* dst, const uint32_t* src, int n, bool transparent) {
  if (plainCopy()) {
    if (transparent) {
      copyKeyed(dst, src, n);
    } else {
      for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
    }
    return;
  }
  const int a = compositor.blendParam;
  if (fullBrightness() && compositor.blendMode >= 1 && compositor.blendMode <= 3) {
    if (compositor.blendMode == 1) alphaRowPacked(dst, src, n, transparent, a);
    if (compositor.blendMode == 2) addRowPacked(dst, src, n, transparent, a);
    if (compositor.blendMode == 3) subRowPacked(dst, src, n, transparent, a);
    return;
  }
  if (tablesStale) refreshTables();
  switch (compositor.blendMode) {
    case 1: blendLoop<1>(dst, src, n, transparent, a); break;
    case 2: blendLoop<2>(dst, src, n, transparent, a); break;
    case 3: blendLoop<3>(dst, src, n, transparent, a); break;
    default: blendLoop<0>(dst, src, n, transparent, a); break;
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
  tablesStale = true;
}

void compositeSetBrightness(int r, int g, int b) {
  compositor.brightR = clampByte(r);
  compositor.brightG = clampByte(g);
  compositor.brightB = clampByte(b);
  tablesStale = true;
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
  const int left = std::max(x1, 0), right = std::min(x2, ScreenWidthPx);
  if (left >= right) return;
  // Source columns are worked out once; each row is gathered into a line of
  // source pixels and blended like a 1:1 row. Columns that fall outside the
  // picture are skipped one by one.
  int srcX[ScreenWidthPx];
  bool allInside = true;
  for (int dx = left; dx < right; ++dx) {
    srcX[dx - left] = sx + (int)((int64_t)(dx - x1) * w / dw);
    if (srcX[dx - left] < 0 || srcX[dx - left] >= img->width) allInside = false;
  }
  uint32_t line[ScreenWidthPx];
  for (int dy = std::max(y1, 0); dy < std::min(y2, ScreenHeightPx); ++dy) {
    const int srcY = sy + (int)((int64_t)(dy - y1) * h / dh);
    if (srcY < 0 || srcY >= img->height) continue;
    const uint32_t* srcRow = img->pixels + srcY * img->width;
    uint32_t* dst = compositor.back + dy * ScreenWidthPx + left;
    if (allInside) {
      for (int i = 0; i < right - left; ++i) line[i] = srcRow[srcX[i]];
      blendRow(dst, line, right - left, transparent);
      continue;
    }
    for (int i = 0; i < right - left; ++i) {
      if (srcX[i] < 0 || srcX[i] >= img->width) continue;
      blendRow(dst + i, srcRow + srcX[i], 1, transparent);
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
