// Whole matches as arena_sim plays them: four computer fighters, entered
// through the menu, every round fast-forwarded, nothing composed and no call
// recorded. Each iteration is a three-round match of its own seed (1 to 6,
// then again); "steps" is the rate of play steps per CPU second.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/game.h"
#include "core/match_state.h"
#include "core/names.h"
#include "fighters/player.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "sim_menu.h"
#include "fresh_start.h"

namespace {

constexpr int RoundsPerMatch = 3;
constexpr int Seeds = 6;

struct MatchCount {
  int rounds = 0;
  long long steps = 0;
  int lastPhase = -1;
};

// At the frame a round's result shows: its play steps, as the fighters count them.
void countRound(MatchCount& c) {
  const bool result = phase == PhaseWinner || phase == PhaseNoWinner;
  if (inBattle() && result && c.lastPhase == PhaseJudge) {
    for (int slot = 0; slot < 4; ++slot) {
      if (const Player* p = playerAt(slot)) {
        c.steps += p->updateCount;
        break;
      }
    }
    if (++c.rounds >= RoundsPerMatch) headless.closeWindow = true;
  }
  c.lastPhase = phase;
}

long long playMatch(SimMode mode, int seed) {
  freshStart((uint32_t)seed);
  headless.recording = false;
  headlessDrawPixels(false);
  SimOptions o;
  o.mode = mode;
  const std::vector<Press> presses = menuPresses(o);
  MatchCount count;
  headless.script = [&](int frame) {
    holdSimKeys(presses, frame);
    countRound(count);
  };
  GameOptions game;
  game.run.seeded = true;
  game.run.seed = seed;
  const int code = runGame(game);
  headless.script = nullptr;
  return code == 0 && count.rounds == RoundsPerMatch ? count.steps : -1;
}

void BM_WholeMatches(benchmark::State& state) {
  const SimMode mode = static_cast<SimMode>(state.range(0));
  long long steps = 0;
  int seed = 0;
  for (auto _ : state) {
    const long long played = playMatch(mode, seed % Seeds + 1);
    if (played < 0) return state.SkipWithError("the match did not play its rounds");
    steps += played;
    ++seed;
  }
  state.counters["steps"] = benchmark::Counter((double)steps, benchmark::Counter::kIsRate);
  // The same matches every run, whatever ran before: the steps they took.
  state.counters["steps_played"] = (double)steps;
}
// 0 standard, 1 full power, 2 event battle.
BENCHMARK(BM_WholeMatches)->DenseRange(0, 2)->Iterations(Seeds)->Unit(benchmark::kMillisecond);

}  // namespace
