// Cost of the effect passes on a full pool and of drawing a full stage.
// (The benchmark program's main lives in bench_blit.cpp.)
#include <benchmark/benchmark.h>

#include <vector>

#include "arena/stage.h"
#include "effects/effects.h"
#include "core/assets.h"
#include "platform/headless.h"

#include "fresh_start.h"

namespace {

// Sheets the size of the real ones so that drawing composes real pixels.
int sheet(int width, int height) {
  return headlessImage(width, height, std::vector<uint32_t>(width * height, 0xff8040c0u));
}

void setUpSheets() {
  freshStart(1);
  headless.recording = false;  // the call log would grow without end
  pictures.effects[SheetSmallFx] = sheet(256, 256);
  pictures.effects[SheetReadyGo] = sheet(512, 384);
  pictures.effects[SheetResult] = sheet(512, 512);
  pictures.effects[SheetDigits] = sheet(512, 64);
  pictures.effects[SheetLargeFx] = sheet(1024, 1024);
  pictures.effects[SheetStar] = sheet(128, 128);
  images.itempanel = sheet(256, 256);
}

// A mix of what a busy round shows: flames, puffs, sparks, smoke, numbers.
constexpr int mixedKinds[] = {0, 1, 2, 3, 30, 0, 0, 3, 35, 36, 37, 38, 39, 40, 41, 42, 43, 34, 6, 10};

void refill(int& next) {
  while (effectCount() < EffectSlots) {
    const int kind = mixedKinds[next % (sizeof mixedKinds / sizeof mixedKinds[0])];
    const int x = (next * 37) % 544;
    const int y = (next * 53) % 480;
    if (kind == 34) {
      spawnNumber(x, y, next % 10000);
    } else {
      spawnEffect(x, y, kind);
    }
    ++next;
  }
}

void BM_UpdateAndDrawFullPool(benchmark::State& state) {
  setUpSheets();
  clearEffects();
  int next = 0;
  refill(next);
  for (auto _ : state) {
    updateEffects();
    drawEffects(show);
    state.PauseTiming();
    refill(next);
    state.ResumeTiming();
  }
  clearEffects();
}
BENCHMARK(BM_UpdateAndDrawFullPool)->Unit(benchmark::kMicrosecond);

void BM_UpdateFullPoolOnly(benchmark::State& state) {
  setUpSheets();
  clearEffects();
  int next = 0;
  refill(next);
  for (auto _ : state) {
    updateEffects();
    state.PauseTiming();
    refill(next);
    state.ResumeTiming();
  }
  clearEffects();
}
BENCHMARK(BM_UpdateFullPoolOnly)->Unit(benchmark::kMicrosecond);

void BM_DrawFullStage(benchmark::State& state) {
  setUpSheets();
  pictures.stageTiles = sheet(256, 256);
  loadStageLayout(cornerLayout);
  scatterSoftBlocks();
  for (auto _ : state) {
    show.shake = 24;
    shakeStage(show);
    drawStage(match, show);
  }
}
BENCHMARK(BM_DrawFullStage)->Unit(benchmark::kMicrosecond);

}  // namespace
