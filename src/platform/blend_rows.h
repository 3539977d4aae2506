// The row blenders behind the compositor: one row of source pixels laid
// onto one row of the back buffer under one draw's blend state. There is a
// plain one for any processor and wider ones for x86-64; all give the same
// pixels, bit for bit, and the compositor picks one (see BlendPath).
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/compositor.h"

// One draw's blend state, settled once per draw. A row's result is, per
// channel, with b = source * bright / 255 (integer division throughout):
//   copy         b
//   alpha        (b * alpha + dst * (255 - alpha)) / 255
//   additive     min(dst + b * alpha / 255, 255)
//   subtractive  max(dst - b * alpha / 255, 0)
// and the written pixel's top byte is always 0xFF.
struct RowBlend {
  int mode;          // 0 copy, 1 alpha, 2 additive, 3 subtractive
  int alpha;         // 0..255
  int bright[3];     // red, green, blue, each 0..255
  bool fullBright;   // all three are 255
  bool transparent;  // source pixels whose top byte is 0 leave the destination alone
};

// A rectangle: `rows` rows of `n` pixels, each row `dstStride` (and
// `srcStride`) pixels after the one before. A draw hands its whole
// rectangle over at once, so the blend is settled once, not once a row.
//
// A keyed draw may hand over its picture's inkSpans too, with where the
// rectangle starts in the picture: each row is then blended only along the
// spans it crosses, the clear runs between them left as they are.
struct RowRect {
  uint32_t* dst;
  const uint32_t* src;
  int n, rows, dstStride, srcStride;
  const uint32_t* ink = nullptr;  // Image::inkSpans, or none: whole rows
  const uint32_t* inkFrom = nullptr;  // Image::inkFrom with it
  int inkAcross = 0;
  int inkX = 0, inkY = 0;
};

// The rectangle blended along the spans of `img`, which it starts at (sx, sy) in.
inline RowRect alongInk(RowRect r, const Image& img, int sx, int sy) {
  r.ink = img.inkSpans;
  r.inkFrom = img.inkFrom;
  r.inkAcross = img.inkAcross;
  r.inkX = sx;
  r.inkY = sy;
  return r;
}

// The pieces of one row of a rectangle with spans: from `at` on, up to `stop`.
static_assert(ClearRunSkipped >= 8, "a piece lengthened to eight pixels stays in its clear run");
struct InkPieces {
  const uint32_t* at;
  const uint32_t* stop;
  int x, n;
};

// Row `row` of the rectangle, from its first span that ends after the
// rectangle's left edge: inkFrom gives the first one ending past the left
// edge of the column block, and the few ending inside the block before the
// rectangle starts are stepped over (spans lie ClearRunSkipped apart).
__attribute__((always_inline)) inline InkPieces inkPieces(const RowRect& r, int row) {
  const uint32_t* t = r.ink;
  const int y = r.inkY + row;
  const uint32_t x = (uint32_t)r.inkX;
  const uint32_t* at = t + r.inkFrom[y * r.inkAcross + (int)(x / InkColumn)];
  const uint32_t* stop = t + t[y + 1];
  while (at < stop && (*at >> 16) <= x) ++at;
  return {at, stop, r.inkX, r.n};
}

// The next piece as pixels [begin, end) of the rectangle's row; false when
// the row has no more. A piece is lengthened to whole groups of eight where
// the rectangle allows: after a span the row is clear up to the next span,
// ClearRunSkipped pixels or more away, or up to its end, which the
// rectangle does not pass; and clear pixels blend to nothing.
__attribute__((always_inline)) inline bool nextPiece(InkPieces& p, int& begin, int& end) {
  if (p.at == p.stop) return false;
  const uint32_t span = *p.at++;
  begin = (int)(span & 0xFFFFu) - p.x;
  if (begin >= p.n) return false;
  begin = std::max(begin, 0);
  end = std::min((int)(span >> 16) - p.x, p.n);
  const int whole = begin + ((end - begin + 7) & ~7);
  if (whole <= p.n) end = whole;
  return true;
}

// Every row of the rectangle, or with spans each piece of every row, handed
// to `row(dst, src, n)`. Always in line, so that a blender built for a wider
// processor keeps its own code in its loop.
//
// With spans, the next row's first piece is looked up before this row is
// blended: the search then waits for nothing when the end of this row's
// loop comes sooner or later than foreseen.
template <class Row>
__attribute__((always_inline)) inline void eachPiece(const RowRect& r, const Row& row) {
  uint32_t* dst = r.dst;
  const uint32_t* src = r.src;
  if (!r.ink) {
    for (int y = 0; y < r.rows; ++y, dst += r.dstStride, src += r.srcStride) row(dst, src, r.n);
    return;
  }
  InkPieces next = inkPieces(r, 0);
  int nextBegin = 0, nextEnd = 0;
  bool nextAny = nextPiece(next, nextBegin, nextEnd);
  for (int y = 0; y < r.rows; ++y, dst += r.dstStride, src += r.srcStride) {
    InkPieces pieces = next;
    int begin = nextBegin, end = nextEnd;
    bool any = nextAny;
    if (y + 1 < r.rows) {
      next = inkPieces(r, y + 1);
      nextAny = nextPiece(next, nextBegin, nextEnd);
    }
    for (; any; any = nextPiece(pieces, begin, end)) row(dst + begin, src + begin, end - begin);
  }
}

void blendRectPlain(const RowRect& rect, const RowBlend& blend);
void blendRectSse2(const RowRect& rect, const RowBlend& blend);
void blendRectAvx2(const RowRect& rect, const RowBlend& blend);
void blendRectAvx512(const RowRect& rect, const RowBlend& blend);

// A plain copy of short rows on the AVX2 and AVX-512 paths, 32 bytes a step.
void copyRectAvx2(const RowRect& rect);

void blendRowPlain(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend);
void blendRowSse2(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend);
void blendRowAvx2(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend);
void blendRowAvx512(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend);

// What the processor running the game offers (the SSE2 one is fixed at build time).
bool sse2Built();
bool avx2Runs();
bool avx512Runs();
