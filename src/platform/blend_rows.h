// The row blenders behind the compositor: one row of source pixels laid
// onto one row of the back buffer under one draw's blend state. There is a
// plain one for any processor and wider ones for x86-64; all give the same
// pixels, bit for bit, and the compositor picks one (see BlendPath).
#pragma once

#include <cstdint>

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
struct RowRect {
  uint32_t* dst;
  const uint32_t* src;
  int n, rows, dstStride, srcStride;
};

void blendRectPlain(const RowRect& rect, const RowBlend& blend);
void blendRectSse2(const RowRect& rect, const RowBlend& blend);
void blendRectAvx2(const RowRect& rect, const RowBlend& blend);

// A plain copy of short rows on the AVX2 path, 32 bytes a step.
void copyRectAvx2(const RowRect& rect);

void blendRowPlain(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend);
void blendRowSse2(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend);
void blendRowAvx2(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend);

// What the processor running the game offers (the SSE2 one is fixed at build time).
bool sse2Built();
bool avx2Runs();
