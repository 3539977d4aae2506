// The arena grid: building a round's stage, drawing it with shake, and the
// cell operations (including pixels off the grid).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "arena/stage.h"
#include "core/assets.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// The fixed seed makes every run draw the same numbers; tests that replay draws reseed for
// themselves. Empty pictures mean there is no tile sheet until a test sets one.
class StageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset(1234);
    resetMatch();
    resetShow();
    pictures = Pictures{};
  }
};

int countCode(int code) {
  int n = 0;
  for (int t : stage.tiles) n += t == code ? 1 : 0;
  return n;
}

bool isCornerReserved(int i) { return cornerLayout[i] == 2; }

TEST_F(StageTest, OpenLayoutHasOnlyWallsAndFloor) {
  // Dirty values go in first, so the checks below tell what loading resets (hidden items, danger,
  // shake) from what it must leave alone.
  pictures.stageTiles = 77;
  show.shake = 9;
  stage.hideCount[3] = 5;
  for (int& d : stage.danger) d = 4;
  loadStageLayout(openLayout);
  // 102 walls and 153 floor cells make up all 255 cells of the 17 by 15 grid, so no other code can
  // be present.
  EXPECT_EQ(countCode(TileWall), 102);
  EXPECT_EQ(countCode(TileFloor), 153);
  for (int i = 0; i < StageCells; ++i) {
    EXPECT_EQ(stage.hiddenItem[i], -1);
    EXPECT_EQ(stage.danger[i], 0);
  }
  EXPECT_EQ(show.shake, 0);
  // The tile sheet belongs to the match and the counts to the round set-up.
  EXPECT_EQ(pictures.stageTiles, 77);
  EXPECT_EQ(stage.hideCount[3], 5);
}

TEST_F(StageTest, CornerLayoutKeepsWallsAndFreesTheStartCorners) {
  loadStageLayout(cornerLayout);
  EXPECT_EQ(countCode(TileSoft), 12);  // reserved cells load as code 2
  // Scattering also turns the reserved cells into floor; until it runs they still carry the soft
  // block code.
  scatterSoftBlocks();
  int walls = 0;
  for (int i = 0; i < StageCells; ++i) {
    if (cornerLayout[i] == 1) {
      EXPECT_EQ(stage.tiles[i], TileWall) << i;
      ++walls;
    } else if (isCornerReserved(i)) {
      EXPECT_EQ(stage.tiles[i], TileFloor) << i;
    } else {
      EXPECT_TRUE(stage.tiles[i] == TileFloor || stage.tiles[i] == TileSoft) << i;
    }
  }
  EXPECT_EQ(walls, 102);
  // Written as row * 17 + column: the cells just inside the four corners of the border.
  for (int corner : {1 * 17 + 1, 1 * 17 + 15, 13 * 17 + 1, 13 * 17 + 15}) {
    EXPECT_EQ(stage.tiles[corner], TileFloor);
  }
}

// One draw of 0..100 per free cell, in row-major order, a block above 30.
TEST_F(StageTest, ScatterDrawsOncePerFreeCellInRowOrder) {
  headlessReset(99);
  loadStageLayout(cornerLayout);
  scatterSoftBlocks();
  // This draw marks where the generator stands after scattering. The replay below must arrive at
  // the same number, which shows that walls and reserved cells used up no draws.
  const int after = matchRandom(1000000);
  std::vector<int> expected(StageCells);
  headlessReset(99);
  for (int i = 0; i < StageCells; ++i) {
    if (cornerLayout[i] == 0) {
      // The bound is inclusive, so 31 to 100 give a block: 70 of 101 values.
      expected[i] = matchRandom(100) > 30 ? TileSoft : TileFloor;
    } else {
      expected[i] = cornerLayout[i] == 1 ? TileWall : TileFloor;
    }
  }
  for (int i = 0; i < StageCells; ++i) EXPECT_EQ(stage.tiles[i], expected[i]) << i;
  EXPECT_EQ(matchRandom(1000000), after);
}

TEST_F(StageTest, SoftBlockOddsAreSeventyInHundredAndOne) {
  long blocks = 0;
  const int seeds = 300;
  for (int seed = 1; seed <= seeds; ++seed) {
    headlessReset(static_cast<uint32_t>(seed));
    loadStageLayout(cornerLayout);
    scatterSoftBlocks();
    blocks += countCode(TileSoft);
  }
  // 141 is the number of free cells: 255 less 102 walls and 12 reserved. Over 300 seeds that gives
  // 42,300 draws, with a standard deviation near 0.002, so the tolerance is wide for chance but
  // narrow enough to notice a changed threshold.
  const double share = static_cast<double>(blocks) / (141.0 * seeds);
  EXPECT_NEAR(share, 70.0 / 101.0, 0.015);
}

// 95 soft blocks on the open layout: the first 95 floor cells.
void layNinetyFiveBlocks() {
  // Loading also sets every hidden item to -1, so the tests start with nothing under the blocks.
  loadStageLayout(openLayout);
  int laid = 0;
  for (int& t : stage.tiles) {
    if (t == TileFloor && laid < 95) {
      t = TileSoft;
      ++laid;
    }
  }
}

TEST_F(StageTest, HideItemsPutsOneItemUnderEachChosenBlock) {
  layNinetyFiveBlocks();
  clearHideCounts();
  // These add up to 39, well below the 95 blocks, so each kind can be placed in full. Finding 39
  // separate cells afterwards shows that no item replaced another.
  const int counts[7] = {10, 10, 10, 2, 2, 4, 1};
  for (int k = 0; k < 7; ++k) stage.hideCount[k] = counts[k];
  hideItems();
  int perKind[32] = {};
  int hidden = 0;
  for (int i = 0; i < StageCells; ++i) {
    if (stage.hiddenItem[i] == -1) continue;
    EXPECT_EQ(stage.tiles[i], TileSoft) << i;
    ASSERT_GE(stage.hiddenItem[i], 0);
    ASSERT_LT(stage.hiddenItem[i], 7);
    ++perKind[stage.hiddenItem[i]];
    ++hidden;
  }
  EXPECT_EQ(hidden, 39);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(perKind[k], counts[k]) << k;
    EXPECT_EQ(stage.hideCount[k], 0) << k;
  }
  // Kinds that were not asked for keep the -1 of clearHideCounts, whereas a kind that was fully
  // placed ends at 0.
  for (int k = 7; k < ItemKinds; ++k) EXPECT_EQ(stage.hideCount[k], -1);
}

// Too few blocks: each kind gives up after 1,000,001 attempts (a column and a
// row each), so the generator has moved on by exactly that many draws.
TEST_F(StageTest, HideItemsGivesUpAfterItsAttemptLimit) {
  headlessReset(7);
  loadStageLayout(openLayout);
  stage.tiles[1 * 17 + 1] = TileSoft;
  stage.tiles[1 * 17 + 2] = TileSoft;
  stage.tiles[3 * 17 + 5] = TileSoft;
  clearHideCounts();
  // Kind 0 wants five but there are three blocks, so it takes them all and is left with 2. Kind 1
  // then finds no free block and keeps its 1.
  stage.hideCount[0] = 5;
  stage.hideCount[1] = 1;
  hideItems();
  EXPECT_EQ(stage.hideCount[0], 2);
  EXPECT_EQ(stage.hideCount[1], 1);
  for (int i : {1 * 17 + 1, 1 * 17 + 2, 3 * 17 + 5}) EXPECT_EQ(stage.hiddenItem[i], 0);
  const int after = matchRandom(1000000);
  headlessReset(7);
  // Both kinds run to the limit, hence twice the attempts. Column comes before row, and the
  // inclusive bounds 16 and 14 span the 17 columns and 15 rows. Swapping the two calls would
  // change the numbers drawn.
  for (int attempt = 0; attempt < 2 * 1000001; ++attempt) {
    matchRandom(16);
    matchRandom(14);
  }
  EXPECT_EQ(matchRandom(1000000), after);
}

struct TileDraw {
  int x, y, sx, sy;
};

std::vector<TileDraw> tileDraws() {
  std::vector<TileDraw> out;
  for (const Recorded& r : headlessCalls(Call::Rect)) out.push_back({r.a[0], r.a[1], r.a[2], r.a[3]});
  return out;
}

TEST_F(StageTest, DrawStageWithoutShakeLaysTheGridAtTheOrigin) {
  const int sheet = headlessImage(256, 256, std::vector<uint32_t>(256 * 256, 0xff808080u));
  pictures.stageTiles = sheet;
  loadStageLayout(cornerLayout);
  // The bomb cell is drawn from (224, 224), which is column 7 and row 7 of a sheet eight tiles
  // wide, so its code is 7 * 8 + 7 = 63.
  stage.tiles[2 * 17 + 3] = bombCell;
  shakeStage(show);
  drawStage(match, show);
  const std::vector<Recorded> rects = headlessCalls(Call::Rect);
  // Stops the test here on a wrong count, since the loop indexes rects by cell.
  ASSERT_EQ(rects.size(), 255u);
  for (int i = 0; i < StageCells; ++i) {
    const int* a = rects[i].a;
    const int code = stage.tiles[i];
    EXPECT_EQ(a[0], 32 * (i % 17));
    EXPECT_EQ(a[1], 32 * (i / 17));
    EXPECT_EQ(a[2], 32 * (code % 8));
    EXPECT_EQ(a[3], 32 * (code / 8));
    EXPECT_EQ(a[4], 32);
    EXPECT_EQ(a[5], 32);
    EXPECT_EQ(a[6], sheet);
    EXPECT_EQ(a[7], 1);
  }
  EXPECT_EQ(rects[2 * 17 + 3].a[2], 224);  // a bomb's floor tile
  EXPECT_EQ(rects[2 * 17 + 3].a[3], 224);
  EXPECT_EQ(rects[2 * 17 + 2].a[2], 32);   // a pillar
  EXPECT_EQ(rects[1 * 17 + 1].a[2], 64);   // an unscattered reserved cell
}

TEST_F(StageTest, ShakeOffsetsTheTilesAndDecaysByOnePerPicture) {
  pictures.stageTiles = headlessImage(2, 2, std::vector<uint32_t>(4, 0xffffffffu));
  loadStageLayout(openLayout);
  show.shake = 24;
  headlessReset(55);
  std::vector<int> expectedX, expectedY;
  // Works out the offsets in advance from the same seed, x before y. A strength of 24 gives -12 to
  // 12; an odd one is lopsided, so 3 gives -1 to 2. The separate statements fix the order of the
  // two draws.
  for (int a = 24; a >= 0; --a) {
    expectedX.push_back(showRandom(a) - a / 2);
    expectedY.push_back(showRandom(a) - a / 2);
  }
  headlessReset(55);
  // 25 pictures take the strength from 24 to 0; the last is drawn with no offset.
  for (int call = 0; call <= 24; ++call) {
    EXPECT_EQ(show.shake, 24 - call);
    headless.log.clear();
    shakeStage(show);
    drawStage(match, show);
    const std::vector<TileDraw> draws = tileDraws();
    ASSERT_EQ(draws.size(), 255u);
    const int a = 24 - call;
    EXPECT_GE(draws[0].x, -(a / 2));
    EXPECT_LE(draws[0].x, a - a / 2);
    EXPECT_EQ(draws[0].x, expectedX[call]) << call;
    EXPECT_EQ(draws[0].y, expectedY[call]) << call;
    // The whole grid moves as one.
    EXPECT_EQ(draws[254].x, draws[0].x + 32 * 16);
    // Cell 254 is column 16, row 14, the far corner from cell 0.
    EXPECT_EQ(draws[254].y, draws[0].y + 32 * 14);
  }
  EXPECT_EQ(show.shake, 0);
  // At zero the decay stops rather than going negative.
  shakeStage(show);
  EXPECT_EQ(show.shake, 0);
  // Drawing again shows the same place: only a new picture shakes.
  headless.log.clear();
  drawStage(match, show);
  const std::vector<TileDraw> again = tileDraws();
  headless.log.clear();
  drawStage(match, show);
  EXPECT_EQ(tileDraws()[0].x, again[0].x);
  EXPECT_EQ(tileDraws()[0].y, again[0].y);
}

// The decay belongs to shakeStage and not to drawing, so a missing sheet cannot leave the stage
// shaking.
TEST_F(StageTest, NoTileSheetDrawsNothingButShakeStillDecays) {
  loadStageLayout(openLayout);
  show.shake = 3;
  shakeStage(show);
  drawStage(match, show);
  EXPECT_TRUE(headlessCalls(Call::Rect).empty());
  EXPECT_EQ(show.shake, 2);
}

// Integer division drops the fraction, so -31 / 32 is 0 and pixels -31 to -1 count as the first
// column or row; -32 is the first one rejected. (48, 80) is column 1, row 2, cell 35. Column 17
// must be refused explicitly, because (544, 0) would otherwise come out as cell 17, the start of
// the next row.
TEST_F(StageTest, CellIndexTruncatesTowardZeroAndRejectsPixelsOffTheGrid) {
  struct Case {
    int x, y, index;
  } cases[] = {
      {0, 0, 0},           {-16, -16, 0},      {-31, 5, 0},      {31, 31, 0},
      {32, 0, 1},          {543, 479, 254},    {48, 80, 2 * 17 + 1},
      {-32, 0, -1},        {0, -32, -1},       {544, 0, -1},     {0, 480, -1},
      {-100000, 7, -1},    {7, 1 << 30, -1},   {1 << 30, 1 << 30, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(cellIndexAt(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST_F(StageTest, CellOperationsActOnTheCellOfAPixel) {
  loadStageLayout(openLayout);
  // Pixel (101, 63) lies inside cell (3, 1); the calls below use other pixels of that cell and
  // must reach the same one.
  markBombCell(3 * 32 + 5, 32 + 31);  // cell (3, 1)
  EXPECT_EQ(stage.tiles[1 * 17 + 3], bombCell);
  EXPECT_EQ(tileAt(3 * 32, 32).code, bombCell);
  EXPECT_TRUE(tileAt(3 * 32, 32).blocks);
  clearCell(3 * 32 + 31, 32);
  EXPECT_EQ(stage.tiles[1 * 17 + 3], TileFloor);
  EXPECT_FALSE(tileAt(3 * 32, 32).blocks);
  EXPECT_TRUE(tileAt(-16, -16).blocks);  // the corner wall, cell 0

  stage.tiles[1 * 17 + 5] = TileSoft;
  stage.hiddenItem[1 * 17 + 5] = 12;
  EXPECT_EQ(tileAt(160, 40).code, TileSoft);
  EXPECT_EQ(takeHiddenItem(170, 50), 12);
  // Taking an item removes it, so the second call finds nothing.
  EXPECT_EQ(takeHiddenItem(170, 50), -1);
}

TEST_F(StageTest, CellOperationsOffTheGridTouchNothing) {
  loadStageLayout(cornerLayout);
  // With an item in every cell, a lookup that strayed onto the grid would return 3 instead of -1.
  for (int& h : stage.hiddenItem) h = 3;
  show.shake = 5;
  StageGrid before;
  // A byte copy of the whole grid lets the final comparison catch a write to any of its fields.
  std::memcpy(&before, &stage, sizeof stage);
  const int xs[] = {-32, -1000, 544, 600, 10, 10};
  const int ys[] = {10, 10, 10, 10, -32, 480};
  for (int k = 0; k < 6; ++k) {
    markBombCell(xs[k], ys[k]);
    clearCell(xs[k], ys[k]);
    EXPECT_EQ(takeHiddenItem(xs[k], ys[k]), -1);
    const TileInfo t = tileAt(xs[k], ys[k]);
    // Off the grid reads as a blocking wall, so a caller needs no bounds check of its own before
    // asking about a pixel.
    EXPECT_EQ(t.code, TileWall);
    EXPECT_TRUE(t.blocks);
  }
  EXPECT_EQ(std::memcmp(&before, &stage, sizeof stage), 0);
}

}  // namespace
