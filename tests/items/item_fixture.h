// A clean arena for item tests: the fighter fixture's all-floor stage plus
// an empty item field with a fake panel sheet, the glint at 0 and distinct
// sound handles, so the recorded calls tell the sounds apart.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "fighters/fighter_fixture.h"
#include "items/items.h"

constexpr int FakePowerup = 41, FakeItemset = 42, FakeOnpuattack = 43;

class ItemFixture : public FighterFixture {
 protected:
  void SetUp() override {
    FighterFixture::SetUp();
    clearItems();
    itemField.glintTimer = 0;
    pictures.items = 77;
    sounds.powerup = FakePowerup;
    sounds.itemset = FakeItemset;
    sounds.onpuattack = FakeOnpuattack;
  }
  void TearDown() override { clearItems(); }

  static void fillTiles(int code) {
    for (int& tile : stage.tiles) tile = code;
  }

  // The item in `slot`, or nullptr.
  static const Item* itemIn(int slot) { return recordAt(itemField.pool, slot); }

  static int itemCount() { return usedSlots(itemField.pool); }

  // Handles of every sound played so far, in order.
  static std::vector<int> soundsPlayed() {
    std::vector<int> out;
    for (const Recorded& r : headlessCalls(Call::PlaySound)) out.push_back(r.a[0]);
    return out;
  }

  static int effectsOfKind(int kind) {
    int count = 0;
    forEachUsed(effects.pool, [&](int, Effect& e) { count += e.kind == kind ? 1 : 0; });
    return count;
  }
};
