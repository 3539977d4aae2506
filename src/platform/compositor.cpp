#include "platform/compositor.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/blend_rows.h"

Compositor compositor;

namespace {

bool imageIsOpaque(const Image& img) {
  if (!img.pixels) return false;
  const int n = img.width * img.height;
  for (int i = 0; i < n; ++i) {
    if ((img.pixels[i] >> 24) == 0) return false;
  }
  return true;
}

// Opaque flags per image, so a fully opaque picture can be copied row by row.
bool opaque[MaxImages];

inline int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

bool fullBrightness() {
  const Compositor& c = compositor;
  return c.brightR == 255 && c.brightG == 255 && c.brightB == 255;
}

// Plain copies need no per-channel work: no blending and full brightness.
bool plainCopy() {
  const Compositor& c = compositor;
  const bool noBlend = c.blendMode == 0 || (c.blendMode == 1 && c.blendParam == 255);
  return fullBrightness() && noBlend;
}

// Additive or subtractive with nothing to add, or alpha 0: the screen stays as it is.
bool drawsNothing() {
  const Compositor& c = compositor;
  return !c.drawPixels || (c.blendMode != 0 && c.blendParam == 0);
}

// The blend state of one draw as the row blenders take it. Alpha 255 is a
// copy (brightness still applies), and so is any mode without a blend.
RowBlend rowBlend(bool transparent) {
  const Compositor& c = compositor;
  RowBlend b;
  b.mode = c.blendMode >= 1 && c.blendMode <= 3 ? c.blendMode : 0;
  if (b.mode == 1 && c.blendParam == 255) b.mode = 0;
  b.alpha = c.blendParam;
  b.bright[0] = c.brightR;
  b.bright[1] = c.brightG;
  b.bright[2] = c.brightB;
  b.fullBright = fullBrightness();
  b.transparent = transparent;
  return b;
}

// The blender is chosen once a draw: the path only changes when a test asks.
void blendRect(const RowRect& rect, const RowBlend& blend) {
  switch (compositor.path) {
    case BlendPath::Avx2: blendRectAvx2(rect, blend); break;
    case BlendPath::Sse2: blendRectSse2(rect, blend); break;
    case BlendPath::Plain: blendRectPlain(rect, blend); break;
  }
}

// A row of a plain copy. Short rows (a tile's 32 pixels) go in 32-byte
// steps: memcpy of a size not known in advance becomes `rep movsq`, whose
// start-up costs more than copying such a row.
void copyRows(const RowRect& r) {
  uint32_t* dst = r.dst;
  const uint32_t* src = r.src;
  const bool shortRows = r.n < 128;
  for (int row = 0; row < r.rows; ++row, dst += r.dstStride, src += r.srcStride) {
    if (!shortRows) {
      std::memcpy(dst, src, (size_t)r.n * 4);
      continue;
    }
    int i = 0;
    for (; i + 8 <= r.n; i += 8) {
      uint32_t eight[8];
      std::memcpy(eight, src + i, sizeof eight);
      std::memcpy(dst + i, eight, sizeof eight);
    }
    for (; i < r.n; ++i) dst[i] = src[i];
  }
}

}  // namespace

BlendPath bestBlendPath() {
  if (avx2Runs()) return BlendPath::Avx2;
  if (sse2Built()) return BlendPath::Sse2;
  return BlendPath::Plain;
}

bool blendPathRuns(BlendPath path) {
  switch (path) {
    case BlendPath::Avx2: return avx2Runs();
    case BlendPath::Sse2: return sse2Built();
    case BlendPath::Plain: return true;
  }
  return false;
}

bool useBlendPath(BlendPath path) {
  if (!blendPathRuns(path)) return false;
  compositor.path = path;
  return true;
}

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

int addImageSize(int width, int height) {
  if (compositor.imageCount >= MaxImages || width <= 0 || height <= 0) return -1;
  const int index = compositor.imageCount++;
  compositor.images[index] = Image{width, height, nullptr};
  opaque[index] = false;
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
  compositor.path = bestBlendPath();
  compositor.drawPixels = true;
  compositeClear();
}

const Image* imageFor(int handle) {
  if (handle <= 0 || handle > compositor.imageCount) return nullptr;
  return &compositor.images[handle - 1];
}

void compositeClear() {
  if (!compositor.drawPixels) return;
  std::fill(std::begin(compositor.back), std::end(compositor.back), 0xFF000000u);
}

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
  if (!img || !img->pixels || drawsNothing()) return;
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
  const RowRect rect{compositor.back + y * ScreenWidthPx + x, img->pixels + sy * img->width + sx, w, h,
                     ScreenWidthPx, img->width};
  if (plainCopy() && (!transparent || opaque[handle - 1])) {
    copyRows(rect);
  } else {
    blendRect(rect, rowBlend(transparent));
  }
}

void compositeStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                        bool transparent) {
  const Image* img = imageFor(handle);
  if (!img || !img->pixels || drawsNothing() || w <= 0 || h <= 0 || x2 <= x1 || y2 <= y1) return;
  const int dw = x2 - x1, dh = y2 - y1;
  // 1:1 maps every pixel to itself: the plain draw gives the same pixels.
  if (dw == w && dh == h) return compositeRect(x1, y1, sx, sy, w, h, handle, transparent);
  int left = std::max(x1, 0), right = std::min(x2, ScreenWidthPx);
  if (left >= right) return;
  // Source columns are worked out once. They never go down from left to
  // right, so the columns that land inside the picture form one run, and
  // the rest are trimmed off both ends.
  int srcX[ScreenWidthPx];
  int first = 0, count = 0;
  for (int dx = left; dx < right; ++dx) {
    const int column = sx + (int)((int64_t)(dx - x1) * w / dw);
    if (column < 0) {
      first = dx - left + 1;
    } else if (column < img->width) {
      srcX[count++] = column;
    }
  }
  if (count == 0) return;
  left += first;
  // Each row is gathered into a line of source pixels and blended like a
  // 1:1 row; rows that repeat a source row reuse the line.
  const RowBlend blend = rowBlend(transparent);
  uint32_t line[ScreenWidthPx];
  int lineY = -1;
  for (int dy = std::max(y1, 0); dy < std::min(y2, ScreenHeightPx); ++dy) {
    const int srcY = sy + (int)((int64_t)(dy - y1) * h / dh);
    if (srcY < 0 || srcY >= img->height) continue;
    if (srcY != lineY) {
      const uint32_t* srcRow = img->pixels + srcY * img->width;
      for (int i = 0; i < count; ++i) line[i] = srcRow[srcX[i]];
      lineY = srcY;
    }
    blendRect({compositor.back + dy * ScreenWidthPx + left, line, count, 1, 0, 0}, blend);
  }
}

void compositeMask(int x, int y, const uint8_t* mask, int w, int h, uint32_t colour) {
  if (!compositor.drawPixels) return;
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
