// A fresh program for the scene tests: platform reset, assets loaded from the
// build folder, shared objects created and Enter bound as start-up does.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "loop/frame_loop.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scenes/battle.h"
#include "scenes/menu.h"
#include "scenes/scenes.h"

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset(20240611u, GAME_DIR);
    resetMatch();
    createSharedObjects();
    bindPadKeys(1, PadPause, Key::Enter, -1, -1, -1);
    giveSoundsDistinctHandles();
  }

  // Sounds are told apart by handle; a sound whose file is missing would read
  // -1 like every other missing one, so it gets a handle of its own.
  static void giveSoundsDistinctHandles() {
    SoundBank& s = sounds;
    int next = 900;
    for (int* h : {&s.ok, &s.oklong, &s.bazooka_launch, &s.bazooka_hit, &s.bomb, &s.bombset,
                   &s.danger, &s.kick, &s.onpuattack, &s.powerup, &s.sniper, &s.spray, &s.start,
                   &s.start123, &s.throw_, &s.title, &s.dead, &s.pushoo, &s.itemset}) {
      if (*h <= 0) *h = next;
      ++next;
    }
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
  }

  // Through the setup menu's mode page to the options page of its first mode.
  static void toOptionsPage() {
    enterScene(SceneMenu);
    for (int i = 0; i < 66; ++i) runSetupMenu();
    headless.pads[1] = PadButton1;
    runSetupMenu();
    headless.pads[1] = 0;
    runSetupMenu();
    ASSERT_EQ(phase, MenuOptionsPage);
  }

  // A page the options page opens with `key` (the keys page, the sound page):
  // it opens there only where the game offers it, never from the mode page,
  // and its opening leaves the menu where it was. `fresh` starts each case anew.
  template <typename Fresh>
  static void expectOpensOnlyOnAnOfferedOptionsPage(Fresh fresh, void (*offer)(bool), int key, bool (*open)()) {
    const struct {
      bool offered, onOptions, opens;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
      fresh();
      offer(c.offered);
      if (c.onOptions) {
        toOptionsPage();
      } else {
        enterScene(SceneMenu);
        for (int i = 0; i < 66; ++i) runSetupMenu();
      }
      const int before = phase;
      tapInMenu(key);
      EXPECT_EQ(open(), c.opens) << "offered " << c.offered << ", on the options page " << c.onOptions;
      EXPECT_EQ(phase, before);
    }
  }

  // One menu frame with the key down (or joypad `pad`'s buttons), one with it up.
  static void tapInMenu(int key, int pad = 0, int bits = 0) {
    if (key >= 0) headless.keys[key] = true;
    headless.pads[pad] = bits;
    runSetupMenu();
    if (key >= 0) headless.keys[key] = false;
    headless.pads[pad] = 0;
    runSetupMenu();
  }

  // Runs frames until `done` holds, at most `limit`; returns the count run.
  template <typename Done>
  static int framesUntil(Done done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
      runFrame();
      ++n;
    }
    return n;
  }

  // Holds a key for one frame and releases it for the next.
  static void tapKey(int key) {
    headless.keys[key] = true;
    runFrame();
    headless.keys[key] = false;
    runFrame();
  }

  static int plays(int handle, int mode = PlayBackground) {
    int n = 0;
    for (const Recorded& r : headlessCalls(Call::PlaySound)) n += r.a[0] == handle && r.a[1] == mode;
    return n;
  }

  static int stops(int handle) {
    int n = 0;
    for (const Recorded& r : headlessCalls(Call::StopSound)) n += r.a[0] == handle;
    return n;
  }

  static bool effectOfKind(int kind) {
    for (int i = 0; i < EffectSlots; ++i) {
      if (effects.pool.used[i] && effects.pool.slots[i].kind == kind) return true;
    }
    return false;
  }

  static bool rectDrawn(int x, int y, int sx, int sy, int w, int h, int handle) {
    for (const Recorded& r : headlessCalls(Call::Rect)) {
      if (r.a[0] == x && r.a[1] == y && r.a[2] == sx && r.a[3] == sy && r.a[4] == w &&
          r.a[5] == h && r.a[6] == handle)
        return true;
    }
    return false;
  }

  static int fighterCount() {
    int n = 0;
    for (int slot = 0; slot < 4; ++slot) n += playerAt(slot) != nullptr;
    return n;
  }
};
