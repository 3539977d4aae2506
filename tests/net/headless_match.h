// What the in-process networked tests stand on: the headless platform with
// the game's shared objects, undrawn; and a machine's own match, swapped in
// while it ticks and out after.
#pragma once

#include <gtest/gtest.h>

#include "core/match.h"
#include "loop/frame_loop.h"
#include "net/rollback.h"
#include "platform/headless.h"
#include "platform/platform.h"

class HeadlessMatchTest : public testing::Test {
 protected:
  void SetUp() override {
    headlessReset(1, GAME_DIR);
    headlessDrawPixels(false);
    headless.recording = false;
    ASSERT_EQ(platformInit(), 0);
    createSharedObjects();
  }
  void TearDown() override {
    beginPlayedFrame(-1, false);
    replaceInput(nullptr);
    platformShutdown();
  }
};

inline void enterWorld(const FrameSave& world) {
  restoreMatch(world.match);
  restoreShow(world.show);
}

inline void leaveWorld(FrameSave& world) {
  saveMatch(world.match);
  saveShow(world.show);
}
