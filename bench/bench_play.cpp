// Cost of the bomb pass and of one whole play step (update and picture) on
// a crowded stage, and of its parts. A frame may take 16.7 ms, and a
// fast-forwarded frame runs eight steps and draws one picture.
#include <benchmark/benchmark.h>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/fighter_draw.h"
#include "fighters/player.h"
#include "items/items.h"
#include "side_panel/side_panel.h"
#include "scenes/battle.h"

#include "crowd.h"

namespace {

// Every floor cell holds a bomb (255 of them) and a shell flies in the last
// slot; the first bomb's fuse runs out on this pass and sets off all others.
void fillChain() {
  clearBombs();
  clearEffects();
  loadStageLayout(openLayout);
  for (int& t : stage.tiles) t = TileFloor;
  for (int cell = 0; cell < StageCells; ++cell) {
    layBomb((cell % StageColumns) * 32, (cell / StageColumns) * 32, BombKind::Plain, 3, NO_OWNER, 300, 180);
  }
  fireShell(256, 224, 3, 300, 0, NobodyToBlame);
  bombPool.pool.slots[0].elapsed = 179;
}

void BM_UpdateBombsOneChainOfAll(benchmark::State& state) {
  setUpPictures();
  enterScene(SceneStandard);
  for (auto _ : state) {
    state.PauseTiming();
    fillChain();
    state.ResumeTiming();
    updateBombs();
  }
  state.counters["slots"] = BombSlots;
}
BENCHMARK(BM_UpdateBombsOneChainOfAll)->Unit(benchmark::kMicrosecond);

void BM_CrowdedPlayStep(benchmark::State& state) {
  setUpCrowdedRound();
  skipState = 1;  // one step a frame, no skip text
  int steps = 0;
  for (auto _ : state) {
    runPlayPhase();
    if (++steps % 60 == 0) {
      state.PauseTiming();
      fillCrowd();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());  // items/s: play steps per second
  deleteAllFighters();
}
BENCHMARK(BM_CrowdedPlayStep)->Unit(benchmark::kMicrosecond);

// A fast-forwarded frame: eight update steps and one picture.
void BM_FastForwardedFrame(benchmark::State& state) {
  setUpCrowdedRound();
  skipState = -1;
  for (auto _ : state) {
    runPlayPhase();
    // Refilled after every eight steps, as below, so that both see the same crowd.
    state.PauseTiming();
    fillCrowd();
    state.ResumeTiming();
  }
  deleteAllFighters();
}
BENCHMARK(BM_FastForwardedFrame)->Unit(benchmark::kMicrosecond);

// The same eight steps drawn one by one, as eight ordinary frames: what a
// fast-forwarded frame cost while every step drew its picture.
void BM_EightStepsEachDrawn(benchmark::State& state) {
  setUpCrowdedRound();
  skipState = 1;
  for (auto _ : state) {
    for (int step = 0; step < 8; ++step) runPlayPhase();
    state.PauseTiming();
    fillCrowd();
    state.ResumeTiming();
  }
  deleteAllFighters();
}
BENCHMARK(BM_EightStepsEachDrawn)->Unit(benchmark::kMicrosecond);

// The parts of one step of that frame, each alone on the same crowd.
// "update" is a whole step of the rules without its picture; "animate" is
// the picture's own changes; the others draw.
enum Part { PartUpdate, PartAnimate, PartStage, PartItems, PartBombs, PartFighters, PartEffects, PartPanel };

void drawEveryFighter() {
  for (int slot = 0; slot < 4; ++slot) {
    if (const Player* p = playerAt(match, slot)) drawFighter(*p);
  }
}

void runPart(int part) {
  switch (part) {
    case PartUpdate:
      ageItems();
      updateBombs();
      computeDanger();
      updateEffects();
      updateFighters(false);
      break;
    case PartAnimate: animateBattle(match, show, PlayLayers); break;
    case PartStage: drawStage(match, show); break;
    case PartItems: drawItems(match); break;
    case PartBombs: drawBombs(match, show); break;
    case PartFighters: drawEveryFighter(); break;
    case PartEffects: drawEffects(show); break;
    case PartPanel: drawSidePanel(match, show); break;
    default: break;
  }
}

void BM_CrowdedStepPart(benchmark::State& state) {
  setUpCrowdedRound();
  updateBombs();  // every bomb has its animation values before it is drawn
  int steps = 0;
  for (auto _ : state) {
    runPart((int)state.range(0));
    if (++steps % 60 == 0) {
      state.PauseTiming();
      fillCrowd();
      updateBombs();
      state.ResumeTiming();
    }
  }
  static const char* const names[] = {"update", "animate",  "stage",   "items",
                                      "bombs",  "fighters", "effects", "panel"};
  state.SetLabel(names[state.range(0)]);
  deleteAllFighters();
}
BENCHMARK(BM_CrowdedStepPart)->DenseRange(PartUpdate, PartPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
