// A clean arena for bomb tests: fresh platform, the standard battle, an
// all-floor stage with nothing hidden, no fighters, effects, items or bombs,
// and a distinct handle for every sound a bomb plays.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/headless.h"
#include "arena/empty_arena.h"
#include "platform/platform.h"

class BombFixture : public ::testing::Test {
 public:
  void SetUp() override { resetArena(); }

  // Also called between the rows of a table of cases.
  static void resetArena() {
    emptyArena(4321);
    sounds.bomb = SoundBomb;
    sounds.bombset = SoundBombset;
    sounds.bazooka_launch = SoundLaunch;
    sounds.bazooka_hit = SoundHit;
    sounds.sniper = SoundSniper;
    headless.log.clear();
  }

  void TearDown() override { leaveArena(); }

  static constexpr int SoundBomb = 201, SoundBombset = 202, SoundLaunch = 203, SoundHit = 204,
                       SoundSniper = 205;

  static void hide(int column, int row, int item) {
    stage.hiddenItem[row * StageColumns + column] = item;
  }

  // Lays a bomb on cell (column, row) and returns its slot (-1 if refused).
  static int lay(int column, int row, int kind, int range, int owner = NO_OWNER,
                 int damage = 300, int fuse = 180) {
    layBomb(32 * column, 32 * row, kind, range, owner, damage, fuse);
    return bombAt(32 * column, 32 * row);
  }
  static Bomb& bomb(int slot) { return bombPool.pool.slots[slot]; }
  static bool live(int slot) {
    return slotInUse(bombPool.pool, slot) && bombPool.pool.slots[slot].kind != BombKind::Spent;
  }
  // Runs updateBombs until `slot` is freed; the number of passes, 0 if it
  // was still there after `limit`.
  static int passesUntilFreed(int slot, int limit = 400) {
    for (int pass = 1; pass <= limit; ++pass) {
      updateBombs();
      if (!slotInUse(bombPool.pool, slot)) return pass;
    }
    return 0;
  }

  // A standing fighter on cell (column, row) with the standard round's values.
  static Player& fighter(int slot, int column, int row) {
    Player& p = *createFighter(100 + slot, slot);
    resetFighterStandard(p);
    p.x = 32 * column;
    p.y = 32 * row;
    return p;
  }

  // An item lying on cell (column, row) that has lain for `age` steps.
  static void placeItem(int column, int row, int kind, int age) {
    spawnItem(32 * column, 32 * row, kind, false);
    forEachUsed(itemField.pool, [&](int, Item& item) {
      if (item.x == 32 * column && item.y == 32 * row && item.kind == kind) item.age = age;
    });
  }
  static int itemOn(int column, int row) { return itemKindAt(32 * column, 32 * row); }

  static int effectsAt(int kind, int x, int y) {
    int count = 0;
    forEachUsed(effects.pool, [&](int, Effect& e) {
      if (e.kind == kind && e.x == x && e.y == y) ++count;
    });
    return count;
  }
  static bool flameOn(int column, int row) {
    return effectsAt(EffectBlastFlame, 32 * column, 32 * row) > 0;
  }

  static std::vector<int> soundsPlayed() {
    std::vector<int> out;
    for (const Recorded& r : headlessCalls(Call::PlaySound)) out.push_back(r.a[0]);
    return out;
  }
};
