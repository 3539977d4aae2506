// The effect kinds' table: every row draws from inside its sheet, hands
// over only to a kind that exists, and can be stepped without a division by
// zero.
#include <gtest/gtest.h>

#include "core/assets.h"
#include "effects/effects.h"

namespace {

// The size the game draws an effect sheet at.
struct Size {
  int width, height;
};

Size sheetSize(int sheet) {
  for (const SheetFile& file : sheetFiles) {
    if (file.field == effectSheetFields[sheet]) return {file.width, file.height};
  }
  ADD_FAILURE() << "effect sheet " << sheet << " has no file";
  return {0, 0};
}

// The picture a kind can show: every cell of its strip, or its still cell.
struct Area {
  int x, y, width, height;
};

Area shownArea(const EffectKindRow& k) {
  if (k.frames == 0) return {k.cell.x, k.cell.y, k.cell.width, k.cell.height};
  return {0, k.row * k.cell.height, k.frames * k.cell.width, k.cell.height};
}

TEST(EffectTableTest, EveryKindDrawsFromInsideItsSheet) {
  for (const EffectKindRow& k : effectKindTable) {
    if (k.sheet == NoSheet) continue;
    ASSERT_GE(k.sheet, 0) << k.kind;
    ASSERT_LT(k.sheet, 6) << k.kind;
    const Size size = sheetSize(k.sheet);
    const Area a = shownArea(k);
    EXPECT_GE(a.x, 0) << k.kind;
    EXPECT_GE(a.y, 0) << k.kind;
    EXPECT_LE(a.x + a.width, size.width) << k.kind;
    EXPECT_LE(a.y + a.height, size.height) << k.kind;
    // The digits are drawn by value, not from a cell.
    if (k.kind != EffectNumber) {
      EXPECT_GT(a.width, 0) << k.kind;
      EXPECT_GT(a.height, 0) << k.kind;
    }
  }
}

TEST(EffectTableTest, StripsStepWithinTheirLoop) {
  for (const EffectKindRow& k : effectKindTable) {
    EXPECT_GE(k.frames, 0) << k.kind;
    if (k.frames == 0) {
      EXPECT_EQ(k.randomTick, 0) << k.kind << ": a still picture has no loop to start in";
      continue;
    }
    EXPECT_GT(k.ticksPerFrame, 0) << k.kind;
    EXPECT_GE(k.randomTick, 0) << k.kind;
    EXPECT_LE(k.randomTick, k.frames * k.ticksPerFrame) << k.kind;
    EXPECT_GE(k.cycles, 0) << k.kind;
  }
}

TEST(EffectTableTest, EveryHandOverGoesToAKindThatExists) {
  for (int kind = 0; kind < EffectKinds; ++kind) {
    const EffectKindRow& k = effectKindTable[kind];
    EXPECT_EQ(k.kind, kind);
    if (k.next == NoEffect) continue;
    EXPECT_GE(k.next, 0) << kind;
    EXPECT_LT(k.next, EffectKinds) << kind;
    EXPECT_NE(k.next, kind) << kind << " would hand over to itself";
    EXPECT_NE(k.rule, nullptr) << kind << ": without a rule it never hands over";
  }
}

TEST(EffectTableTest, AlphaIsAnOpacity) {
  for (const EffectKindRow& k : effectKindTable) {
    EXPECT_GE(k.alpha, 0) << k.kind;
    EXPECT_LE(k.alpha, 255) << k.kind;
  }
}

}  // namespace
