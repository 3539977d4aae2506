// The AVX-512 row blender: sixteen pixels at a time, the same lane
// arithmetic as the narrower ones. Its masks make the keyed draws cheap: a
// keyed pixel is written or not by the store itself, so a keyed copy never
// reads the destination, and the last pixels of a row are one masked step.
// As with AVX2, each function carries its target and only runs once the
// processor says it has AVX-512 (the foundation, byte-and-word and
// vector-length parts).
#include "platform/blend_rows.h"

#if defined(__x86_64__)

#include <immintrin.h>

#define AVX512_CODE __attribute__((target("avx512f,avx512bw,avx512vl")))

namespace {

struct Lanes {
  __m512i bright;   // per 16-bit lane: blue, green, red brightness, 255 for the top byte
  __m512i alpha;    // alpha in every lane
  __m512i inverse;  // 255 - alpha in every lane
};

// x / 255 for every x up to 255 * 255: (x + 1 + (x >> 8)) >> 8, with
// shifts and adds, as the products before it keep the multipliers busy.
AVX512_CODE inline __m512i div255(__m512i x) {
  const __m512i one = _mm512_set1_epi16(1);
  return _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(x, one), _mm512_srli_epi16(x, 8)), 8);
}

AVX512_CODE inline __m512i times(__m512i a, __m512i b) { return _mm512_mullo_epi16(a, b); }

enum Kind { Copy, Alpha, Add, Sub };

// Sixteen pixels. Lit: the brightness is not full. Scaled: additive or
// subtractive with alpha below 255. Unpacking and packing both work within
// each 128-bit quarter, so the pixels come back in the order they went in.
template <Kind K, bool Lit, bool Scaled>
AVX512_CODE __attribute__((always_inline)) inline __m512i blend16(__m512i s, __m512i d,
                                                                  const Lanes& k) {
  __m512i source = s;
  if (Lit || Scaled || K == Alpha) {
    const __m512i zero = _mm512_setzero_si512();
    __m512i lo = _mm512_unpacklo_epi8(s, zero), hi = _mm512_unpackhi_epi8(s, zero);
    if (Lit) {
      lo = div255(times(lo, k.bright));
      hi = div255(times(hi, k.bright));
    }
    if (K == Alpha) {
      const __m512i dlo = _mm512_unpacklo_epi8(d, zero), dhi = _mm512_unpackhi_epi8(d, zero);
      lo = div255(_mm512_add_epi16(times(lo, k.alpha), times(dlo, k.inverse)));
      hi = div255(_mm512_add_epi16(times(hi, k.alpha), times(dhi, k.inverse)));
    } else if (Scaled) {
      lo = div255(times(lo, k.alpha));
      hi = div255(times(hi, k.alpha));
    }
    source = _mm512_packus_epi16(lo, hi);
  }
  if (K == Add) return _mm512_adds_epu8(d, source);
  if (K == Sub) return _mm512_subs_epu8(d, source);
  return source;
}

// Up to sixteen pixels, those of `lanes`: the keyed ones whose source top
// byte is 0 are left out of the store, the others written with a top byte of 0xFF.
template <Kind K, bool Lit, bool Scaled, bool Transparent>
AVX512_CODE __attribute__((always_inline)) inline void step16(uint32_t* dst, const uint32_t* src,
                                                              __mmask16 lanes, const Lanes& k) {
  const __m512i top = _mm512_set1_epi32((int)0xFF000000u);
  const __m512i s = _mm512_maskz_loadu_epi32(lanes, src);
  // A copy reads nothing of the destination.
  const __m512i d = K == Copy ? _mm512_setzero_si512() : _mm512_maskz_loadu_epi32(lanes, dst);
  const __mmask16 write = Transparent ? _mm512_mask_test_epi32_mask(lanes, s, top) : lanes;
  _mm512_mask_storeu_epi32(dst, write, _mm512_or_si512(blend16<K, Lit, Scaled>(s, d, k), top));
}

// One row, or one piece of a row: whole steps of sixteen, then one masked step.
template <Kind K, bool Lit, bool Scaled, bool Transparent>
AVX512_CODE inline void runRow(uint32_t* dst, const uint32_t* src, int n, const Lanes& k) {
  int i = 0;
  for (; i + 16 <= n; i += 16) step16<K, Lit, Scaled, Transparent>(dst + i, src + i, 0xFFFF, k);
  if (i < n) {
    step16<K, Lit, Scaled, Transparent>(dst + i, src + i, (__mmask16)((1u << (n - i)) - 1), k);
  }
}

template <Kind K, bool Lit, bool Scaled, bool Transparent>
AVX512_CODE void run(const RowRect& r, const Lanes& k) {
  eachPiece(r, [&k](uint32_t* dst, const uint32_t* src, int n) AVX512_CODE {
    runRow<K, Lit, Scaled, Transparent>(dst, src, n, k);
  });
}

// The switches between the kind of row and its straight-line loop.
template <Kind K, bool Lit, bool Scaled>
AVX512_CODE void runKeyed(const RowRect& r, const RowBlend& blend, const Lanes& k) {
  if (blend.transparent) {
    run<K, Lit, Scaled, true>(r, k);
  } else {
    run<K, Lit, Scaled, false>(r, k);
  }
}

template <Kind K, bool Scaled>
AVX512_CODE void runLit(const RowRect& r, const RowBlend& blend, const Lanes& k) {
  if (blend.fullBright) {
    runKeyed<K, false, Scaled>(r, blend, k);
  } else {
    runKeyed<K, true, Scaled>(r, blend, k);
  }
}

template <Kind K>
AVX512_CODE void runScaled(const RowRect& r, const RowBlend& blend, const Lanes& k) {
  if (blend.alpha == 255) {
    runLit<K, false>(r, blend, k);
  } else {
    runLit<K, true>(r, blend, k);
  }
}

AVX512_CODE void blendRect(const RowRect& r, const RowBlend& blend) {
  Lanes k;
  const uint64_t lit = (uint64_t)blend.bright[2] | (uint64_t)blend.bright[1] << 16 |
                       (uint64_t)blend.bright[0] << 32 | uint64_t{255} << 48;
  k.bright = _mm512_set1_epi64((long long)lit);
  k.alpha = _mm512_set1_epi16((short)blend.alpha);
  k.inverse = _mm512_set1_epi16((short)(255 - blend.alpha));
  switch (blend.mode) {
    case 1: runLit<Alpha, false>(r, blend, k); break;
    case 2: runScaled<Add>(r, blend, k); break;
    case 3: runScaled<Sub>(r, blend, k); break;
    default: runLit<Copy, false>(r, blend, k); break;
  }
}

}  // namespace

bool avx512Runs() {
  __builtin_cpu_init();  // may be asked before the program's constructors have run
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl");
}

void blendRowAvx512(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend) {
  blendRect({dst, src, n, 1, 0, 0}, blend);
}

void blendRectAvx512(const RowRect& rect, const RowBlend& blend) { blendRect(rect, blend); }

#else  // not x86-64: the compositor never picks this path

bool avx512Runs() { return false; }

void blendRowAvx512(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend) {
  blendRowPlain(dst, src, n, blend);
}

void blendRectAvx512(const RowRect& rect, const RowBlend& blend) { blendRectPlain(rect, blend); }

#endif
