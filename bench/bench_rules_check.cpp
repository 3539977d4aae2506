// Cost of the rules check (net/rules_check.h): the kept standard replay
// played through the frame loop, unseen, as networked play does at start-up
// before it can say hello. Measured on the headless backend, whose unseen
// frames cost what the window backend's unseen ones do: the picture is not
// composed and no sound is played.
#include <benchmark/benchmark.h>

#include "loop/frame_loop.h"
#include "replay/replay.h"
#include "net/rules_check.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include "fresh_start.h"

namespace {

void BM_RulesCheck(benchmark::State& state) {
  freshStart(1);
  headlessDrawPixels(false);
  headless.recording = false;
  if (platformInit() != 0) return state.SkipWithError("the platform does not start");
  startFromSeeds(ReplayHeader{});
  ReplayTape tape;
  readReplayText(rulesTapeText, tape);
  for (auto _ : state) {
    if (rulesCheck() != tape.digest) return state.SkipWithError("the check is not the replay's digest");
  }
  state.counters["frames"] = tape.frames;
  platformShutdown();
}
BENCHMARK(BM_RulesCheck)->Unit(benchmark::kMillisecond);

}  // namespace
