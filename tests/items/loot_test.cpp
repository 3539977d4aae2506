// Items dropped on a random free floor cell: the event battle's deliveries
// and a defeated fighter's power-ups.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "item_fixture.h"

namespace {

using ItemDropTest = ItemFixture;

TEST_F(ItemDropTest, DropDrawsColumnThenRowAndLandsOnTheFirstFreeDraw) {
  // On an all-floor, empty arena the first draw always fits.
  for (const int seed : {3, 58, 1234}) {
    clearItems();
    // The two draws here foretell the cell. Seeding again with the same number makes
    // dropItemAtRandom see the same values, provided it draws the column before the row and
    // nothing else before them.
    seedMatchRandom(seed);
    // matchRandom includes its upper bound, so 16 gives columns 0 to 16 and the 14 below gives
    // rows 0 to 14.
    const int column = matchRandom(16);
    const int row = matchRandom(14);
    seedMatchRandom(seed);
    dropItemAtRandom(ItemBazooka);
    ASSERT_EQ(itemCount(), 1);
    EXPECT_EQ(itemIn(0)->x, 32 * column) << seed;
    EXPECT_EQ(itemIn(0)->y, 32 * row) << seed;
    EXPECT_EQ(itemIn(0)->kind, ItemBazooka);
  }
}

TEST_F(ItemDropTest, DropFindsTheOnlyCellThatIsPlainFloorWithNothingOnIt) {
  fillTiles(TileWall);
  setTile(3, 3, TileSoft);
  setTile(4, 3, bombCell);
  setTile(5, 3, TileFloor);
  // The spawn checks the tile, so the floor at (5, 3) has to be set first. Afterwards that cell is
  // plain floor but taken.
  spawnItem(160, 96, ItemKick, true);  // covers (5, 3)
  setTile(9, 11, TileFloor);            // the only free cell
  // Clears what the covering item left behind, so the puff and sound counted below belong to the
  // drop alone.
  clearEffects();
  headless.log.clear();

  dropItemAtRandom(ItemSniper);

  EXPECT_EQ(itemKindAt(32 * 9, 32 * 11), ItemSniper);
  // The covering item is still there next to the new one, so the drop neither replaced nor burned
  // it.
  EXPECT_EQ(itemCount(), 2);
  EXPECT_EQ(effectsOfKind(EffectPuff), 1);
  const auto played = headlessCalls(Call::PlaySound);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].a[0], FakeItemset);
  EXPECT_EQ(played[0].a[1], PlayBackground);
}

struct PackedCase {
  const char* name;
  int fill;         // every tile
  bool coverFloor;  // an item on every floor cell
};

// GoogleTest uses this to print a parameter; without it a plain struct is shown as raw bytes.
void PrintTo(const PackedCase& c, std::ostream* os) { *os << c.name; }

class ItemDropPackedTest : public ItemFixture, public ::testing::WithParamInterface<PackedCase> {};

TEST_P(ItemDropPackedTest, NoFreeCellChangesNothingAndDrawsNothing) {
  const PackedCase& c = GetParam();
  fillTiles(c.fill);
  setTile(0, 0, TileSoft);
  // (16, 14) is the last cell of the grid and (0, 0) the first. In the floor case these two get no
  // item, as the checked spawn refuses them, yet they still don't count as free.
  setTile(16, 14, bombCell);
  if (c.coverFloor) {
    for (int row = 0; row < StageRows; ++row) {
      for (int column = 0; column < StageColumns; ++column) {
        spawnItem(32 * column, 32 * row, ItemSpeedUp, true);
      }
    }
  }
  StageGrid before;
  // A copy of the whole grid, so that the comparison below catches a change to any of its fields
  // and not just to the tiles.
  std::memcpy(&before, &stage, sizeof stage);
  const int items = itemCount();
  clearEffects();
  headless.log.clear();
  seedMatchRandom(77);
  // Remembers the first value after seed 77. If the drop draws even once, the generator has moved
  // on and the same call at the end will almost surely give another number.
  const int firstDraw = matchRandom(1000000);
  seedMatchRandom(77);

  dropItemAtRandom(ItemHeal);

  EXPECT_EQ(std::memcmp(&before, &stage, sizeof stage), 0);
  EXPECT_EQ(itemCount(), items);
  // (32, 32) is cell (1, 1), an ordinary cell that is covered only in the floor case.
  EXPECT_EQ(itemKindAt(32, 32), c.coverFloor ? ItemSpeedUp : -1);
  EXPECT_EQ(effectCount(), 0);
  EXPECT_TRUE(headless.log.empty());
  EXPECT_EQ(matchRandom(1000000), firstDraw) << "the generator was drawn from";
}

INSTANTIATE_TEST_SUITE_P(ItemDrop, ItemDropPackedTest,
                         ::testing::Values(PackedCase{"allWalls", TileWall, false},
                                           PackedCase{"allSoft", TileSoft, false},
                                           PackedCase{"floorFullOfItems", TileFloor, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ItemDropTest, DefeatedFullPowerFighterLandsEveryPowerOnFreeFloor) {
  speedLimit = 4;
  Player& p = *createFighter(100, 1);
  resetFighterFullPower(p);
  p.hp = 0;
  p.dead = 1;
  setTile(8, 7, TileWall);  // some blocked cells to land around
  setTile(2, 2, TileSoft);

  // Twenty calls are more than the fighter has powers to lose: fourteen items land, so at least
  // six calls put nothing down.
  for (int drop = 0; drop < 20; ++drop) dropLoot(p);

  std::vector<int> kinds;
  for (int slot = 0; slot < ItemSlots; ++slot) {
    const Item* item = itemIn(slot);
    if (item == nullptr) continue;
    kinds.push_back(item->kind);
    EXPECT_EQ(stage.tiles[cellIndexAt(item->x, item->y)], TileFloor);
    // Both remainders are zero or more on the grid, so their sum is 0 only when x and y both lie
    // on a cell corner.
    EXPECT_EQ(item->x % 32 + item->y % 32, 0);
  }
  // Items are listed by slot. The first seven are bomb panels, kind 1, one for each step of
  // capacity lost on the way down to 1.
  EXPECT_EQ(kinds, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 6, 2, 2, 2, 3, 5, 4}));
  // One sound for each item that landed, so the calls that dropped nothing were silent.
  EXPECT_EQ(soundsPlayed(), std::vector<int>(14, FakeItemset));
  EXPECT_EQ(p.bombCapacity, 1);
  EXPECT_EQ(p.blastRange, 3);
  EXPECT_EQ(p.speed, 1);
  EXPECT_EQ(p.abilities, 0);
}

}  // namespace
