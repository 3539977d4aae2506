// Shared set-up of the effect tests: a fresh platform, an empty pool and six
// tiny sheets with distinct handles.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "core/assets.h"
#include "platform/headless.h"

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset(2024);
    resetMatch();
    resetShow();
    const std::vector<uint32_t> pixel(1, 0xffffffffu);
    for (int& sheet : pictures.effects) sheet = headlessImage(1, 1, pixel);
    images.itempanel = headlessImage(1, 1, pixel);
    headless.log.clear();
  }
  void TearDown() override { clearEffects(); }

 public:
  // Lowest slot holding an effect of `kind`, or -1.
  static int slotOf(int kind) {
    for (int i = 0; i < EffectSlots; ++i) {
      if (effects.pool.used[i] && effects.pool.slots[i].kind == kind) return i;
    }
    return -1;
  }

  // Update passes until `slot` no longer holds its effect (the removing pass
  // included); 0 when it was still there after `limit` passes.
  static int passesUntilGone(int slot, int limit = 5000) {
    for (int pass = 1; pass <= limit; ++pass) {
      updateEffects();
      if (!effects.pool.used[slot]) return pass;
    }
    return 0;
  }
};
