// The SSE2 row blender: four pixels at a time, every x86-64 processor has
// it. Channels are widened to 16-bit lanes, where each product of two bytes
// fits, and divided by 255 exactly with a multiply-high and a shift:
// (x * 0x8081) >> 23 equals x / 255 for every 16-bit x.
#include "platform/blend_rows.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstring>

namespace {

// The constants of one draw, built once per row.
struct Lanes {
  __m128i bright;   // per 16-bit lane: blue, green, red brightness, 255 for the top byte
  __m128i alpha;    // alpha in every lane
  __m128i inverse;  // 255 - alpha in every lane
};

inline __m128i div255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16((short)0x8081)), 7);
}

enum Kind { Copy, Alpha, Add, Sub };

// Four pixels. Lit: the brightness is not full. Scaled: additive or
// subtractive with alpha below 255. At full brightness and full alpha the
// source bytes go into the saturating byte add or subtract as they are.
template <Kind K, bool Lit, bool Scaled>
inline __m128i blend4(__m128i s, __m128i d, const Lanes& k) {
  __m128i source = s;
  if (Lit || Scaled || K == Alpha) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    if (Lit) {
      lo = div255(_mm_mullo_epi16(lo, k.bright));
      hi = div255(_mm_mullo_epi16(hi, k.bright));
    }
    if (K == Alpha) {
      const __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
      lo = div255(_mm_add_epi16(_mm_mullo_epi16(lo, k.alpha), _mm_mullo_epi16(dlo, k.inverse)));
      hi = div255(_mm_add_epi16(_mm_mullo_epi16(hi, k.alpha), _mm_mullo_epi16(dhi, k.inverse)));
    } else if (Scaled) {
      lo = div255(_mm_mullo_epi16(lo, k.alpha));
      hi = div255(_mm_mullo_epi16(hi, k.alpha));
    }
    source = _mm_packus_epi16(lo, hi);
  }
  if (K == Add) return _mm_adds_epu8(d, source);
  if (K == Sub) return _mm_subs_epu8(d, source);
  return source;
}

template <Kind K, bool Lit, bool Scaled, bool Transparent>
inline __m128i finish4(__m128i s, __m128i d, const Lanes& k) {
  const __m128i out = _mm_or_si128(blend4<K, Lit, Scaled>(s, d, k), _mm_set1_epi32((int)0xFF000000u));
  if (!Transparent) return out;
  // Where the source's top byte is 0 the destination stays.
  const __m128i keep = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128());
  return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, out));
}

inline __m128i load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

template <Kind K, bool Lit, bool Scaled, bool Transparent>
void runRow(uint32_t* dst, const uint32_t* src, int n, const Lanes& k) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    store(dst + i, finish4<K, Lit, Scaled, Transparent>(load(src + i), load(dst + i), k));
  }
  if (i == n) return;
  // The last one to three pixels go through a four-pixel buffer.
  uint32_t s[4] = {}, d[4] = {};
  const size_t bytes = (size_t)(n - i) * 4;
  std::memcpy(s, src + i, bytes);
  std::memcpy(d, dst + i, bytes);
  store(d, finish4<K, Lit, Scaled, Transparent>(load(s), load(d), k));
  std::memcpy(dst + i, d, bytes);
}

template <Kind K, bool Lit, bool Scaled, bool Transparent>
void run(const RowRect& r, const Lanes& k) {
  eachPiece(r, [&k](uint32_t* dst, const uint32_t* src, int n) {
    runRow<K, Lit, Scaled, Transparent>(dst, src, n, k);
  });
}

// The switches between the kind of row and its straight-line loop.
template <Kind K, bool Lit, bool Scaled>
void runKeyed(const RowRect& r, const RowBlend& blend, const Lanes& k) {
  if (blend.transparent) {
    run<K, Lit, Scaled, true>(r, k);
  } else {
    run<K, Lit, Scaled, false>(r, k);
  }
}

template <Kind K, bool Scaled>
void runLit(const RowRect& r, const RowBlend& blend, const Lanes& k) {
  if (blend.fullBright) {
    runKeyed<K, false, Scaled>(r, blend, k);
  } else {
    runKeyed<K, true, Scaled>(r, blend, k);
  }
}

template <Kind K>
void runScaled(const RowRect& r, const RowBlend& blend, const Lanes& k) {
  if (blend.alpha == 255) {
    runLit<K, false>(r, blend, k);
  } else {
    runLit<K, true>(r, blend, k);
  }
}

}  // namespace

bool sse2Built() { return true; }

void blendRectSse2(const RowRect& r, const RowBlend& blend) {
  Lanes k;
  const uint64_t lit = (uint64_t)blend.bright[2] | (uint64_t)blend.bright[1] << 16 |
                       (uint64_t)blend.bright[0] << 32 | uint64_t{255} << 48;
  k.bright = _mm_set1_epi64x((long long)lit);
  k.alpha = _mm_set1_epi16((short)blend.alpha);
  k.inverse = _mm_set1_epi16((short)(255 - blend.alpha));
  switch (blend.mode) {
    case 1: runLit<Alpha, false>(r, blend, k); break;
    case 2: runScaled<Add>(r, blend, k); break;
    case 3: runScaled<Sub>(r, blend, k); break;
    default: runLit<Copy, false>(r, blend, k); break;
  }
}

void blendRowSse2(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend) {
  blendRectSse2({dst, src, n, 1, 0, 0}, blend);
}

#else  // no SSE2: the compositor never picks this path

bool sse2Built() { return false; }

void blendRowSse2(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend) {
  blendRowPlain(dst, src, n, blend);
}

void blendRectSse2(const RowRect& rect, const RowBlend& blend) { blendRectPlain(rect, blend); }

#endif
