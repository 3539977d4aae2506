// The lowest file of the compositor: the pixel work of one draw onto a
// surface, and the record every file above reads (the pictures, the blend
// state, the back buffer). It calls nothing of the compositor above it.
#include "platform/compose_draw.h"

#include <algorithm>
#include <cstring>

#include "platform/blend_rows.h"

Compositor compositor;

namespace {

// Plain copies need no per-channel work: no blending and full brightness.
bool fullBrightness(const DrawState& d) {
  return d.bright[0] == 255 && d.bright[1] == 255 && d.bright[2] == 255;
}

bool plainCopy(const DrawState& d) {
  const bool noBlend = d.mode == 0 || (d.mode == 1 && d.param == 255);
  return fullBrightness(d) && noBlend;
}

// The blend state of one draw as the row blenders take it. Alpha 255 is a
// copy (brightness still applies), and so is any mode without a blend.
RowBlend rowBlend(const DrawState& d, bool transparent) {
  RowBlend b;
  b.mode = d.mode >= 1 && d.mode <= 3 ? d.mode : 0;
  if (b.mode == 1 && d.param == 255) b.mode = 0;
  b.alpha = d.param;
  std::copy(d.bright, d.bright + 3, b.bright);
  b.fullBright = fullBrightness(d);
  b.transparent = transparent;
  return b;
}

// The blender is chosen once a draw: the path only changes when a test asks.
void blendRect(const RowRect& rect, const RowBlend& blend) {
  switch (compositor.path) {
    case BlendPath::Avx512: blendRectAvx512(rect, blend); break;
    case BlendPath::Avx2: blendRectAvx2(rect, blend); break;
    case BlendPath::Sse2: blendRectSse2(rect, blend); break;
    case BlendPath::Plain: blendRectPlain(rect, blend); break;
  }
}

// A row of a plain copy. Short rows go in 32-byte steps of a size known in
// advance (a tile's row of 32 pixels in one): a memcpy of a size not known
// in advance becomes `rep movsq`, whose start-up costs more than such a row.
void copyRows(const RowRect& r) {
  uint32_t* dst = r.dst;
  const uint32_t* src = r.src;
  const bool shortRows = r.n < 128, tileRows = r.n == 32;
  const bool wide = compositor.path == BlendPath::Avx2 || compositor.path == BlendPath::Avx512;
  if (shortRows && wide) return copyRectAvx2(r);
  for (int row = 0; row < r.rows; ++row, dst += r.dstStride, src += r.srcStride) {
    if (tileRows) {
      std::memcpy(dst, src, 32 * 4);
      continue;
    }
    if (!shortRows) {
      std::memcpy(dst, src, (size_t)r.n * 4);
      continue;
    }
    int i = 0;
    for (; i + 8 <= r.n; i += 8) std::memcpy(dst + i, src + i, 8 * 4);
    for (; i < r.n; ++i) dst[i] = src[i];
  }
}

// Keeps the source inside the picture, moving the destination along.
void keepSourceInside(int& x, int& y, int& sx, int& sy, int& w, int& h, const Image& img) {
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  w = std::min(w, img.width - sx);
  h = std::min(h, img.height - sy);
}

}  // namespace

BlendPath bestBlendPath() {
  if (avx512Runs()) return BlendPath::Avx512;
  if (avx2Runs()) return BlendPath::Avx2;
  if (sse2Built()) return BlendPath::Sse2;
  return BlendPath::Plain;
}

bool blendPathRuns(BlendPath path) {
  switch (path) {
    case BlendPath::Avx512: return avx512Runs();
    case BlendPath::Avx2: return avx2Runs();
    case BlendPath::Sse2: return sse2Built();
    case BlendPath::Plain: return true;
  }
  return false;
}

PixelRect shifted(const PixelRect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

PixelRect rectCover(int x, int y, int sx, int sy, int w, int h, const Image& img) {
  keepSourceInside(x, y, sx, sy, w, h, img);
  if (w <= 0 || h <= 0) return NoPixels;
  return {x, y, x + w, y + h};
}

PixelRect rectOnto(const Surface& to, const DrawState& state, int x, int y, int sx, int sy, int w,
                   int h, int handle, bool transparent) {
  const Image* img = imageFor(handle);
  if (!img || !img->pixels || drawsNothing(state)) return NoPixels;
  keepSourceInside(x, y, sx, sy, w, h, *img);
  // Then keep the destination inside the clip.
  const PixelRect& c = to.clip;
  if (x < c.left) { sx += c.left - x; w -= c.left - x; x = c.left; }
  if (y < c.top) { sy += c.top - y; h -= c.top - y; y = c.top; }
  w = std::min(w, c.right - x);
  h = std::min(h, c.bottom - y);
  if (w <= 0 || h <= 0) return NoPixels;
  const RowRect rect{to.origin + y * to.stride + x, img->pixels + sy * img->width + sx, w, h,
                     to.stride, img->width};
  if (plainCopy(state) && (!transparent || img->opaque || sourceOpaque(*img, sx, sy, w, h))) {
    copyRows(rect);
  } else if (transparent && img->inkSpans && sourceMostlyClear(*img, sx, sy, w, h)) {
    blendRect(alongInk(rect, *img, sx, sy), rowBlend(state, transparent));
  } else {
    blendRect(rect, rowBlend(state, transparent));
  }
  return {x, y, x + w, y + h};
}

void fillRect(const Surface& to, const PixelRect& r, uint32_t colour) {
  const PixelRect c = intersect(r, to.clip);
  if (isEmpty(c)) return;
  for (int y = c.top; y < c.bottom; ++y) {
    uint32_t* row = to.origin + y * to.stride;
    std::fill(row + c.left, row + c.right, colour);
  }
}

PixelRect stretchedOnto(const Surface& to, const DrawState& state, int x1, int y1, int x2, int y2,
                        int sx, int sy, int w, int h, int handle, bool transparent) {
  const Image* img = imageFor(handle);
  if (!img || !img->pixels || drawsNothing(state) || w <= 0 || h <= 0 || x2 <= x1 || y2 <= y1) {
    return NoPixels;
  }
  const int dw = x2 - x1, dh = y2 - y1;
  // 1:1 maps every pixel to itself: the plain draw gives the same pixels.
  if (dw == w && dh == h) return rectOnto(to, state, x1, y1, sx, sy, w, h, handle, transparent);
  int left = std::max(x1, to.clip.left);
  const int right = std::min(x2, to.clip.right);
  if (left >= right) return NoPixels;
  // Source columns are worked out once. They never go down from left to
  // right, so the columns that land inside the picture form one run, and
  // the rest are trimmed off both ends.
  int srcX[MaxSurfaceWidth];
  int first = 0, count = 0;
  for (int dx = left; dx < right; ++dx) {
    const int column = sx + (int)((int64_t)(dx - x1) * w / dw);
    if (column < 0) {
      first = dx - left + 1;
    } else if (column < img->width) {
      srcX[count++] = column;
    }
  }
  if (count == 0) return NoPixels;
  left += first;
  // Each row is gathered into a line of source pixels and blended like a
  // 1:1 row; rows that repeat a source row reuse the line.
  const RowBlend blend = rowBlend(state, transparent);
  uint32_t line[MaxSurfaceWidth];
  int lineY = -1;
  const int top = std::max(y1, to.clip.top), bottom = std::min(y2, to.clip.bottom);
  for (int dy = top; dy < bottom; ++dy) {
    const int srcY = sy + (int)((int64_t)(dy - y1) * h / dh);
    if (srcY < 0 || srcY >= img->height) continue;
    if (srcY != lineY) {
      const uint32_t* srcRow = img->pixels + srcY * img->width;
      for (int i = 0; i < count; ++i) line[i] = srcRow[srcX[i]];
      lineY = srcY;
    }
    blendRect({to.origin + dy * to.stride + left, line, count, 1, 0, 0}, blend);
  }
  return {left, top, left + count, bottom};
}
