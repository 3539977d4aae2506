// Bomb sprites: each kind's animation on the bomb sheet, what is never drawn
// from it, and the giant bomb's tint, bob and jitter.
#include "bomb_fixture.h"

namespace {

using BombDrawTest = BombFixture;

constexpr int Sheet = 77;

// Argument 6 of a recorded Rect is the source handle; filtering on it leaves out sprites taken
// from other images.
std::vector<Recorded> rectsOf(int handle) {
  std::vector<Recorded> out;
  for (const Recorded& r : headlessCalls(Call::Rect)) {
    if (r.a[6] == handle) out.push_back(r);
  }
  return out;
}

// Slot 0 is right for shells and shots only while the pool is empty, so callers reset the arena
// first.
int makeBomb(int kind) {
  if (kind == BombKind::Shell) {
    fireShell(32, 7 * 32, 3, 300, 0, NobodyToBlame);
    return 0;
  }
  if (kind == BombKind::Shot) {
    fireShot(32, 7 * 32, 300, 0, NobodyToBlame);
    return 0;
  }
  return BombFixture::lay(8, 7, kind, 3);
}

// Source cell after a number of updates: column = frame, row = the kind's row.
TEST_F(BombDrawTest, EachKindRunsItsRowAtItsOwnPace) {
  struct Case {
    int kind, updates, sourceX, sourceY;
  };
  // Plain advances every 6 updates through 8 frames: 47 / 6 = 7, so x is 224, and 48 wraps to 0.
  // Area takes 3 updates per frame. Trail takes 2 over four frames, so 7 gives frame 3 at x = 96,
  // and Shell takes 2 over two frames.
  const Case cases[] = {
      {BombKind::Plain, 5, 0, 0},    {BombKind::Plain, 6, 32, 0},    {BombKind::Plain, 47, 224, 0},
      {BombKind::Plain, 48, 0, 0},   {BombKind::Pierce, 6, 32, 32},  {BombKind::Heavy, 6, 32, 160},
      {BombKind::Area, 3, 32, 128},  {BombKind::Area, 23, 224, 128}, {BombKind::Area, 24, 0, 128},
      {BombKind::Trail, 2, 32, 192}, {BombKind::Trail, 7, 96, 192},  {BombKind::Trail, 8, 0, 192},
      {BombKind::Shell, 1, 0, 96},   {BombKind::Shell, 2, 32, 96},   {BombKind::Shell, 4, 0, 96},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " after " << c.updates);
    Bomb& b = bomb(makeBomb(c.kind));
    for (int i = 0; i < c.updates; ++i) updateBomb(b);
    headless.log.clear();
    drawBomb(Sheet, b);
    const std::vector<Recorded> rects = rectsOf(Sheet);
    ASSERT_EQ(rects.size(), 1u);
    const int* a = rects[0].a;
    // Compared with the bomb's position after the updates, so the check also holds for a kind that
    // moves.
    EXPECT_EQ(a[0], b.x);
    EXPECT_EQ(a[1], b.y);
    EXPECT_EQ(a[2], c.sourceX);
    EXPECT_EQ(a[3], c.sourceY);
    EXPECT_EQ(a[4], 32);
    EXPECT_EQ(a[5], 32);
    EXPECT_EQ(a[7], 1) << "transparent";
  }
}

TEST_F(BombDrawTest, NothingFromTheSheetWithoutFramesOrWithoutASheet) {
  struct Case {
    const char* what;
    int kind, updates, sheet;
  };
  // Each row has a single reason to draw nothing; the last two differ from a drawable plain bomb
  // only in the missing update or the missing sheet.
  const Case cases[] = {
      {"sniper shot", BombKind::Shot, 1, Sheet},
      {"giant bomb", BombKind::Giant, 1, Sheet},
      {"bomb before its first update", BombKind::Plain, 0, Sheet},
      {"no sheet", BombKind::Plain, 1, 0},
  };
  for (const Case& c : cases) {
    resetArena();
    Bomb& b = bomb(makeBomb(c.kind));
    for (int i = 0; i < c.updates; ++i) updateBomb(b);
    headless.log.clear();
    drawBomb(c.sheet, b);
    EXPECT_TRUE(rectsOf(c.sheet).empty()) << c.what;
  }
}

TEST_F(BombDrawTest, DrawBombsDrawsEveryFilledSlotInOrder) {
  pictures.bombs = Sheet;
  const int first = lay(3, 3, BombKind::Plain, 3);
  const int second = lay(5, 3, BombKind::Area, 3);
  updateBomb(bomb(first));
  updateBomb(bomb(second));
  headless.log.clear();
  drawBombs(match, show);
  const std::vector<Recorded> rects = rectsOf(Sheet);
  ASSERT_EQ(rects.size(), 2u);
  // Cells 3 and 5 start at x = 96 and 160, so the rectangles follow slot order; y = 128 is the
  // Area row, which shows that each bomb uses its own kind.
  EXPECT_EQ(rects[0].a[0], 96);
  EXPECT_EQ(rects[1].a[0], 160);
  EXPECT_EQ(rects[1].a[3], 128);
}

// c = trunc(elapsed / 300 x 255) reddens it, the bob is trunc(16 sin(elapsed
// / 60 x 3.14)), and the jitter spreads over trunc(c x 0.025) pixels around
// the centre. The bomb lies on (256, 224).
TEST_F(BombDrawTest, GiantBombReddensBobsAndJitters) {
  struct Case {
    int elapsed, c;
    int xLow, xHigh, yLow, yHigh;
  };
  // At elapsed 90, c is trunc(76.5) = 76 and the bob is -15. The 128 pixel sprite is centred on a
  // 32 pixel cell, so it starts 48 up and left, at (208, 176), and the bob makes that y 161. The
  // jitter spread is trunc(1.9) = 1, giving x 208 to 209 and y 161 to 162.
  const Case cases[] = {
      {0, 0, 208, 208, 176, 176},     {30, 25, 208, 208, 191, 191},
      {90, 76, 208, 209, 161, 162},   {150, 127, 207, 210, 190, 193},
      {299, 254, 205, 211, 173, 179},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.elapsed);
    images.effectM = 88;
    // Notes the first match draw of a freshly seeded arena. The second reset restores that seed,
    // and since it also empties the images, the handle has to be set again.
    const int expectedNext = matchRandom(1000000);
    resetArena();
    images.effectM = 88;
    pictures.bombs = Sheet;
    Bomb& b = bomb(lay(8, 7, BombKind::Giant, 15, NO_OWNER, 2500, 300));
    updateBomb(b);
    // Set directly after one real update, which avoids running hundreds of them and reaching the
    // end of the fuse at 300.
    b.elapsed = c.elapsed;
    // The jitter is random, so the bounds are tried on 40 shivers rather than on one lucky draw.
    for (int repeat = 0; repeat < 40; ++repeat) {
      shiverGiantBombs(bombPool, show);
      headless.log.clear();
      drawBombs(match, show);
      // Exactly tint, sprite and reset, in that order: nothing comes from the bomb sheet, and full
      // brightness is restored so that later drawing is not reddened.
      ASSERT_EQ(headless.log.size(), 3u);
      const Recorded& tint = headless.log[0];
      const Recorded& sprite = headless.log[1];
      const Recorded& reset = headless.log[2];
      ASSERT_EQ(tint.call, Call::Brightness);
      EXPECT_EQ(tint.a[0], 255);
      EXPECT_EQ(tint.a[1], 255 - c.c);
      EXPECT_EQ(tint.a[2], 255 - c.c);
      ASSERT_EQ(sprite.call, Call::Rect);
      EXPECT_EQ(sprite.a[2], 0);
      EXPECT_EQ(sprite.a[3], 896);
      EXPECT_EQ(sprite.a[4], 128);
      EXPECT_EQ(sprite.a[5], 128);
      EXPECT_EQ(sprite.a[6], 88);
      EXPECT_GE(sprite.a[0], c.xLow);
      EXPECT_LE(sprite.a[0], c.xHigh);
      EXPECT_GE(sprite.a[1], c.yLow);
      EXPECT_LE(sprite.a[1], c.yHigh);
      ASSERT_EQ(reset.call, Call::Brightness);
      EXPECT_EQ(std::vector<int>(reset.a, reset.a + 3), (std::vector<int>{255, 255, 255}));
    }
    EXPECT_EQ(matchRandom(1000000), expectedNext) << "the shiver never draws from the match";
  }
}

}  // namespace
