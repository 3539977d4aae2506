// What a returning machine costs the host: the crowded round's confirmed
// frame, every machine's input since and three minutes of the match's runs
// squeezed for the wire. The counters give the bytes before and after and
// the pieces they go in; the returner's side (opening and checking it) is
// beside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/match.h"
#include "net/net_return.h"
#include "net/net_transfer.h"

#include "crowd.h"

namespace {

// The crowded round, machine 2 coming back, and the runs of three minutes
// of four players' input that changes every twelve frames or so.
std::unique_ptr<ResumeState> crowdedResume() {
  setUpCrowdedRound();
  auto r = std::make_unique<ResumeState>();
  ResumeFixed& f = r->fixed;
  for (int slot = 0; slot < NetSlots; ++slot) f.start.lobby.owners[slot] = (uint8_t)slot;
  f.machine = 2;
  f.delay = 2;
  f.frame = 60 * 180;
  f.backFrame = f.frame + 40;
  f.judged = f.frame / DigestEvery * DigestEvery;
  saveMatch(f.save.match);
  saveShow(f.save.show);
  uint32_t seed = 99;
  for (int m = 0; m < NetMachines; ++m) {
    f.machines[m].present = 1;
    f.machines[m].slots = (uint8_t)(1 << m);
    f.machines[m].known = f.frame + 2;
    for (MachineFrame& in : f.machines[m].inputs) in.pads[m] = (uint8_t)((seed = seed * 1664525u + 1013904223u) >> 27);
  }
  for (int done = 0; done < f.frame;) {
    ReplayRun run;
    run.frames = std::min(f.frame - done, 4 + (int)((seed = seed * 1664525u + 1013904223u) >> 28));
    for (int slot = 0; slot < NetSlots; ++slot) run.input.pads[slot] = (uint16_t)((seed >> (4 * slot)) & 0x3F);
    r->history.runs.push_back(run);
    done += run.frames;
  }
  r->history.frames = f.frame;
  return r;
}

size_t plainBytes(const ResumeState& r) { return sizeof(ResumeFixed) + r.history.runs.size() * sizeof(ReplayRun); }

void BM_TransferSqueeze(benchmark::State& state) {
  auto resume = crowdedResume();
  size_t squeezed = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> packed = packResume(*resume);
    squeezed = packed.size();
    benchmark::DoNotOptimize(packed.data());
  }
  state.counters["plain_bytes"] = (double)plainBytes(*resume);
  state.counters["squeezed_bytes"] = (double)squeezed;
  state.counters["pieces"] = (double)((squeezed + ResumePieceBytes - 1) / ResumePieceBytes);
  state.counters["runs"] = (double)resume->history.runs.size();
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)plainBytes(*resume));
}
BENCHMARK(BM_TransferSqueeze)->Unit(benchmark::kMillisecond);

void BM_TransferOpen(benchmark::State& state) {
  const std::vector<uint8_t> packed = packResume(*crowdedResume());
  auto out = std::make_unique<ResumeState>();
  for (auto _ : state) {
    const bool whole = unpackResume(packed.data(), packed.size(), *out);
    benchmark::DoNotOptimize(whole);
  }
  state.counters["squeezed_bytes"] = (double)packed.size();
}
BENCHMARK(BM_TransferOpen)->Unit(benchmark::kMillisecond);

}  // namespace
