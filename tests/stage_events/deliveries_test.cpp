// What each stage event leaves behind: the gift, the giant bomb, the item
// rains and the bomb rain on the centre block.
#include <algorithm>
#include <vector>

#include "stage_event_fixture.h"
#include "items/draw_odds.h"
#include "odds.h"

namespace {

class Deliveries : public StageEventFixture {
 protected:
  // The open arena with, in the centre block, a soft block on (7, 5), a
  // marked bomb cell on (9, 5), an item of 21 steps on (11, 5) and one of
  // 20 steps on (7, 7); the pillars stand on even columns and rows.
  static void crowdedBlock() {
    loadStageLayout(openLayout);
    setTile(7, 5, TileSoft);
    setTile(9, 5, bombCell);
    placeItem(11, 5, ItemHeal, 21);
    placeItem(7, 7, ItemHeal, 20);
    headless.log.clear();
  }

  static bool blockedInCrowdedBlock(int column, int row) {
    const bool pillar = column % 2 == 0 && row % 2 == 0;
    return pillar || (column == 7 && row == 5) || (column == 9 && row == 5);
  }

  // Kinds of the items lying on cell (column, row), in slot order.
  static std::vector<int> itemsOn(int column, int row) {
    std::vector<int> kinds;
    forEachUsed(itemField.pool, [&](int, Item& item) {
      if (item.x == 32 * column && item.y == 32 * row) kinds.push_back(item.kind);
    });
    return kinds;
  }

  static void deliver(int kind) {
    placeEvent(kind, EventPhase::Delivery);
    updates(1);
    EXPECT_EQ(eventCount(), 0) << "an event leaves the board when it delivers";
  }
};

TEST_F(Deliveries, GiftArmsTheLiveFightersAndTakesTheirOtherWeapons) {
  Player& armed = fighter(0, 3, 3);
  armed.rockets = 5;
  armed.sprayFuel = 40;
  armed.sniperShots = 2;
  Player& fallen = fighter(2, 5, 5);
  fallen.dead = 1;
  fallen.sprayFuel = 40;
  Player& bare = fighter(3, 7, 7);
  bare.hp = 0;  // not yet flagged dead: still in play for the gift
  placeEvent(BazookaGift, EventPhase::Strike);
  updates(1);
  EXPECT_EQ(armed.rockets, 15);
  EXPECT_EQ(armed.sprayFuel, 0);
  EXPECT_EQ(armed.sniperShots, 0);
  EXPECT_EQ(bare.rockets, 10);
  EXPECT_EQ(fallen.rockets, 0);
  EXPECT_EQ(fallen.sprayFuel, 40);
  EXPECT_EQ(effectsAt(EffectPuff, 96, 96), 1);
  EXPECT_EQ(effectsAt(EffectPuff, 224, 224), 1);
  EXPECT_EQ(effectsAt(EffectPuff, 160, 160), 0);
  EXPECT_EQ(soundsPlayed(), std::vector<int>{SoundItemset});
  EXPECT_EQ(eventCount(), 0);
}

TEST_F(Deliveries, GiantBombLandsOnlyOnAFreeCentreCell) {
  const struct {
    const char* what;
    int tile;       // of cell (8, 7)
    bool bombThere;  // a plain bomb already lies there
  } cases[] = {
      {"open floor", TileFloor, false},
      {"pillar", TileWall, false},
      {"soft block", TileSoft, false},
      {"unmarked bomb", TileFloor, true},
  };
  for (const auto& c : cases) {
    resetStageEvents();
    setTile(8, 7, c.tile);
    if (c.bombThere) lay(8, 7, BombKind::Plain, 3);
    headless.log.clear();
    deliver(GiantBombDrop);
    const int slot = bombAt(256, 224);
    const bool landed = c.tile == TileFloor && !c.bombThere;
    EXPECT_EQ(bombCount(), c.bombThere || landed ? 1 : 0) << c.what;
    if (!landed) {
      EXPECT_TRUE(soundsPlayed().empty()) << c.what << ": fails without a sound";
      if (c.bombThere) {
        EXPECT_EQ(bomb(slot).kind, BombKind::Plain);
      }
      continue;
    }
    ASSERT_GE(slot, 0);
    const Bomb& b = bomb(slot);
    EXPECT_EQ(b.kind, BombKind::Giant);
    EXPECT_EQ(b.range, 15);
    EXPECT_EQ(b.owner, NO_OWNER);
    EXPECT_EQ(b.damage, 2500);
    EXPECT_EQ(b.fuse, 300);
  }
}

TEST_F(Deliveries, ItemRainsFillTheFreeCellsAndReplaceOnlyOldItems) {
  const struct {
    int event, item;
  } cases[] = {{RainBombUp, ItemBombUp},   {RainPower, ItemPower},
               {RainRangeUp, ItemRangeUp}, {RainSpeedUp, ItemSpeedUp},
               {RainQuickFuse, ItemQuickFuse}};
  for (const auto& c : cases) {
    resetStageEvents();
    crowdedBlock();
    deliver(c.event);
    for (int row = 5; row <= 10; ++row) {
      for (int column = 6; column <= 11; ++column) {
        std::vector<int> expected;
        if (column == 7 && row == 7) expected.push_back(ItemHeal);  // too young to burn
        if (!blockedInCrowdedBlock(column, row)) expected.push_back(c.item);
        std::vector<int> found = itemsOn(column, row);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "event " << c.event << " cell " << column << "," << row;
      }
    }
    EXPECT_EQ(itemCount(), 36 - 11 + 1);
  }
}

TEST_F(Deliveries, RandomRainDrawsAnItemForEveryCellInReadingOrder) {
  crowdedBlock();
  seedMatchRandom(99);
  deliver(RainRandomItems);
  const int next = matchRandom(1 << 20);

  // The same draws again: one per cell of the block, refused cells included.
  seedMatchRandom(99);
  int drawn[6][6];
  for (auto& row : drawn) {
    for (int& item : row) item = randomRainItem();
  }
  EXPECT_EQ(matchRandom(1 << 20), next) << "one draw per cell, no more, no fewer";
  for (int row = 5; row <= 10; ++row) {
    for (int column = 6; column <= 11; ++column) {
      if (blockedInCrowdedBlock(column, row)) {
        EXPECT_TRUE(itemsOn(column, row).empty());
        continue;
      }
      const std::vector<int> found = itemsOn(column, row);
      EXPECT_EQ(found.back(), drawn[row - 5][column - 6]) << column << "," << row;
    }
  }
}

TEST_F(Deliveries, RandomRainItemOdds) {
  // The strongest four only from the first draw of 181; then the common
  // kinds weigh 1, the pierce bomb 1/5 and the weapons and invincibility
  // 1/7: the rain gates of the item table.
  expectOdds(randomRainItem, itemDrawOdds(&ItemRow::rainGate), 60000);
}

TEST_F(Deliveries, BombRainLays27OwnerlessBombsOnAnOpenCentreBlock) {
  loadStageLayout(openLayout);
  deliver(RainBombs);
  EXPECT_EQ(bombCount(), 27);
  forEachUsed(bombPool.pool, [](int, Bomb& b) {
    const int column = b.x / 32, row = b.y / 32;
    EXPECT_TRUE(column >= 6 && column <= 11 && row >= 5 && row <= 10);
    EXPECT_FALSE(column % 2 == 0 && row % 2 == 0) << "no bomb on a pillar";
    EXPECT_EQ(b.kind, BombKind::Plain);
    EXPECT_EQ(b.owner, NO_OWNER);
    EXPECT_EQ(b.range, 15);
    EXPECT_EQ(b.damage, 1000);
    EXPECT_EQ(b.fuse, 180);
  });
}

}  // namespace
