// Full-screen blits through the compositor against a plain memcpy of the
// same 800 x 480 x 4 bytes. Every result is in bytes per second, so the
// blits can be read as a fraction of memory-copy speed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr int PixelCount = ScreenWidth * ScreenHeight;
constexpr int64_t ScreenBytes = int64_t{PixelCount} * 4;

// A full-screen picture of varied opaque colours (nothing constant the
// compositor could shortcut).
// With `holes`, every fourth pixel is transparent, as in a sprite sheet.
int screenImage(bool holes = false) {
  std::vector<uint32_t> argb((size_t)PixelCount);
  uint32_t v = 0x12345678u;
  for (size_t i = 0; i < argb.size(); ++i) {
    v = v * 1664525u + 1013904223u;
    argb[i] = (holes && i % 4 == 3) ? 0u : 0xFF000000u | (v >> 8);
  }
  return headlessImage(ScreenWidth, ScreenHeight, argb);
}

void prepare() {
  headlessReset(1);
  headless.recording = false;  // the log would grow by one entry per blit
}

void runBlit(benchmark::State& state, int mode, int param, bool transparent, bool holes = false) {
  prepare();
  const int image = screenImage(holes);
  setBlendMode(mode, param);
  for (auto _ : state) {
    drawRect(0, 0, 0, 0, ScreenWidth, ScreenHeight, image, transparent);
    benchmark::ClobberMemory();
  }
  setBlendMode(BlendNone, 0);
  state.SetBytesProcessed(state.iterations() * ScreenBytes);
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint32_t> src((size_t)PixelCount, 0xFF204060u), dst((size_t)PixelCount);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), (size_t)ScreenBytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * ScreenBytes);
}

void BM_BlitOpaque(benchmark::State& state) { runBlit(state, BlendNone, 0, false); }
// The game draws nearly everything with the transparent flag on.
void BM_BlitOpaqueTransparentFlag(benchmark::State& state) { runBlit(state, BlendNone, 0, true); }
void BM_BlitSpriteSheet(benchmark::State& state) { runBlit(state, BlendNone, 0, true, true); }
void BM_BlitAlpha128(benchmark::State& state) { runBlit(state, BlendAlpha, 128, true); }
void BM_BlitAdditive255(benchmark::State& state) { runBlit(state, BlendAdd, 255, true); }

// The fade veil: one 32 x 32 cell stretched over the whole screen at half strength.
void BM_FadeVeil128(benchmark::State& state) {
  prepare();
  const int cell = headlessImage(32, 32, std::vector<uint32_t>(32 * 32, 0xFF000000u));
  setBlendMode(BlendAlpha, 128);
  for (auto _ : state) {
    drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 0, 0, 32, 32, cell, true);
    benchmark::ClobberMemory();
  }
  setBlendMode(BlendNone, 0);
  state.SetBytesProcessed(state.iterations() * ScreenBytes);
}

}  // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_BlitOpaque);
BENCHMARK(BM_BlitOpaqueTransparentFlag);
BENCHMARK(BM_BlitSpriteSheet);
BENCHMARK(BM_BlitAlpha128);
BENCHMARK(BM_BlitAdditive255);
BENCHMARK(BM_FadeVeil128);

// The one main of the benchmark program.
BENCHMARK_MAIN();
