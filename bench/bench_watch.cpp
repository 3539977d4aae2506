// What spectators cost the host: a match of two machines over a link of
// 30 ms, 10 ms of jitter and 2% loss, watched by range(0) spectators from
// its start. The game bytes and packets the host sends each spectator a
// second while they follow, and the same with the headers under them (ENet's
// four-byte header and six-byte command, UDP's eight and IPv4's twenty, as
// if every packet went in a datagram of its own); the goal is at most 1 kB
// a second of game bytes. Then one more spectator comes at the end and
// catches up (the eighth, with range(0) 7): the bytes it is sent for the
// whole match so far.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "net/net_session.h"
#include "net/net_watch.h"
#include "net/net_watch_client.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include "fresh_start.h"
#include "net_machines.h"

namespace {

constexpr int FollowTicks = 60 * 30;  // half a minute at 60 a second
constexpr int HeaderBytes = 4 + 6 + 8 + 20;

struct BenchSpectator {
  Transport net;
  std::unique_ptr<WatchPool> pool{newWatchPool()};
  Watcher w;
};

struct Watched {
  BenchNetwork players;
  std::unique_ptr<WatchPool> hostPool{newWatchPool()};
  WatchHost host;
  Transport wrapped;
  std::vector<std::unique_ptr<BenchSpectator>> spectators;
};

BenchSpectator& addSpectator(Watched& m, const LinkModel& link) {
  auto s = std::make_unique<BenchSpectator>();
  const int index = 2 + (int)m.spectators.size();
  s->net = memoryTransport(m.players.net, index);
  setLinks(m.players.net, 0, index, link);
  const Transport& host = m.players.machines[0]->net;
  startWatcher(s->w, &s->net, s->pool.get(), "10.0.0.1", host.boundPort(host.self), thisGame(1), "",
               m.players.net.nowMs);
  m.spectators.push_back(std::move(s));
  return *m.spectators.back();
}

void tick(Watched& m) {
  tickMachines(m.players);
  takeConfirmedFrames(m.host, m.players.machines[0]->session);
  serveWatchers(m.host, m.players.net.nowMs);
  for (auto& s : m.spectators) pollWatcher(s->w, m.players.net.nowMs);
}

// Two machines joined and their match begun, the host hearing spectators aside.
bool startWatched(Watched& m, const LinkModel& link) {
  if (!connectMachines(m.players, 2, link)) return false;
  openWatchHost(m.host, m.players.machines[0]->net, thisGame(1), m.hostPool.get());
  m.wrapped = watchingTransport(m.host);
  startMachines(m.players, 2, MaxPredictionWindow);
  m.players.machines[0]->session.net = &m.wrapped;
  MatchStartPacket start;
  start.session = m.players.machines[0]->session.session;
  beginWatchedMatch(m.host, start);
  return true;
}

void BM_WatchTraffic(benchmark::State& state) {
  const int count = (int)state.range(0);
  freshStart(1);
  headlessDrawPixels(false);
  headless.recording = false;
  if (platformInit() != 0) return state.SkipWithError("the platform does not start");
  const LinkModel link{.delayMs = 30, .jitterMs = 10, .lossPercent = 2};
  double followBytes = 0, followPackets = 0, seconds = 0, catchUpBytes = 0, catchUpFrames = 0;
  for (auto _ : state) {
    auto m = std::make_unique<Watched>();
    if (!startWatched(*m, link)) return state.SkipWithError("a machine did not connect");
    for (int i = 0; i < count; ++i) addSpectator(*m, link);
    for (int t = 0; t < 120; ++t) tick(*m);  // joined and following
    const int64_t bytes0 = m->host.bytesSent, packets0 = m->host.packetsSent;
    const int64_t ms0 = m->players.net.nowMs;
    for (int t = 0; t < FollowTicks; ++t) tick(*m);
    followBytes = (double)(m->host.bytesSent - bytes0) / count;
    followPackets = (double)(m->host.packetsSent - packets0) / count;
    seconds = (double)(m->players.net.nowMs - ms0) / 1000.0;
    BenchSpectator& late = addSpectator(*m, link);
    for (int t = 0; t < 600 && late.pool->frames + 2 * WatchBatchFrames < m->hostPool->frames; ++t) tick(*m);
    catchUpBytes = (double)m->host.places[count].bytesSent;  // seated after the others
    catchUpFrames = late.pool->frames;
  }
  state.counters["game_B/s"] = followBytes / seconds;
  state.counters["with_headers_B/s"] = (followBytes + followPackets * HeaderBytes) / seconds;
  state.counters["pkt/s"] = followPackets / seconds;
  state.counters["catch_up_B"] = catchUpBytes;
  state.counters["catch_up_frames"] = catchUpFrames;
  if (followBytes / seconds > 1000.0) state.SkipWithError("a spectator costs over 1 kB/s");
  beginPlayedFrame(-1, false);
  replaceInput(nullptr);
  platformShutdown();
}
BENCHMARK(BM_WatchTraffic)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1);

// A spectator that comes range(0) minutes into the match (or at its end,
// should it end sooner): the bytes the host sends it until it has caught
// up, and how long that takes on the network's clock.
void BM_WatchCatchUp(benchmark::State& state) {
  freshStart(1);
  headlessDrawPixels(false);
  headless.recording = false;
  if (platformInit() != 0) return state.SkipWithError("the platform does not start");
  const LinkModel link{.delayMs = 30, .jitterMs = 10, .lossPercent = 2};
  double bytes = 0, frames = 0, ms = 0, packets = 0;
  for (auto _ : state) {
    auto m = std::make_unique<Watched>();
    if (!startWatched(*m, link)) return state.SkipWithError("a machine did not connect");
    for (int t = 0; t < 3600 * (int)state.range(0) && !m->players.machines[0]->session.ended; ++t) tick(*m);
    const int64_t from = m->players.net.nowMs;
    BenchSpectator& late = addSpectator(*m, link);
    for (int t = 0; t < 6000 && late.pool->frames + 2 * WatchBatchFrames < m->hostPool->frames; ++t) tick(*m);
    bytes = (double)m->host.places[0].bytesSent;
    packets = m->host.places[0].packetsSent;
    frames = late.pool->frames;
    ms = (double)(m->players.net.nowMs - from);
  }
  state.counters["catch_up_B"] = bytes;
  state.counters["catch_up_pkt"] = packets;
  state.counters["frames"] = frames;
  state.counters["raw_B"] = frames * (double)sizeof(WatchFrame);
  state.counters["network_ms"] = ms;
  beginPlayedFrame(-1, false);
  replaceInput(nullptr);
  platformShutdown();
}
BENCHMARK(BM_WatchCatchUp)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
