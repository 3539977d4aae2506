// arena_sim: plays matches of computer fighters without a window, as fast as
// the machine goes, through the game's own frame loop on the headless
// platform, and reports who won each round and how long it took, and each
// fighter's wins and deaths by their cause (the match's tally: its own bomb,
// another fighter's hit, or a bomb of nobody's).
//
//   arena_sim --mode standard|full|event --rounds N --seed S [--fighters K] [--csv]
//             [--strength S1,S2,S3,S4] [--first-to N [--matches M]]
//
// --strength gives each slot's computer easy, normal or hard (normal where
// left out); --first-to plays M whole matches, each to N round wins, and
// names each match's winner.
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/game.h"
#include "core/match_state.h"
#include "core/names.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "sim_menu.h"
#include "sim_options.h"
#include "strength_list.h"

namespace {

struct RoundResult {
  int winner;  // slot, or -1 for a draw
  int steps;   // update steps of play
  int stillFighters;  // fighters that never left their start corner
};

struct MatchResult {
  int winner;
  int rounds;
  int wins[4];
};

// Deaths by cause, per slot: own blast, another fighter's, the stage's.
enum DeathCause { OwnBlast, OtherFighter, StageEvent, DeathCauses };

struct Watch {
  std::vector<RoundResult> rounds;
  std::vector<MatchResult> matches;
  int matchWins[4] = {};
  int matchRounds = 0;
  int lastPhase = -1;
  int startX[4] = {}, startY[4] = {};
  int winsBefore[4] = {};
  bool moved[4] = {};
};

// A match ends with the round that gives a fighter its firstTo-th win.
void countMatch(Watch& w, const SimOptions& o, const RoundResult& r) {
  w.matchRounds += 1;
  if (r.winner < 0 || ++w.matchWins[r.winner] < o.firstTo) return;
  MatchResult m{r.winner, w.matchRounds, {}};
  for (int slot = 0; slot < 4; ++slot) m.wins[slot] = w.matchWins[slot];
  w.matches.push_back(m);
  for (int& wins : w.matchWins) wins = 0;
  w.matchRounds = 0;
  if ((int)w.matches.size() >= o.matches) headless.closeWindow = true;
}

// Called at the top of every frame, before the frame reads anything.
void watchFrame(Watch& w, const SimOptions& o) {
  // Before any step of the frame, so that every step of a match plays the
  // strengths asked for, whatever the match's start set.
  for (int slot = 0; slot < 4; ++slot) playerSetup.strength[slot] = o.strength[slot];
  if (!inBattle()) return;
  if (phase == PhasePlay && w.lastPhase != PhasePlay) {
    for (int slot = 0; slot < 4; ++slot) {
      const Player* p = playerAt(slot);
      w.startX[slot] = p ? p->x : 0;
      w.startY[slot] = p ? p->y : 0;
      w.winsBefore[slot] = p ? p->wins : 0;
      w.moved[slot] = false;
    }
  }
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = playerAt(slot);
    if (p && (p->x != w.startX[slot] || p->y != w.startY[slot])) w.moved[slot] = true;
  }
  const bool result = phase == PhaseWinner || phase == PhaseNoWinner;
  if (result && w.lastPhase == PhaseJudge) {
    RoundResult r{-1, 0, 0};
    for (int slot = 0; slot < 4; ++slot) {
      const Player* p = playerAt(slot);
      if (!p) continue;
      if (r.steps == 0) r.steps = p->updateCount;  // fighters update once per play step
      if (p->wins > w.winsBefore[slot]) r.winner = slot;  // the judge credits the winner
      if (!w.moved[slot]) ++r.stillFighters;
    }
    w.rounds.push_back(r);
    if (o.firstTo > 0) {
      countMatch(w, o, r);
    } else if ((int)w.rounds.size() >= o.rounds) {
      headless.closeWindow = true;
    }
  }
  w.lastPhase = phase;
}

void reportMatches(const Watch& w, const SimOptions& o) {
  if (o.firstTo <= 0) return;
  int won[4] = {};
  for (size_t i = 0; i < w.matches.size(); ++i) {
    const MatchResult& m = w.matches[i];
    won[m.winner] += 1;
    std::printf("match %zu: player %d wins, rounds won %d %d %d %d, %d rounds\n", i + 1,
                m.winner + 1, m.wins[0], m.wins[1], m.wins[2], m.wins[3], m.rounds);
  }
  std::printf("matches %zu to %d wins, won %d %d %d %d\n", w.matches.size(), o.firstTo, won[0],
              won[1], won[2], won[3]);
}

void report(const Watch& w, const SimOptions& o, double seconds) {
  if (o.csv) std::printf("round,winner,steps,still_fighters\n");
  long long steps = 0;
  int wins[4] = {}, draws = 0, still = 0;
  for (size_t i = 0; i < w.rounds.size(); ++i) {
    const RoundResult& r = w.rounds[i];
    steps += r.steps;
    still += r.stillFighters;
    if (r.winner >= 0) ++wins[r.winner]; else ++draws;
    if (o.csv) {
      std::printf("%zu,%d,%d,%d\n", i + 1, r.winner + 1, r.steps, r.stillFighters);
    } else if (r.winner >= 0) {
      std::printf("round %zu: player %d wins after %d steps\n", i + 1, r.winner + 1, r.steps);
    } else {
      std::printf("round %zu: draw after %d steps\n", i + 1, r.steps);
    }
  }
  const int n = (int)w.rounds.size();
  std::printf("fighters that never left their corner in a round: %d\n", still);
  std::printf("rounds %d, wins %d %d %d %d, draws %d, mean steps %.1f, steps/s %.0f\n", n,
              wins[0], wins[1], wins[2], wins[3], draws, n ? (double)steps / n : 0.0,
              seconds > 0 ? (double)steps / seconds : 0.0);
  for (int slot = 0; slot < o.fighters; ++slot) {
    const int d[DeathCauses] = {tally.ownBombDeaths[slot], tally.fallsToOthers[slot],
                                tally.fallsToStage[slot]};
    const int total = d[OwnBlast] + d[OtherFighter] + d[StageEvent];
    std::printf("player %d (%s): wins %d, deaths %d: own blast %d, another fighter %d, stage %d\n",
                slot + 1, strengthName(o.strength[slot]), wins[slot], total, d[OwnBlast],
                d[OtherFighter], d[StageEvent]);
  }
  reportMatches(w, o);
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions o;
  if (!parseSimOptions(argc, argv, o)) return 2;
  headlessReset((uint32_t)o.seed);
  headless.recording = false;  // nothing reads the call log; it would only grow
  headlessDrawPixels(false);   // nor the pixels: every draw is still made, none composited
  const std::vector<Press> presses = menuPresses(o);
  Watch w;
  headless.script = [&](int frame) {
    holdSimKeys(presses, frame);
    watchFrame(w, o);
  };
  GameOptions game;
  game.run.seeded = true;
  game.run.seed = o.seed;
  const auto start = std::chrono::steady_clock::now();
  const int code = runGame(game);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (code != 0) return 1;
  report(w, o, seconds);
  return 0;
}
