// One frame of a battle as the game plays it: a standard round of four
// computer fighters some seconds into play, one update step and the whole
// picture composed with the game's own sheets (the DATA folder the asset
// generator writes beside the benchmark). A plain round beside the crowded
// one (64 bombs, 100 items, 300 effects). Without the DATA folder the
// sheets are synthetic ones of the same sizes, and the label says so.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "loop/frame_loop.h"
#include "net/rollback.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "fighters/player.h"
#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scenes/battle.h"
#include "scenes/menu.h"

#include "crowd.h"
#include "fresh_start.h"

namespace {

// The game's own pictures when they load; false when the DATA folder is
// missing, after which the banks hold synthetic sheets of the same sizes.
bool loadSheets() {
  freshStart(1, QUENTARISO_BENCH_GAME_DIR);
  headless.recording = false;  // the call log would grow without end
  createSharedObjects();
  const Image* tiles = imageFor(images.stagepanel);
  if (tiles && tiles->pixels) return true;
  setUpPictures();
  images.stagepanel = pictures.stageTiles;
  images.zindrop_siro = images.zindrop_kuro = images.zindrop_ao = images.zindrop_aka =
      crowdSheet(128, 128);
  return false;
}

// The round `seconds` into its play phase, saved as frame 0 of the ring;
// the benchmark sets it back there every `span` frames, untimed.
struct PlayedRound {
  std::unique_ptr<RollbackRing> ring = std::make_unique<RollbackRing>();
  InputFrame input{};  // nobody presses anything: the computer plays every slot
  bool realSheets = loadSheets();

  PlayedRound(int seconds, bool crowded) {
    for (int& source : menuControls) source = SourceComputer;
    menuMode = 1;
    menuSeconds = 180;
    startChosenMatch();
    int frame = 0;
    while (!(scene == SceneStandard && phase == PhasePlay) && frame < 3000) play(frame++);
    for (int i = 0; i < seconds * 60; ++i) play(frame++);
    if (crowded) fillCrowd();
    clearRing(*ring);
    saveFrame(*ring, 0);
  }
  ~PlayedRound() {
    beginPlayedFrame(-1, false);
    replaceInput(nullptr);
    deleteAllFighters();
  }
  void play(int frame) { playFrame(input, frame, false); }
};

void runRound(benchmark::State& state, bool crowded, int span) {
  PlayedRound round(5, crowded);
  int frame = 0;
  for (auto _ : state) {
    round.play(frame);
    if (++frame == span) {
      state.PauseTiming();
      restoreFrame(*round.ring, 0);
      frame = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());  // items/s: frames per second
  state.SetLabel(round.realSheets ? "game sheets" : "synthetic sheets: no DATA folder");
}

// A plain round five seconds in: few bombs and effects.
void BM_PlainFrame(benchmark::State& state) { runRound(state, false, 120); }
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMicrosecond);

// The same round crowded, set back every second as the crowd thins.
void BM_CrowdedFrame(benchmark::State& state) { runRound(state, true, 60); }
BENCHMARK(BM_CrowdedFrame)->Unit(benchmark::kMicrosecond);

// What a frame is measured against: one copy of the whole back buffer into
// a second buffer, already written once so that its pages are there. A
// crowded frame is meant to cost at most one and a half of these.
void BM_BackBufferCopy(benchmark::State& state) {
  std::vector<uint32_t> copy(std::size(compositor.back), 0u);
  for (auto _ : state) {
    std::memcpy(copy.data(), compositor.back, sizeof compositor.back);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)sizeof compositor.back);
}
BENCHMARK(BM_BackBufferCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
