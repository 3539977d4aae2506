// soak: plays each battle mode for a given number of update steps through
// the game's own frame loop on the headless platform, with computer
// fighters in every slot or with human slots driven by fuzzed input, and
// checks after every frame that the rules' invariants still hold. The first
// broken one is printed on one line and ends the run with exit code 1.
//
//   soak [--steps N] [--mode standard|full|event|all] [--seed S] [--input computer|random]
//        [--strength S1,S2,S3,S4] [--rewind]
//
// --strength gives each slot's computer easy, normal or hard (normal where
// left out): it is set in the match before every frame the soak drives, so
// a rewound run's detours play them too and restores bring them back.
//
// --rewind plays the run twice, the second time with detours that are
// undone by restoring a save (rewind.h), and compares every frame.
//
// Without fast-forward a play frame is one update step, so the computer
// run checks after every step; the fuzzed run also holds Space, and a
// fast-forwarded frame is checked after its eight steps.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game.h"
#include "core/match_state.h"
#include "core/names.h"
#include "driver.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "invariants.h"
#include "memory.h"
#include "platform/headless.h"
#include "rewind.h"
#include "soak_options.h"
#include "strength_list.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ModeTally {
  long long steps = 0;
  long long frames = 0;
  int matches = 0;
  int rounds = 0;
  int pauses = 0;
  long long fastFrames = 0;  // frames that ran more than one update step
  double seconds = 0;
  MemoryUse start, end;
  Clock::time_point began;
};

struct Soak {
  SoakOptions options;
  Driver driver;
  std::vector<ModeTally> tallies;
  size_t current = 0;
  LookBack lookBack;
  Rewind rewind;
  std::string failure;
  // The first filled slot and its update count before the frame ran: the
  // count's rise is the number of update steps the frame took.
  int countSlot = -1;
  int countBefore = 0;
  int lastScene = SceneTitle;
  int lastRound = 0;
  int lastPause = 0;
};

bool inBattle() { return scene == SceneStandard || scene == SceneFullPower || scene == SceneEvent; }

int firstFilledSlot() {
  for (int slot = 0; slot < 4; ++slot) {
    if (playerAt(slot) != nullptr) return slot;
  }
  return -1;
}

int stepsOfLastFrame(const Soak& s) {
  const Player* p = s.countSlot >= 0 ? playerAt(s.countSlot) : nullptr;
  if (p == nullptr || !inBattle()) return 1;
  const int rise = p->updateCount - s.countBefore;
  return rise > 1 ? rise : 1;
}

void startMode(Soak& s) {
  ModeTally& t = s.tallies[s.current];
  t.start = memoryUse();
  t.began = Clock::now();
  s.driver.mode = s.options.modes[s.current];
}

void endMode(Soak& s) {
  ModeTally& t = s.tallies[s.current];
  t.end = memoryUse();
  t.seconds = std::chrono::duration<double>(Clock::now() - t.began).count();
}

void countMatchesAndRounds(Soak& s) {
  ModeTally& t = s.tallies[s.current];
  if (s.lastScene == SceneMenu && inBattle()) ++t.matches;
  if (inBattle() && roundNumber > s.lastRound) t.rounds += roundNumber - s.lastRound;
  if (inBattle() && pauseState != 0 && s.lastPause == 0) ++t.pauses;
  s.lastScene = scene;
  s.lastRound = roundNumber;
  s.lastPause = pauseState;
}

// True when the run is over.
bool nextModeWhenDone(Soak& s) {
  if (s.tallies[s.current].steps < s.options.steps) return false;
  endMode(s);
  if (s.current + 1 == s.options.modes.size()) return true;
  ++s.current;
  startMode(s);
  return false;
}

void recordFailure(Soak& s, const std::string& what) {
  char where[200];
  std::snprintf(where, sizeof where,
                "soak: invariant broken: mode %s, input %s, seed %d, step %lld, scene %d, round "
                "%d, phase %d: ",
                modeName(s.options.modes[s.current]), inputName(s.options.input), s.options.seed,
                s.tallies[s.current].steps, scene, roundNumber, phase);
  s.failure = where + what;
}

// The checks of the state the last frame left; true when the run ends here.
bool lookAtFrame(Soak& s, int frame) {
  if (frame > 0) {
    const int steps = stepsOfLastFrame(s);
    ModeTally& t = s.tallies[s.current];
    t.steps += steps;
    t.frames += 1;
    t.fastFrames += steps > 1;
  }
  std::string broken = checkInvariants(s.lookBack);
  if (broken.empty() && s.options.rewind) broken = compareFrame(s.rewind);
  if (!broken.empty()) {
    recordFailure(s, broken);
    return true;
  }
  countMatchesAndRounds(s);
  return nextModeWhenDone(s);
}

void onFrame(Soak& s, int frame) {
  bool resumed = false;
  if (s.options.rewind && detourFrame(s.rewind, resumed)) return;
  if (!resumed) {
    if (lookAtFrame(s, frame)) {
      headless.closeWindow = true;
      return;
    }
    if (s.options.rewind && startDetour(s.rewind)) return;
    if (s.options.rewind) playFrameAs(s.rewind, s.rewind.frame);
  }
  for (int slot = 0; slot < 4; ++slot) playerSetup.strength[slot] = s.options.strength[slot];
  driveFrame(s.driver);
  s.countSlot = firstFilledSlot();
  s.countBefore = s.countSlot >= 0 ? playerAt(s.countSlot)->updateCount : 0;
}

void report(const Soak& s) {
  long long total = 0;
  std::printf("soak: input %s, seed %d, %lld steps per mode, strengths %s %s %s %s\n",
              inputName(s.options.input), s.options.seed, s.options.steps,
              strengthName(s.options.strength[0]), strengthName(s.options.strength[1]),
              strengthName(s.options.strength[2]), strengthName(s.options.strength[3]));
  for (size_t i = 0; i < s.tallies.size(); ++i) {
    const ModeTally& t = s.tallies[i];
    total += t.steps;
    std::printf(
        "%-8s steps %lld, frames %lld (fast-forward %lld), matches %d, rounds %d, pauses %d, "
        "%.1f s, %.0f steps/s, VmRSS %ld -> %ld kB, VmHWM %ld -> %ld kB\n",
        modeName(s.options.modes[i]), t.steps, t.frames, t.fastFrames, t.matches, t.rounds,
        t.pauses, t.seconds, t.seconds > 0 ? (double)t.steps / t.seconds : 0.0, t.start.rssKb,
        t.end.rssKb, t.start.hwmKb, t.end.hwmKb);
  }
  if (s.options.rewind) {
    std::printf("soak: %lld rewinds, every frame as in the straight run\n", s.rewind.rewinds);
  }
  std::printf("soak: no invariant broken in %lld steps\n", total);
}

// One run through the game's frame loop; false when it broke something.
bool playRun(Soak& s) {
  s.tallies.assign(s.options.modes.size(), ModeTally{});
  s.current = 0;
  s.lookBack = LookBack{};
  s.lastScene = SceneTitle;
  s.lastRound = 0;
  s.lastPause = 0;
  s.driver = makeDriver(s.options.input, s.options.modes[0], s.options.seed);
  headlessReset((uint32_t)s.options.seed);
  headless.recording = false;  // nothing reads the call log; it would only grow
  headlessDrawPixels(false);   // every draw is still made, none composited
  headless.script = [&s](int frame) { onFrame(s, frame); };
  GameOptions game;
  game.run.seeded = true;
  game.run.seed = s.options.seed;
  startMode(s);
  const int code = runGame(game);
  if (!s.failure.empty()) {
    std::printf("%s\n", s.failure.c_str());
    return false;
  }
  return code == 0;
}

}  // namespace

int main(int argc, char** argv) {
  static Soak s;
  if (!parseSoakOptions(argc, argv, s.options)) return 2;
  // A rewound run starts from the same remembered choices as the straight one.
  const SetupChoices remembered = rememberedSetup;
  if (!playRun(s)) return 1;
  if (s.options.rewind) {
    rememberedSetup = remembered;
    startRewoundRun(s.rewind, s.options.seed);
    if (!playRun(s)) return 1;
  }
  report(s);
  return 0;
}
