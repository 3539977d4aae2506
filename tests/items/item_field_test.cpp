// The item field: putting panels down, finding, taking and burning them,
// their ageing and the shared glint.
#include <string>
#include <vector>

#include "item_fixture.h"

namespace {

using ItemFieldTest = ItemFixture;

// Lets every item on the field grow `steps` steps older.
void ageBy(int steps) {
  // Each ageItems call also moves itemField.glintTimer one step, so a test that ages items shifts
  // the glint as well.
  for (int i = 0; i < steps; ++i) ageItems();
}

struct BlockedCase {
  const char* name;
  int x, y;
  int tile;  // written to the cell of (x, y) when it lies on the grid
};

class SpawnRefusedTest : public ItemFixture, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(SpawnRefusedTest, CheckedSpawnLeavesFieldAndEffectsAlone) {
  const BlockedCase& c = GetParam();
  // cellIndexAt gives a negative number for a point outside the grid, so the three off-grid cases
  // write no tile and rely on the position alone being refused.
  if (cellIndexAt(c.x, c.y) >= 0) stage.tiles[cellIndexAt(c.x, c.y)] = c.tile;
  // The last argument asks for the tile check. With false, as in some tests below, the item is put
  // down whatever the tile is.
  spawnItem(c.x, c.y, ItemKick, true);
  EXPECT_EQ(itemCount(), 0);
  EXPECT_EQ(effectCount(), 0);
}

// Cells are 32 pixels wide, so x = 544 is column 17 and y = 480 is row 15, the first column and
// row past the edge. The name also becomes part of the test name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ItemField, SpawnRefusedTest,
    ::testing::Values(BlockedCase{"wall", 64, 96, TileWall}, BlockedCase{"soft", 64, 96, TileSoft},
                      BlockedCase{"bombCell", 64, 96, bombCell},
                      BlockedCase{"leftOfGrid", -64, 96, TileFloor},
                      BlockedCase{"rightOfGrid", 544, 96, TileFloor},
                      BlockedCase{"belowGrid", 64, 480, TileFloor}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ItemFieldTest, SpawnPutsAYoungItemAndAPuff) {
  spawnItem(64, 96, ItemHeal, true);
  setTile(5, 5, TileWall);
  // (160, 160) is the corner of cell (5, 5), as 160 / 32 is 5, so this item lands on the wall
  // written just above.
  spawnItem(160, 160, ItemAreaBomb, false);  // the giant bomb's drop ignores the tile

  ASSERT_EQ(itemCount(), 2);
  EXPECT_EQ(itemIn(0)->x, 64);
  EXPECT_EQ(itemIn(0)->y, 96);
  EXPECT_EQ(itemIn(0)->kind, ItemHeal);
  EXPECT_EQ(itemIn(0)->age, 0);
  EXPECT_EQ(itemIn(1)->kind, ItemAreaBomb);
  ASSERT_EQ(effectCount(), 2);
  EXPECT_EQ(effects.pool.slots[0].kind, EffectPuff);
  EXPECT_EQ(effects.pool.slots[0].x, 64);
  EXPECT_EQ(effects.pool.slots[0].y, 96);
}

TEST_F(ItemFieldTest, SpawnOnAnOldItemBurnsItButKeepsTheSlotItChoseFirst) {
  spawnItem(64, 96, ItemKick, true);
  // 21 is the first age that burns. At 20 the old item would survive and share its cell with the
  // newcomer, as the next test shows.
  ageBy(21);
  spawnItem(64, 96, ItemPunch, true);
  // The newcomer took slot 1, picked while slot 0 was still full.
  EXPECT_EQ(itemIn(0), nullptr);
  // This has to be an ASSERT, because the next line reads through the pointer.
  ASSERT_NE(itemIn(1), nullptr);
  EXPECT_EQ(itemIn(1)->kind, ItemPunch);
}

TEST_F(ItemFieldTest, SpawnOnAYoungItemSharesTheCellAndTheLowerSlotGoesFirst) {
  spawnItem(64, 96, ItemKick, true);
  ageBy(20);
  spawnItem(64, 96, ItemPunch, true);
  EXPECT_EQ(itemCount(), 2);
  // A take removes one item and returns its kind, so repeated calls work upwards through the slots
  // on that cell until -1 reports that nothing is left.
  EXPECT_EQ(takeItem(64, 96), ItemKick);
  EXPECT_EQ(takeItem(64, 96), ItemPunch);
  EXPECT_EQ(takeItem(64, 96), -1);
}

TEST_F(ItemFieldTest, FullFieldRefusesAndBurnsNothing) {
  spawnItem(0, 0, ItemKick, false);
  ageBy(21);  // old enough to burn, if the spawn got that far
  // Slot 0 already holds the kick panel, so the count starts at 1. The fillers share one cell, but
  // they are all of age 0 and therefore don't burn each other.
  for (int i = 1; i < ItemSlots; ++i) spawnItem(32, 32, ItemBombUp, false);
  // The fillers left puffs behind. Without this the effect count below would not show whether the
  // refused spawn added one.
  clearEffects();
  // This is the old item's own cell, so a spawn that burned first and looked for a free slot
  // afterwards would lose the kick panel.
  spawnItem(0, 0, ItemHeal, true);
  EXPECT_EQ(itemCount(), ItemSlots);
  EXPECT_EQ(itemIn(0)->kind, ItemKick);
  EXPECT_EQ(effectCount(), 0);
}

TEST_F(ItemFieldTest, ClearEmptiesTheFieldButTheGlintRunsOn) {
  spawnItem(64, 96, ItemKick, true);
  ageBy(7);
  clearItems();
  EXPECT_EQ(itemCount(), 0);
  EXPECT_EQ(itemField.glintTimer, 7);
}

struct PositionCase {
  int x, y;
  bool finds;
};

// An item lying on cell (2, 3), corner (64, 96).
TEST_F(ItemFieldTest, TakeUsesTheCentreCellOfAFighterBox) {
  // The centre is the box corner plus 16. (48, 80) gives (64, 96) and (79, 111) gives (95, 127),
  // the first and last pixels of the cell. (47, 80) gives x = 63, which belongs to the column on
  // the left.
  const std::vector<PositionCase> cases = {
      {64, 96, true},  {48, 80, true},  {79, 111, true},  // centre inside the cell
      {47, 80, false}, {48, 79, false}, {80, 96, false},  // centre one pixel out
  };
  for (const PositionCase& c : cases) {
    // A case that finds nothing leaves its item lying there, so the field is emptied before each
    // case to keep the counts at 0 or 1.
    clearItems();
    spawnItem(64, 96, ItemSpray, true);
    EXPECT_EQ(takeItem(c.x, c.y), c.finds ? ItemSpray : -1) << c.x << "," << c.y;
    EXPECT_EQ(itemCount(), c.finds ? 0 : 1) << c.x << "," << c.y;
  }
}

TEST_F(ItemFieldTest, TakeTruncatesTowardZeroLeftOfTheGrid) {
  spawnItem(0, 0, ItemSpray, true);
  // Centre (-15, -15) lies in cell (0, 0), as -15 / 32 is 0.
  EXPECT_EQ(takeItem(-31, -31), ItemSpray);
}

TEST_F(ItemFieldTest, CrushBurnsOnlyItemsOlderThanTwentySteps) {
  // 20 and 21 are the two sides of the limit; 0 and 500 are values well away from it.
  for (const int age : {0, 20, 21, 500}) {
    clearItems();
    spawnItem(64, 96, ItemSpray, true);
    ageBy(age);
    const bool burned = crushItem(48, 80);  // centre (64, 96)
    EXPECT_EQ(burned, age > 20) << age;
    EXPECT_EQ(itemCount(), burned ? 0 : 1) << age;
  }
}

TEST_F(ItemFieldTest, CrushLooksAtTheCentreCellAndSkipsYoungItemsInIt) {
  spawnItem(64, 96, ItemKick, true);   // slot 0
  spawnItem(64, 96, ItemPunch, true);  // slot 1
  // The ages are written directly because ageItems would move both items together. The lower slot
  // gets the young item, so a search that stopped at the first item in the cell would wrongly
  // report nothing to burn.
  itemField.pool.slots[0].age = 5;
  itemField.pool.slots[1].age = 30;
  EXPECT_FALSE(crushItem(47, 80));  // centre (63, 96): the cell to the left
  EXPECT_TRUE(crushItem(48, 80));
  EXPECT_NE(itemIn(0), nullptr);
  EXPECT_EQ(itemIn(1), nullptr);
  // Only the item of age 5 is left in the cell now, so a second crush has nothing to burn.
  EXPECT_FALSE(crushItem(48, 80));
}

TEST_F(ItemFieldTest, KindAtReadsTheCellOfThePointItself) {
  spawnItem(64, 96, ItemSniper, true);
  spawnItem(64, 96, ItemSpray, true);
  EXPECT_EQ(itemKindAt(64, 96), ItemSniper);  // lowest slot
  // Unlike takeItem, no 16 is added here: the cell covers x 64 to 95 and y 96 to 127, and this is
  // its last pixel.
  EXPECT_EQ(itemKindAt(95, 127), ItemSniper);
  EXPECT_EQ(itemKindAt(63, 96), -1);
  EXPECT_EQ(itemKindAt(64, 128), -1);
  EXPECT_EQ(itemCount(), 2);  // looking takes nothing
}

TEST_F(ItemFieldTest, AgeingCountsEveryItemAndTheGlintTurnsEvery181Steps) {
  spawnItem(64, 96, ItemKick, true);
  spawnItem(128, 96, ItemKick, true);
  std::vector<int> timer;
  for (int step = 1; step <= 182; ++step) {
    ageItems();
    // Keeps steps 1, 2, 180, 181 and 182, just enough to show the start and the turn of the timer.
    if (step <= 2 || step >= 180) timer.push_back(itemField.glintTimer);
  }
  // The timer reaches 180 and the next step puts it back to 0, while the ages below carry on to
  // 182.
  EXPECT_EQ(timer, (std::vector<int>{1, 2, 180, 0, 1}));
  EXPECT_EQ(itemIn(0)->age, 182);
  EXPECT_EQ(itemIn(1)->age, 182);
}

TEST_F(ItemFieldTest, DrawShowsEachKindsCellWithoutGlintFromTen) {
  // A panel's place on the sheet follows from its number: column kind % 8, row kind / 8, 32 pixels
  // each. The heal panel at (224, 32) is column 7 of row 1, so kind 15.
  spawnItem(64, 96, ItemRangeUp, true);
  spawnItem(128, 32, ItemHeal, true);
  spawnItem(32, 416, ItemNoteAttack, true);
  // 10 is the first timer value without a glint, so only the panels themselves are drawn.
  itemField.glintTimer = 10;
  headless.log.clear();
  drawItems(match);
  EXPECT_EQ(describeLog(), (std::vector<std::string>{
                               "rect 64,96 <- 0,0 32x32 #77",
                               "rect 128,32 <- 224,32 32x32 #77",
                               "rect 32,416 <- 64,64 32x32 #77",
                           }));
  for (const Recorded& r : headless.log) EXPECT_EQ(r.a[7], 1) << "transparent";
}

TEST_F(ItemFieldTest, GlintSwellsAndFadesOverTenSteps) {
  // trunc(sin(g * 0.314) * 255) in single precision.
  const int brightness[10] = {0, 78, 149, 206, 242, 254, 242, 206, 150, 79};
  spawnItem(64, 96, ItemBombUp, true);
  for (int g = 0; g < 10; ++g) {
    // Set by hand so that the item needs no ageing. At g = 5 the angle is 1.57, where the sine is
    // almost 1, and 254.99 is cut to 254.
    itemField.glintTimer = g;
    headless.log.clear();
    drawItems(match);
    const std::string b = std::to_string(brightness[g]);
    // The panel comes first and the glint cell is blended over it. The brightness and blend mode
    // must be put back last, or whatever is drawn next would inherit them.
    EXPECT_EQ(describeLog(), (std::vector<std::string>{
                                 "rect 64,96 <- 32,0 32x32 #77",
                                 "blend 2 200",
                                 "bright " + b + " " + b + " " + b,
                                 "rect 64,96 <- 224,224 32x32 #77",
                                 "bright 255 255 255",
                                 "blend 0 255",
                             }))
        << "glint " << g;
  }
}

TEST_F(ItemFieldTest, WithoutASheetNoPanelIsDrawn) {
  spawnItem(64, 96, ItemBombUp, true);
  pictures.items = 0;
  // Any timer from 10 up would do: the glint is off, so an empty log shows that the panel itself
  // was skipped.
  itemField.glintTimer = 50;
  headless.log.clear();
  drawItems(match);
  EXPECT_TRUE(headless.log.empty());
}

}  // namespace
