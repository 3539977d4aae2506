// The item table against the numbers the rules were written with: the
// random draws' weights, the hidden counts of each battle, the loot order
// and the icon cells.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "arena/stage.h"
#include "core/item_table.h"
#include "core/match.h"
#include "items/per_kind.h"

namespace {

bool firstDrawOnly(int kind) {
  return kind == ItemFullRange || kind == ItemAreaBomb || kind == ItemHeavyBomb ||
         kind == ItemBigPower;
}

// The chance that the second draw settles on a kind each time it is drawn.
double passChance(int gate) { return gate == 0 ? 1.0 : 1.0 / (gate + 1); }

struct DrawCase {
  const char* name;
  int ItemRow::*gate;
  PerKind gates;         // matchRandom(gate) == 0 must pass; 0 for no gate
  double total;          // the sum of the second draw's pass chances
};

TEST(ItemTable, DrawWeightsAreTheDropsAndTheRains) {
  const DrawCase cases[] = {
      {"drop", &ItemRow::dropGate, perKind({0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 5, 0, 0, 5, 0, 0, 4, 5, 5}),
       9 + 2.0 / 5 + 4.0 / 6},
      {"rain", &ItemRow::rainGate, perKind({0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 6, 0, 0, 6, 0, 0, 6, 6, 6}),
       9 + 1.0 / 5 + 5.0 / 7},
  };
  for (const DrawCase& c : cases) {
    double total = 0;
    for (int kind = 0; kind < ItemKinds; ++kind) {
      const ItemRow& row = itemTable[kind];
      EXPECT_EQ(row.firstDrawOnly == 1, firstDrawOnly(kind)) << c.name << " " << kind;
      EXPECT_EQ(row.*c.gate, c.gates[kind]) << c.name << " " << kind;
      if (row.firstDrawOnly == 0) total += passChance(row.*c.gate);
    }
    EXPECT_NEAR(total, c.total, 1e-12) << c.name;
  }
  // The first draw reaches every first-draw-only kind.
  for (int kind = 0; kind < ItemKinds; ++kind) {
    if (itemTable[kind].firstDrawOnly == 1) {
      EXPECT_LE(kind, FirstItemDraw);
    }
  }
}

struct HideCase {
  const char* name;
  int column;
  PerKind counts;  // -1 for a kind left out
};

TEST(ItemTable, HiddenCountsOfEachBattle) {
  const HideCase cases[] = {
      {"standard", HidesStandard,
       perKind({10, 10, 10, 2, 2, 4, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1})},
      {"event", HidesEvent, perKind({12, 12, 8, 2, 2, 4, 1, -1, 12, 2, -1, -1, -1, -1, -1, 1, -1, -1, -1})},
      {"open stage", HidesNothing,
       perKind({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1})},
  };
  for (const HideCase& c : cases) {
    resetMatch();
    for (int& count : stage.hideCount) count = 99;  // whatever the last round left
    setHideCounts(c.column);
    for (int kind = 0; kind < ItemKinds; ++kind) {
      EXPECT_EQ(stage.hideCount[kind], c.counts[kind]) << c.name << " " << kind;
    }
  }
  EXPECT_EQ(StandardRules.hiddenItems, HidesStandard);
  EXPECT_EQ(FullPowerRules.hiddenItems, HidesNothing);
  EXPECT_EQ(EventRules.hiddenItems, HidesEvent);
}

TEST(ItemTable, EveryLootPlaceIsTakenOnceAndGivesBackTheOldKinds) {
  // Place by place: what a defeated fighter drops. The area and heavy bombs
  // come back as the carry and punch panels.
  const int drops[LootPlaces] = {ItemPierceBomb, ItemCarry, ItemPunch, ItemBombUp, ItemFullRange,
                                 ItemRangeUp, ItemSpeedUp, ItemPower, ItemQuickFuse, ItemBazooka,
                                 ItemCarry, ItemKick, ItemPunch};
  int taken[LootPlaces] = {};
  for (int kind = 0; kind < ItemKinds; ++kind) {
    const ItemRow& row = itemTable[kind];
    if (row.lootOrder == NoLoot) continue;
    ASSERT_GE(row.lootOrder, 0) << kind;
    ASSERT_LT(row.lootOrder, LootPlaces) << kind;
    taken[row.lootOrder] += 1;
    EXPECT_EQ(row.lootDrops, drops[row.lootOrder]) << kind;
  }
  for (int place = 0; place < LootPlaces; ++place) EXPECT_EQ(taken[place], 1) << place;
}

TEST(ItemTable, IconCellsAreDistinctAndOnTheSheet) {
  std::set<std::pair<int, int>> cells;
  for (int kind = 0; kind < ItemKinds; ++kind) {
    const ItemRow& row = itemTable[kind];
    EXPECT_GE(row.iconColumn, 0);
    EXPECT_LT(row.iconColumn, 8);
    EXPECT_GE(row.iconRow, 0);
    EXPECT_LT(row.iconRow, 7);  // the bottom row holds the glint
    EXPECT_TRUE(cells.insert({row.iconColumn, row.iconRow}).second) << kind;
    // The field draws the panel of a kind from its number, eight a row.
    EXPECT_EQ(row.iconColumn + 8 * row.iconRow, kind);
  }
}

}  // namespace
