// The plain row blender: ordinary integer code for any processor, and the
// one the wider blenders are checked against.
#include <algorithm>

#include "platform/blend_rows.h"

namespace {

// x / 255 without a division, exact for 0 <= x <= 65025.
inline int div255(int x) { return (x + 1 + (x >> 8)) >> 8; }

// The source side of every blend depends only on the source byte, the draw
// brightness and the blend alpha, so it is looked up instead of worked out
// per pixel. The tables are rebuilt when either changes.
struct SourceTables {
  int bright[3] = {-1, -1, -1};  // what the tables were built for
  int alpha = -1;
  uint8_t lit[3][256];     // v * brightness / 255 (red, green, blue)
  uint8_t scaled[3][256];  // lit[v] * alpha / 255 (additive and subtractive)
};
SourceTables tables;

void refreshTables(const RowBlend& blend) {
  const bool same = std::equal(blend.bright, blend.bright + 3, tables.bright);
  if (same && blend.alpha == tables.alpha) return;
  for (int ch = 0; ch < 3; ++ch) {
    tables.bright[ch] = blend.bright[ch];
    for (int v = 0; v < 256; ++v) {
      const int b = v * blend.bright[ch] / 255;
      tables.lit[ch][v] = (uint8_t)b;
      tables.scaled[ch][v] = (uint8_t)(b * blend.alpha / 255);
    }
  }
  tables.alpha = blend.alpha;
}

inline int channel(uint32_t p, int ch) { return (int)((p >> (16 - 8 * ch)) & 0xFF); }

inline uint32_t pack(int r, int g, int b) {
  return 0xFF000000u | ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
}

// One source pixel onto one destination pixel through the tables.
template <int Mode>
inline uint32_t blendPixel(int a, uint32_t src, uint32_t dst) {
  int out[3];
  for (int ch = 0; ch < 3; ++ch) {
    const int s = channel(src, ch), d = channel(dst, ch);
    if (Mode == 1) out[ch] = div255(tables.lit[ch][s] * a + d * (255 - a));
    if (Mode == 2) out[ch] = std::min(d + tables.scaled[ch][s], 255);
    if (Mode == 3) out[ch] = std::max(d - tables.scaled[ch][s], 0);
    if (Mode == 0) out[ch] = tables.lit[ch][s];
  }
  return pack(out[0], out[1], out[2]);
}

template <int Mode>
void tableLoop(uint32_t* dst, const uint32_t* src, int n, bool transparent, int a) {
  for (int i = 0; i < n; ++i) {
    if (transparent && (src[i] >> 24) == 0) continue;
    dst[i] = blendPixel<Mode>(a, src[i], dst[i]);
  }
}

// Copies the non-transparent pixels without a branch, so the loop vectorises.
void copyKeyed(uint32_t* dst, const uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t keep = (src[i] >> 24) != 0 ? 0xFFFFFFFFu : 0u;
    dst[i] = ((src[i] | 0xFF000000u) & keep) | (dst[i] & ~keep);
  }
}

// At full brightness red and blue are worked together in one word (two
// 16-bit lanes) and green in another, with no branch per pixel.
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

}  // namespace

void blendRowPlain(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend) {
  const bool transparent = blend.transparent;
  const int a = blend.alpha;
  if (blend.fullBright) {
    switch (blend.mode) {
      case 1: alphaRowPacked(dst, src, n, transparent, a); return;
      case 2: addRowPacked(dst, src, n, transparent, a); return;
      case 3: subRowPacked(dst, src, n, transparent, a); return;
      default:
        if (transparent) {
          copyKeyed(dst, src, n);
        } else {
          for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
        }
        return;
    }
  }
  refreshTables(blend);
  switch (blend.mode) {
    case 1: tableLoop<1>(dst, src, n, transparent, a); break;
    case 2: tableLoop<2>(dst, src, n, transparent, a); break;
    case 3: tableLoop<3>(dst, src, n, transparent, a); break;
    default: tableLoop<0>(dst, src, n, transparent, a); break;
  }
}

void blendRectPlain(const RowRect& r, const RowBlend& blend) {
  eachPiece(r, [&blend](uint32_t* dst, const uint32_t* src, int n) {
    blendRowPlain(dst, src, n, blend);
  });
}
