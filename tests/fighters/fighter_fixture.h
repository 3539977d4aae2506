// A clean arena for fighter tests: fresh platform, frame state, an all-floor
// stage, no fighters, no effects, no control sources, no pictures or sounds.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arena/stage.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "fighter_step/fighter_update.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "platform/headless.h"
#include "platform/platform.h"

class FighterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset(1234);
    resetMatch();
    resetShow();
    pictures = Pictures{};
    images = ImageBank{};
    sounds = SoundBank{};
  }

  static void setTile(int column, int row, int code) {
    stage.tiles[row * StageColumns + column] = code;
  }

  // A fighter standing at (x, y) with the standard round's values.
  static Player& fighterAt(int slot, int x, int y) {
    Player& p = *createFighter(100 + slot, slot);
    resetFighterStandard(p);
    p.x = x;
    p.y = y;
    return p;
  }

  static int fakeImage(int w, int h) {
    return headlessImage(w, h, std::vector<uint32_t>((size_t)(w * h), 0xFFFFFFFFu));
  }
};

// One recorded call as a short line, so a drawing sequence reads as a list:
// "rect 96,96 <- 32,64 32x32 #5", "blend 3 200", "bright 255 0 0", "sound 7".
inline std::string describeCall(const Recorded& r) {
  const int* a = r.a;
  switch (r.call) {
    case Call::Rect:
      return "rect " + std::to_string(a[0]) + "," + std::to_string(a[1]) + " <- " +
             std::to_string(a[2]) + "," + std::to_string(a[3]) + " " + std::to_string(a[4]) +
             "x" + std::to_string(a[5]) + " #" + std::to_string(a[6]);
    case Call::Blend:
      return "blend " + std::to_string(a[0]) + " " + std::to_string(a[1]);
    case Call::Brightness:
      return "bright " + std::to_string(a[0]) + " " + std::to_string(a[1]) + " " +
             std::to_string(a[2]);
    case Call::PlaySound:
      return "sound " + std::to_string(a[0]) + " mode " + std::to_string(a[1]);
    default:
      return "other";
  }
}

inline std::vector<std::string> describeLog() {
  std::vector<std::string> out;
  for (const Recorded& r : headless.log) out.push_back(describeCall(r));
  return out;
}
