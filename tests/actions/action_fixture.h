// A clean arena for the fighters' actions: the bomb arena (all floor,
// nothing hidden, empty pools, the standard battle), no control sources,
// and distinct handles for the sounds the actions play.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "actions/actions.h"
#include "bombs/bomb_fixture.h"
#include "fighters/controls.h"

class ActionFixture : public BombFixture {
 public:
  void SetUp() override { resetActionArena(); }

  // Also called between the rows of a table of cases.
  static void resetActionArena() {
    resetArena();
    playerSetup = {{-1, -1, -1, -1}, {}};
    sounds.throw_ = SoundThrow;
    sounds.kick = SoundKick;
    sounds.spray = SoundSpray;
  }

  static constexpr int SoundThrow = 211, SoundKick = 212, SoundSpray = 213;

  // One update's button actions; the input is then remembered as the
  // fighter's update does at its end.
  static void press(Player& p, int input) {
    runButtonActions(p, input);
    p.prevInput = input;
  }

  static int timesPlayed(int sound) {
    int count = 0;
    for (int played : soundsPlayed()) count += played == sound ? 1 : 0;
    return count;
  }

  static int effectsOfKind(int kind) {
    int count = 0;
    forEachUsed(effects.pool, [&](int, Effect& e) { count += e.kind == kind ? 1 : 0; });
    return count;
  }

  static int bombsOfKind(int kind) {
    int count = 0;
    forEachUsed(bombPool.pool, [&](int, Bomb& b) { count += b.kind == kind ? 1 : 0; });
    return count;
  }
};
