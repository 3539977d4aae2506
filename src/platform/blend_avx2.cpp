// The AVX2 row blender: eight pixels at a time, the same lane arithmetic as
// the SSE2 one. It is built into every x86-64 program but only run after
// the processor says it has AVX2, so each function here carries the target
// itself rather than the whole file being compiled for it, and nothing
// here is shared with the rest of the program but the two entry points.
#include "platform/blend_rows.h"

#if defined(__x86_64__)

#include <immintrin.h>

#define AVX2_CODE __attribute__((target("avx2")))

namespace {

struct Lanes {
  __m256i bright;   // per 16-bit lane: blue, green, red brightness, 255 for the top byte
  __m256i alpha;    // alpha in every lane
  __m256i inverse;  // 255 - alpha in every lane
};

// x / 255 for every 16-bit x: (x * 0x8081) >> 23.
AVX2_CODE inline __m256i div255(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16((short)0x8081)), 7);
}

AVX2_CODE inline __m256i times(__m256i a, __m256i b) { return _mm256_mullo_epi16(a, b); }

enum Kind { Copy, Alpha, Add, Sub };

// Eight pixels; Lit and Scaled as in the SSE2 blender. Unpacking and
// packing both work within each 128-bit half, so the pixels come back in
// the order they went in.
template <Kind K, bool Lit, bool Scaled>
AVX2_CODE __attribute__((always_inline)) inline __m256i blend8(__m256i s, __m256i d, const Lanes& k) {
  __m256i source = s;
  if (Lit || Scaled || K == Alpha) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
    if (Lit) {
      lo = div255(times(lo, k.bright));
      hi = div255(times(hi, k.bright));
    }
    if (K == Alpha) {
      const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
      lo = div255(_mm256_add_epi16(times(lo, k.alpha), times(dlo, k.inverse)));
      hi = div255(_mm256_add_epi16(times(hi, k.alpha), times(dhi, k.inverse)));
    } else if (Scaled) {
      lo = div255(times(lo, k.alpha));
      hi = div255(times(hi, k.alpha));
    }
    source = _mm256_packus_epi16(lo, hi);
  }
  if (K == Add) return _mm256_adds_epu8(d, source);
  if (K == Sub) return _mm256_subs_epu8(d, source);
  return source;
}

template <Kind K, bool Lit, bool Scaled, bool Transparent>
AVX2_CODE inline __m256i finish8(__m256i s, __m256i d, const Lanes& k) {
  const __m256i top = _mm256_set1_epi32((int)0xFF000000u);
  const __m256i out = _mm256_or_si256(blend8<K, Lit, Scaled>(s, d, k), top);
  if (!Transparent) return out;
  // Where the source's top byte is 0 the destination stays.
  const __m256i keep = _mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), _mm256_setzero_si256());
  return _mm256_blendv_epi8(out, d, keep);
}

inline const __m256i* at(const uint32_t* p) { return reinterpret_cast<const __m256i*>(p); }

// One row, or one piece of a row: the last one to seven pixels through a
// masked load and store, which touch only them.
template <Kind K, bool Lit, bool Scaled, bool Transparent>
AVX2_CODE inline void runRow(uint32_t* dst, const uint32_t* src, int n, const Lanes& k) {
  const int whole = n & ~7, tail = n - whole;
  for (int i = 0; i < whole; i += 8) {
    const __m256i s = _mm256_loadu_si256(at(src + i)), d = _mm256_loadu_si256(at(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        finish8<K, Lit, Scaled, Transparent>(s, d, k));
  }
  if (tail == 0) return;
  const __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(tail), index);
  const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + whole), mask);
  const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + whole), mask);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + whole), mask,
                         finish8<K, Lit, Scaled, Transparent>(s, d, k));
}

template <Kind K, bool Lit, bool Scaled, bool Transparent>
AVX2_CODE void run(const RowRect& r, const Lanes& k) {
  eachPiece(r, [&k](uint32_t* dst, const uint32_t* src, int n) AVX2_CODE {
    runRow<K, Lit, Scaled, Transparent>(dst, src, n, k);
  });
}

// The switches between the kind of row and its straight-line loop.
template <Kind K, bool Lit, bool Scaled>
AVX2_CODE void runKeyed(const RowRect& r, const RowBlend& blend, const Lanes& k) {
  if (blend.transparent) {
    run<K, Lit, Scaled, true>(r, k);
  } else {
    run<K, Lit, Scaled, false>(r, k);
  }
}

template <Kind K, bool Scaled>
AVX2_CODE void runLit(const RowRect& r, const RowBlend& blend, const Lanes& k) {
  if (blend.fullBright) {
    runKeyed<K, false, Scaled>(r, blend, k);
  } else {
    runKeyed<K, true, Scaled>(r, blend, k);
  }
}

template <Kind K>
AVX2_CODE void runScaled(const RowRect& r, const RowBlend& blend, const Lanes& k) {
  if (blend.alpha == 255) {
    runLit<K, false>(r, blend, k);
  } else {
    runLit<K, true>(r, blend, k);
  }
}

AVX2_CODE void blendRect(const RowRect& r, const RowBlend& blend) {
  Lanes k;
  const uint64_t lit = (uint64_t)blend.bright[2] | (uint64_t)blend.bright[1] << 16 |
                       (uint64_t)blend.bright[0] << 32 | uint64_t{255} << 48;
  k.bright = _mm256_set1_epi64x((long long)lit);
  k.alpha = _mm256_set1_epi16((short)blend.alpha);
  k.inverse = _mm256_set1_epi16((short)(255 - blend.alpha));
  switch (blend.mode) {
    case 1: runLit<Alpha, false>(r, blend, k); break;
    case 2: runScaled<Add>(r, blend, k); break;
    case 3: runScaled<Sub>(r, blend, k); break;
    default: runLit<Copy, false>(r, blend, k); break;
  }
}

}  // namespace

// A plain copy, eight pixels a step: a short row (a tile's 32 pixels) in a
// few whole steps, the rest of a row one pixel at a time.
AVX2_CODE void copyRectAvx2(const RowRect& r) {
  uint32_t* dst = r.dst;
  const uint32_t* src = r.src;
  const int whole = r.n & ~7;
  for (int row = 0; row < r.rows; ++row, dst += r.dstStride, src += r.srcStride) {
    for (int i = 0; i < whole; i += 8) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
    }
    for (int i = whole; i < r.n; ++i) dst[i] = src[i];
  }
}

bool avx2Runs() {
  __builtin_cpu_init();  // may be asked before the program's constructors have run
  return __builtin_cpu_supports("avx2");
}

void blendRowAvx2(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend) {
  blendRect({dst, src, n, 1, 0, 0}, blend);
}

void blendRectAvx2(const RowRect& rect, const RowBlend& blend) { blendRect(rect, blend); }

#else  // not x86-64: the compositor never picks this path

bool avx2Runs() { return false; }

void blendRowAvx2(uint32_t* dst, const uint32_t* src, int n, const RowBlend& blend) {
  blendRowPlain(dst, src, n, blend);
}

void blendRectAvx2(const RowRect& rect, const RowBlend& blend) { blendRectPlain(rect, blend); }

void copyRectAvx2(const RowRect& r) {
  for (int row = 0; row < r.rows; ++row) {
    for (int i = 0; i < r.n; ++i) r.dst[row * r.dstStride + i] = r.src[row * r.srcStride + i];
  }
}

#endif
