// Cost of networked play on a crowded battle, to be read side by side:
// saving and restoring the whole frame, a frame played again unseen beside
// one played and composed, and the deepest rollback (the frame restored and
// eight frames played again, each saved) as a share of the 16.7 ms a frame
// may take; the goal for that is under a millisecond. Then the traffic of a
// match of two and of four machines over a link of 30 ms, 10 ms of jitter
// and 2% loss: the bytes each side sends per second per link.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "net/net_session.h"
#include "net/rollback.h"
#include "core/match_walk.h"
#include "fighters/player.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scenes/battle.h"

#include "crowd.h"
#include "fresh_start.h"
#include "net_machines.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int Depth = MaxPredictionWindow;

// The crowded round with frames 0 to Depth played and shown once, each
// saved after it as the session saves it: the ring holds frames 0 to Depth
// and the sound ledger knows what each frame heard.
struct CrowdedRing {
  std::unique_ptr<RollbackRing> ring = std::make_unique<RollbackRing>();
  InputFrame input{};            // the computer plays every slot
  uint64_t first = 0, last = 0;  // the match at frames 0 and Depth as first played

  CrowdedRing() {
    setUpCrowdedRound();
    skipState = 1;  // one step a frame, no skip text
    clearRing(*ring);
    saveFrame(*ring, 0);
    for (int f = 0; f < Depth; ++f) {
      playFrame(input, f, false);
      saveFrame(*ring, f + 1);
    }
    first = fullDigest(frameSave(*ring, 0)->match);
    last = fullDigest(frameSave(*ring, Depth)->match);
    restoreFrame(*ring, 0);
  }
  ~CrowdedRing() {
    beginPlayedFrame(-1, false);
    replaceInput(nullptr);
    deleteAllFighters();
  }
};

void BM_SaveAndRestoreFrame(benchmark::State& state) {
  CrowdedRing c;
  for (auto _ : state) {
    saveFrame(*c.ring, 1);
    benchmark::ClobberMemory();
    restoreFrame(*c.ring, 1);
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = (double)sizeof(FrameSave);
}
BENCHMARK(BM_SaveAndRestoreFrame)->Unit(benchmark::kMicrosecond);

// One of the frames 0 to Depth - 1, in turn, played again unseen (arg 1) or
// played and composed (arg 0); the crowd is set back to frame 0 after the
// last, untimed, so that both see the frames the rollback below plays.
void BM_OneFramePlayed(benchmark::State& state) {
  const bool again = state.range(0) != 0;
  CrowdedRing c;
  int f = 0;
  for (auto _ : state) {
    playFrame(c.input, f, again);
    if (++f == Depth) {
      state.PauseTiming();
      restoreFrame(*c.ring, 0);
      f = 0;
      state.ResumeTiming();
    }
  }
  state.SetLabel(again ? "again" : "shown");
}
BENCHMARK(BM_OneFramePlayed)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The deepest rollback: back to frame 0 and on to the present, unseen.
void BM_RollbackOfEightFrames(benchmark::State& state) {
  CrowdedRing c;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    restoreFrame(*c.ring, 0);
    for (int f = 0; f < Depth; ++f) {
      playFrame(c.input, f, true);
      saveFrame(*c.ring, f + 1);
    }
  }
  // The clock's own reading: a counter of the library's made from the time
  // would print as a rate.
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (c.last == c.first || fullDigest(frameSave(*c.ring, Depth)->match) != c.last) {
    state.SkipWithError("the frames played again are not the frames first played");
  }
  state.counters["frames"] = Depth;
  state.counters["percent_of_frame"] = 100.0 * took.count() / (double)state.iterations() / FrameSeconds;
}
BENCHMARK(BM_RollbackOfEightFrames)->Unit(benchmark::kMicrosecond);

constexpr int TrafficTicks = 600;  // ten seconds at 60 a second

// A whole match of range(0) machines over TrafficTicks display ticks; the
// time is the CPU all machines took together.
void BM_NetTraffic(benchmark::State& state) {
  const int count = (int)state.range(0);
  freshStart(1);
  headlessDrawPixels(false);
  headless.recording = false;
  if (platformInit() != 0) return state.SkipWithError("the platform does not start");
  auto w = std::make_unique<BenchNetwork>();
  const LinkModel link{.delayMs = 30, .jitterMs = 10, .lossPercent = 2};
  for (auto _ : state) {
    if (!connectMachines(*w, count, link)) return state.SkipWithError("a machine did not connect");
    startMachines(*w, 2, MaxPredictionWindow);
    for (int t = 0; t < TrafficTicks; ++t) tickMachines(*w);
  }
  const double seconds = matchSeconds(*w);
  const NetCounters& host = w->machines[0]->session.counters;
  double clientBytes = 0, clientPackets = 0;
  for (int i = 1; i < count; ++i) {
    clientBytes += w->machines[(size_t)i]->session.counters.bytesSent;
    clientPackets += w->machines[(size_t)i]->session.counters.packetsSent;
  }
  const int links = count - 1;
  state.counters["host_B/s/link"] = host.bytesSent / seconds / links;
  state.counters["client_B/s"] = clientBytes / seconds / links;
  state.counters["host_pkt/s/link"] = host.packetsSent / seconds / links;
  state.counters["client_pkt/s"] = clientPackets / seconds / links;
  state.counters["played"] = host.framesPlayed;
  state.counters["replayed"] = host.framesReplayed;
  state.counters["stalls"] = host.stalls;
  if (host.framesPlayed < TrafficTicks * 9 / 10) state.SkipWithError("the match stalled");
  beginPlayedFrame(-1, false);
  replaceInput(nullptr);
  platformShutdown();
}
BENCHMARK(BM_NetTraffic)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
