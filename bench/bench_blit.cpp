// Full-screen blits through the compositor against a plain memcpy of the
// same 800 x 480 x 4 bytes. Every result is in bytes per second, so the
// blits can be read as a fraction of memory-copy speed.
//
// The blends run once per blend path this processor has (the argument:
// 0 plain, 1 SSE2, 2 AVX2, 3 AVX-512; the label names it); the game uses the
// widest.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include "fresh_start.h"

namespace {

constexpr int PixelCount = ScreenWidth * ScreenHeight;
constexpr int64_t ScreenBytes = int64_t{PixelCount} * 4;

// A full-screen picture of varied opaque colours (nothing constant the
// compositor could shortcut).
// With `holes`, every fourth pixel is transparent, as in a sprite sheet;
// from row `opaqueRows` on only, when it is given (a sheet of opaque tiles
// above its sprites, like the game's).
int screenImage(bool holes = false, int opaqueRows = 0) {
  std::vector<uint32_t> argb((size_t)PixelCount);
  uint32_t v = 0x12345678u;
  for (size_t i = 0; i < argb.size(); ++i) {
    v = v * 1664525u + 1013904223u;
    const bool hole = holes && i % 4 == 3 && (int)i / ScreenWidth >= opaqueRows;
    argb[i] = hole ? 0u : 0xFF000000u | (v >> 8);
  }
  return headlessImage(ScreenWidth, ScreenHeight, argb);
}

const char* const PathNames[] = {"plain", "sse2", "avx2", "avx512"};

// A fresh compositor on the path the benchmark's argument names; false
// (and the benchmark skipped) when this processor lacks that path.
bool prepare(benchmark::State& state) {
  freshStart(1);
  headless.recording = false;  // the log would grow by one entry per blit
  const BlendPath path = (BlendPath)state.range(0);
  state.SetLabel(PathNames[state.range(0)]);
  if (!useBlendPath(path)) {
    state.SkipWithError("this processor lacks the path");
    return false;
  }
  return true;
}

void runBlit(benchmark::State& state, int mode, int param, bool transparent, bool holes = false) {
  if (!prepare(state)) return;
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
void BM_BlitSubtractive255(benchmark::State& state) { runBlit(state, BlendSub, 255, true); }
// Additive at part strength and alpha under a dimmed brightness: the lane
// multiplies that the two above can skip.
void BM_BlitAdditive128(benchmark::State& state) { runBlit(state, BlendAdd, 128, true); }
void BM_BlitAlpha128Dimmed(benchmark::State& state) {
  if (!prepare(state)) return;
  const int image = screenImage();
  setDrawBrightness(200, 150, 100);
  setBlendMode(BlendAlpha, 128);
  for (auto _ : state) {
    drawRect(0, 0, 0, 0, ScreenWidth, ScreenHeight, image, true);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * ScreenBytes);
}

// The fade veil: one 32 x 32 cell stretched over the whole screen at half strength.
void BM_FadeVeil128(benchmark::State& state) {
  if (!prepare(state)) return;
  const int cell = headlessImage(32, 32, std::vector<uint32_t>(32 * 32, 0xFF000000u));
  setBlendMode(BlendAlpha, 128);
  for (auto _ : state) {
    drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 0, 0, 32, 32, cell, true);
    benchmark::ClobberMemory();
  }
  setBlendMode(BlendNone, 0);
  state.SetBytesProcessed(state.iterations() * ScreenBytes);
}

// A full-screen picture stretched 1:1: every row a new source row to gather.
void BM_StretchedAlpha128(benchmark::State& state) {
  if (!prepare(state)) return;
  const int image = screenImage();
  setBlendMode(BlendAlpha, 128);
  for (auto _ : state) {
    drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 0, 0, ScreenWidth, ScreenHeight, image,
                      true);
    benchmark::ClobberMemory();
  }
  setBlendMode(BlendNone, 0);
  state.SetBytesProcessed(state.iterations() * ScreenBytes);
}

// The stage as the game draws it: 17 x 15 tiles of 32 x 32 from a sheet
// whose every fourth pixel is transparent, the flag on, against memcpy of
// the same 8,160 rows of 128 bytes.
constexpr int Tiles = 17 * 15, Tile = 32;
constexpr int64_t TileBytes = int64_t{Tiles} * Tile * Tile * 4;

void BM_SmallTilesMemcpy(benchmark::State& state) {
  std::vector<uint32_t> src((size_t)PixelCount, 0xFF204060u), dst((size_t)PixelCount);
  for (auto _ : state) {
    for (int t = 0; t < Tiles; ++t) {
      const int x = t % 17 * Tile, y = t / 17 * Tile;
      for (int row = 0; row < Tile; ++row) {
        std::memcpy(&dst[(size_t)((y + row) * ScreenWidth + x)], &src[(size_t)(row * ScreenWidth + t % 8 * Tile)],
                    Tile * 4);
      }
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * TileBytes);
}

void BM_SmallTiles(benchmark::State& state) {
  if (!prepare(state)) return;
  const int sheet = (int)state.range(1);
  const int image = screenImage(sheet != 0, sheet == 2 ? Tile : 0);
  const char* const sheets[] = {", opaque sheet", ", keyed tiles", ", opaque tiles in a keyed sheet"};
  state.SetLabel(std::string(PathNames[state.range(0)]) + sheets[sheet]);
  for (auto _ : state) {
    for (int t = 0; t < Tiles; ++t) {
      drawRect(t % 17 * Tile, t / 17 * Tile, t % 8 * Tile, 0, Tile, Tile, image, true);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * TileBytes);
}

// A 1:1 stretched copy against the same draw unstretched.
void BM_StretchedCopy(benchmark::State& state) {
  if (!prepare(state)) return;
  const int image = screenImage(true);
  for (auto _ : state) {
    drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 0, 0, ScreenWidth, ScreenHeight, image, true);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * ScreenBytes);
}

// Effects as the crowded stage draws them: 60 cells of 128 x 128 from a
// sheet of 1024 x 1024, each a round blot in a clear cell (about 37% of its
// pixels inked), at alpha 96 across the screen. Bytes counted are the
// cells' whole rectangles.
constexpr int BlotCell = 128, BlotDraws = 60;

int blotSheet() {
  const int size = 1024;
  std::vector<uint32_t> argb((size_t)size * size, 0u);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = x % BlotCell - 64, dy = y % BlotCell - 64;
      if (dx * dx + dy * dy < 44 * 44) argb[(size_t)(y * size + x)] = 0xFF000000u | (uint32_t)(x * 977 + y);
    }
  }
  return headlessImage(size, size, argb);
}

void BM_BlotCells(benchmark::State& state) {
  if (!prepare(state)) return;
  const int sheet = blotSheet();
  setBlendMode(BlendAlpha, 96);
  for (auto _ : state) {
    for (int i = 0; i < BlotDraws; ++i) {
      drawRect(i * 37 % 672, i * 53 % 352, i % 8 * BlotCell, i / 8 % 8 * BlotCell, BlotCell,
               BlotCell, sheet, true);
    }
    benchmark::ClobberMemory();
  }
  setBlendMode(BlendNone, 0);
  state.SetBytesProcessed(state.iterations() * BlotDraws * BlotCell * BlotCell * 4);
}

}  // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_BlotCells)->DenseRange(0, 3);
BENCHMARK(BM_SmallTilesMemcpy);
// Second argument: 0 an opaque sheet, 1 a sheet with transparent pixels
// everywhere, 2 one whose tiles are opaque and the rest transparent in places.
BENCHMARK(BM_SmallTiles)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}});
BENCHMARK(BM_StretchedCopy)->DenseRange(0, 3);
BENCHMARK(BM_BlitOpaque)->DenseRange(0, 3);
BENCHMARK(BM_BlitOpaqueTransparentFlag)->DenseRange(0, 3);
BENCHMARK(BM_BlitSpriteSheet)->DenseRange(0, 3);
BENCHMARK(BM_BlitAlpha128)->DenseRange(0, 3);
BENCHMARK(BM_BlitAdditive255)->DenseRange(0, 3);
BENCHMARK(BM_BlitSubtractive255)->DenseRange(0, 3);
BENCHMARK(BM_BlitAdditive128)->DenseRange(0, 3);
BENCHMARK(BM_BlitAlpha128Dimmed)->DenseRange(0, 3);
BENCHMARK(BM_FadeVeil128)->DenseRange(0, 3);
BENCHMARK(BM_StretchedAlpha128)->DenseRange(0, 3);

// The one main of the benchmark program.
BENCHMARK_MAIN();
