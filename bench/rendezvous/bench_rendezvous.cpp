// The rendezvous under load, over HTTPS on loopback: rooms created and
// joined a second, the time of a join (50th and 99th percentile), and the
// memory a room costs; with one process keeping rooms in memory and with two
// sharing them through Redis (each room made through one, joined through
// the other). Run: build-bench/rendezvous_bench
#include <benchmark/benchmark.h>
#include <hiredis/hiredis.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>

#include "https_client.h"
#include "server_process.h"

namespace rdv::testkit {
namespace {

using Clock = std::chrono::steady_clock;

// One service a mode for the whole run, with limits out of the way.
struct Bench {
  explicit Bench(bool shared) {
    std::vector<std::string> extra = {"--rate", "100000000", "--max-rooms", "10000000"};
    if (shared) {
      redis = std::make_unique<Redis>();
      extra.insert(extra.end(), {"--redis", redis->address()});
    }
    first = std::make_unique<Rendezvous>(extra);
    second = shared ? std::make_unique<Rendezvous>(extra) : nullptr;
  }
  int join_port() const { return (second ? second : first)->port; }
  std::unique_ptr<Redis> redis;
  std::unique_ptr<Rendezvous> first, second;
};

Bench& bench(bool shared) {
  static Bench memory(false);
  static Bench redis(true);
  return shared ? redis : memory;
}

// One room made and one guest let in; the time of the join.
double create_and_join(Caller& host, Caller& guest) {
  Answer made = host.post("/rooms", "{\"name\":\"Ann\"}");
  std::string code = text_field(made.body, "code");
  auto start = Clock::now();
  Answer joined = guest.post("/rooms/" + code + "/join", "{\"name\":\"Bo\"}");
  double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  if (made.status != 201 || joined.status != 200) return -1;
  return us;
}

void RoomsCreatedAndJoined(benchmark::State& state) {
  Bench& b = bench(state.range(0) != 0);
  Caller host(b.first->port), guest(b.join_port());
  std::vector<double> joins;
  for (auto _ : state) {
    double us = create_and_join(host, guest);
    if (us < 0) return state.SkipWithError("a room or a join was refused");
    joins.push_back(us);
  }
  if (joins.empty()) return;
  std::sort(joins.begin(), joins.end());
  state.SetItemsProcessed(state.iterations());
  auto avg = benchmark::Counter::kAvgThreads;
  state.counters["join_p50_us"] = benchmark::Counter(joins[joins.size() / 2], avg);
  state.counters["join_p99_us"] = benchmark::Counter(joins[joins.size() * 99 / 100], avg);
}
BENCHMARK(RoomsCreatedAndJoined)->ArgName("redis")->Arg(0)->Arg(1)->Threads(1)->Threads(8)
    ->UseRealTime()->MinTime(2.0);

long resident_kb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (f >> word)
    if (word == "VmRSS:") {
      long kb = 0;
      f >> kb;
      return kb;
    }
  return -1;
}

long long redis_used_bytes(int port) {
  timeval t{1, 0};
  redisContext* c = redisConnectWithTimeout("127.0.0.1", port, t);
  auto* r = static_cast<redisReply*>(redisCommand(c, "INFO memory"));
  std::string info = r && r->str ? r->str : "";
  if (r) freeReplyObject(r);
  redisFree(c);
  size_t at = info.find("used_memory:");
  return at == std::string::npos ? -1 : std::stoll(info.substr(at + 12));
}

// What 20,000 rooms, each with its host, one guest and the host's notice of
// it, cost the process (or Redis) that keeps them.
void MemoryPerRoom(benchmark::State& state) {
  constexpr int kRooms = 20000;
  bool shared = state.range(0) != 0;
  for (auto _ : state) {
    Bench b(shared);
    Caller host(b.first->port), guest(b.join_port());
    auto used = [&] { return shared ? redis_used_bytes(b.redis->port)
                                    : 1024LL * resident_kb(b.first->process.pid()); };
    for (int i = 0; i < 200; ++i) create_and_join(host, guest);  // the pools and caches warm
    long long before = used();
    for (int i = 0; i < kRooms; ++i) create_and_join(host, guest);
    state.counters["bytes_per_room"] = double(used() - before) / kRooms;
  }
}
BENCHMARK(MemoryPerRoom)->ArgName("redis")->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace rdv::testkit

BENCHMARK_MAIN();
