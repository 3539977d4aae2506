// A clean arena for computer-fighter tests: fresh platform, the standard
// battle, an all-floor stage with nothing hidden and no danger, no
// fighters, effects, items or bombs, and a distinct handle for the sounds
// the computer's bomb handling plays.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "computer/computer_parts.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/headless.h"
#include "arena/empty_arena.h"
#include "platform/platform.h"


class ComputerFixture : public ::testing::Test {
 public:
  void SetUp() override { resetArena(); }
  void TearDown() override { leaveArena(); }

  // Also called between the rows of a table of cases.
  static void resetArena() {
    emptyArena(2024);
    playerSetup = {{-1, -1, -1, -1}, {}};
    sounds.throw_ = SoundThrow;
    sounds.kick = SoundKick;
    sounds.bombset = SoundBombset;
    headless.log.clear();
  }

  static constexpr int SoundThrow = 301, SoundKick = 302, SoundBombset = 303;

  static void setDanger(int column, int row, int value) {
    stage.danger[row * StageColumns + column] = value;
  }
  static int danger(int column, int row) { return stage.danger[row * StageColumns + column]; }

  // A computer fighter standing squarely on cell (column, row) with the
  // standard round's values. The cycle is set off the idle look (15).
  static Player& computer(int slot, int column, int row, int facing, int state) {
    Player& p = *createFighter(100 + slot, slot);
    resetFighterStandard(p);
    playerSetup.source[slot] = SourceComputer;
    p.x = CellSize * column;
    p.y = CellSize * row;
    p.facing = facing;
    p.aiState = state;
    p.cycle = 1;
    return p;
  }
  // Any other fighter is an enemy, whoever drives it.
  static Player& enemy(int slot, int column, int row) {
    Player& p = *createFighter(100 + slot, slot);
    resetFighterStandard(p);
    p.x = CellSize * column;
    p.y = CellSize * row;
    return p;
  }

  // Lays a bomb on cell (column, row) and returns its slot (-1 if refused).
  static int lay(int column, int row, int kind, int range, int owner = NO_OWNER) {
    layBomb(CellSize * column, CellSize * row, kind, range, owner, 1, 180);
    return bombAt(CellSize * column, CellSize * row);
  }
  static Bomb& bomb(int slot) { return bombPool.pool.slots[slot]; }
  static int bombCount() { return usedSlots(bombPool.pool); }

  static void placeItem(int column, int row, int kind) {
    spawnItem(CellSize * column, CellSize * row, kind, false);
  }

  static std::vector<int> soundsPlayed() {
    std::vector<int> out;
    for (const Recorded& r : headlessCalls(Call::PlaySound)) out.push_back(r.a[0]);
    return out;
  }

  // Seeds the match generator with the first seed whose draws make `wanted`
  // true, so that a test can pick the branch a random draw decides. `wanted`
  // draws from the freshly seeded generator; the generator is seeded again
  // afterwards, so the code under test sees the same draws.
  // Seeds from `from` upward are tried.
  template <typename Wanted>
  static int seedWhere(Wanted wanted, int from = 1) {
    for (int seed = from; seed < from + 100000; ++seed) {
      seedMatchRandom(seed);
      if (wanted()) {
        seedMatchRandom(seed);
        return seed;
      }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
    return 0;
  }

  // The draw that follows the draws `ns` (the n of each matchRandom call)
  // from `seed`: compared with the generator's next draw, it tells whether
  // the code under test drew exactly those.
  static int drawAfter(int seed, const std::vector<int>& ns) {
    seedMatchRandom(seed);
    for (int n : ns) matchRandom(n);
    return matchRandom(1 << 30);
  }

  // The neighbour of cell (column, row) on the side of `facing`.
  static Cell sideOf(int column, int row, int facing) {
    constexpr Cell Step[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    return {column + Step[facing].column, row + Step[facing].row};
  }

  // The walking state a turn picks from `candidates` (facings in the order
  // right, left, up, down) with its draw, or `unchanged` with none.
  static int pickFrom(const std::vector<int>& candidates, int unchanged) {
    if (candidates.empty()) return unchanged;
    return walkStateOf(candidates[matchRandom((int)candidates.size() - 1)]);
  }
};
