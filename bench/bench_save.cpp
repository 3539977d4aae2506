// Cost of saving and restoring a whole match, and of its full digest: a
// networked match saves every frame and may restore and play frames again.
// The counters give the bytes copied.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/match.h"
#include "core/match_walk.h"
#include "platform/headless.h"

#include "fresh_start.h"

namespace {

void BM_SaveMatch(benchmark::State& state) {
  freshStart(1);
  resetMatch();
  auto save = std::make_unique<MatchSave>();
  for (auto _ : state) {
    saveMatch(*save);
    benchmark::DoNotOptimize(save.get());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = (double)sizeof(MatchSave);
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sizeof(MatchSave));
}
BENCHMARK(BM_SaveMatch);

void BM_RestoreMatch(benchmark::State& state) {
  freshStart(1);
  resetMatch();
  auto save = std::make_unique<MatchSave>();
  saveMatch(*save);
  for (auto _ : state) {
    restoreMatch(*save);
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = (double)sizeof(MatchSave);
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sizeof(MatchSave));
}
BENCHMARK(BM_RestoreMatch);

// The show record beside it: effects, music, shake.
void BM_SaveAndRestoreShow(benchmark::State& state) {
  freshStart(1);
  resetShow();
  auto save = std::make_unique<ShowSave>();
  for (auto _ : state) {
    saveShow(*save);
    benchmark::ClobberMemory();
    restoreShow(*save);
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = (double)sizeof(ShowSave);
}
BENCHMARK(BM_SaveAndRestoreShow);

// Every byte of a saved match folded: a desync check of one frame.
void BM_FullMatchDigest(benchmark::State& state) {
  freshStart(1);
  resetMatch();
  auto save = std::make_unique<MatchSave>();
  saveMatch(*save);
  for (auto _ : state) benchmark::DoNotOptimize(fullDigest(*save));
  state.counters["bytes"] = (double)sizeof(MatchSave);
}
BENCHMARK(BM_FullMatchDigest);

}  // namespace
