// Every effect kind: what it shows first, how long it lives, and the exact
// numbers of its motion and fading.
#include <vector>

#include "effect_fixture.h"
#include "platform/platform.h"

namespace {

using EffectKindTest = EffectTest;

// One row per kind: where it is spawned, the cell its first draw must use, and its life. A life of
// 16 means the effect is still there after pass 15 and gone after pass 16.
struct KindCase {
  int kind, x, y;
  int sheet;           // index into pictures.effects
  int sx, sy, w, h;    // the first picture drawn
  int lives;           // update steps, the removing one included
};

// Kinds that start at a random tick, and those made by spawnDecorations or spawnNumber, have no
// row here; they are checked by their own tests further down.
const KindCase kindCases[] = {
    {EffectBlastFlame, 64, 96, 0, 0, 0, 32, 32, 16},
    {EffectBlastBurst, 64, 96, 0, 0, 32, 32, 32, 24},
    {EffectDebris, 64, 96, 0, 0, 64, 32, 32, 24},
    {EffectFuseSpark, 64, 96, 0, 0, 96, 32, 32, 16},
    {EffectReadyFromRight, 544, 176, 1, 0, 384, 512, 128, 139},
    {EffectReadyFromLeft, -512, 176, 1, 0, 0, 512, 128, 125},
    {EffectCountThree, 272, 304, 1, 0, 128, 128, 128, 32},
    {EffectCountTwo, 272, 304, 1, 128, 128, 128, 128, 32},
    {EffectCountOne, 272, 304, 1, 256, 128, 128, 128, 32},
    {EffectGo, 272, 304, 1, 0, 256, 256, 128, 92},
    {EffectGoEchoLeft, 272, 304, 1, 0, 256, 256, 128, 62},
    {EffectGoEchoRight, 272, 304, 1, 0, 256, 256, 128, 62},
    {EffectGoEchoUp, 272, 304, 1, 0, 256, 256, 128, 62},
    {EffectGoEchoDown, 272, 304, 1, 0, 256, 256, 128, 62},
    {EffectWinner, 544, 176, 2, 0, 0, 512, 128, 166},
    {EffectDrawGame, 272, 240, 2, 0, 384, 512, 128, 182},
    {EffectDrawGameEchoLeft, 272, 240, 2, 0, 384, 512, 128, 62},
    {EffectDrawGameEchoRight, 272, 240, 2, 0, 384, 512, 128, 62},
    {EffectDrawGameEchoUp, 272, 240, 2, 0, 384, 512, 128, 62},
    {EffectDrawGameEchoDown, 272, 240, 2, 0, 384, 512, 128, 62},
    {EffectVictory, 272, 304, 2, 0, 256, 512, 128, 182},
    {EffectVictoryEchoLeft, 272, 304, 2, 0, 256, 512, 128, 62},
    {EffectVictoryEchoRight, 272, 304, 2, 0, 256, 512, 128, 62},
    {EffectVictoryEchoUp, 272, 304, 2, 0, 256, 512, 128, 62},
    {EffectVictoryEchoDown, 272, 304, 2, 0, 256, 512, 128, 62},
    {EffectPortrait1, -512, 176, 2, 0, 128, 128, 128, 128},
    {EffectPortrait2, -512, 176, 2, 128, 128, 128, 128, 128},
    {EffectPortrait3, -512, 176, 2, 256, 128, 128, 128, 128},
    {EffectPortrait4, -512, 176, 2, 384, 128, 128, 128, 128},
    {EffectPuff, 64, 96, 0, 0, 128, 32, 32, 24},
    {EffectDefeatSpin, 64, 96, 0, 0, 160, 32, 32, 81},
    {EffectDefeatSink, 64, 96, 0, 0, 192, 32, 32, 33},
    {EffectDefeatFlash, 64, 96, 0, 0, 224, 32, 32, 48},
    {EffectShellTrail, 64, 96, 4, 0, 0, 128, 128, 8},
    {EffectLargeBurst, 64, 96, 4, 0, 128, 128, 128, 24},
    {EffectRingBurst, 64, 96, 4, 0, 256, 128, 128, 32},
    {EffectShotFlash, 64, 96, 0, 0, 0, 32, 32, 8},
    {EffectNotesCyan, 64, 96, 4, 0, 640, 128, 128, 24},
    {EffectNotesPink, 64, 96, 4, 0, 768, 128, 128, 24},
};

TEST_F(EffectKindTest, EachKindShowsItsCellAndLivesItsSteps) {
  for (const KindCase& c : kindCases) {
    // An empty pool puts the next effect in slot 0, which the checks below rely on.
    clearEffects();
    headless.log.clear();
    spawnEffect(c.x, c.y, c.kind);
    ASSERT_TRUE(effects.pool.used[0]) << c.kind;
    // Drawn before any update, so the recorded cell is the very first picture.
    drawEffects(show);
    const std::vector<Recorded> rects = headlessCalls(Call::Rect);
    ASSERT_EQ(rects.size(), 1u) << c.kind;
    const int* a = rects[0].a;
    // Pictures are centred on a 32-pixel tile whose corner is the spawn position. A banner 512
    // wide at x 544 is drawn at 544 + 16 - 256 = 304, while one 32 wide stays at its own x.
    EXPECT_EQ(a[0], c.x + 16 - c.w / 2) << c.kind;
    EXPECT_EQ(a[1], c.y + 16 - c.h / 2) << c.kind;
    EXPECT_EQ(a[2], c.sx) << c.kind;
    EXPECT_EQ(a[3], c.sy) << c.kind;
    EXPECT_EQ(a[4], c.w) << c.kind;
    EXPECT_EQ(a[5], c.h) << c.kind;
    EXPECT_EQ(a[6], pictures.effects[c.sheet]) << c.kind;
    EXPECT_EQ(a[7], 1) << c.kind;
    EXPECT_EQ(passesUntilGone(0), c.lives) << c.kind;
  }
}

TEST_F(EffectKindTest, NumberLivesNinetyOneStepsRisingAndFading) {
  spawnNumber(200, 100, 5);
  // The drops shrink from 8 to 7, so the fade takes a share of the current alpha rather than a
  // fixed amount.
  const int expectedAlpha[4] = {247, 239, 231, 224};
  for (int step = 1; step <= 90; ++step) {
    updateEffects();
    ASSERT_TRUE(effects.pool.used[0]) << step;
    EXPECT_EQ(effects.pool.slots[0].y, 100 - step);
    if (step <= 4) {
      EXPECT_EQ(effects.pool.slots[0].alpha, expectedAlpha[step - 1]);
    }
  }
  headless.log.clear();
  drawEffects(show);
  const std::vector<Recorded> rects = headlessCalls(Call::Rect);
  ASSERT_EQ(rects.size(), 1u);
  // The digit cell is 32 wide, so centring leaves x at 200. After 90 steps of one pixel, y has
  // gone from 100 to 10.
  EXPECT_EQ(rects[0].a[0], 200);
  EXPECT_EQ(rects[0].a[1], 10);  // last drawn position
  EXPECT_EQ(rects[0].a[2], 5 * 32);
  // Pass 91 removes the number without another visible step.
  updateEffects();
  EXPECT_FALSE(effects.pool.used[0]);
}

// The countdown fades by 0.95f each step, truncating; a product taken in
// single precision would end on 45 instead of 44.
TEST_F(EffectKindTest, CountdownFadeTruncatesEachStep) {
  spawnEffect(272, 304, EffectCountThree);
  std::vector<int> drawnAlpha;
  for (int step = 1; step <= 31; ++step) {
    updateEffects();
    headless.log.clear();
    drawEffects(show);
    const std::vector<Recorded> blends = headlessCalls(Call::Blend);
    // One call turns blending on with the effect's alpha and one turns it off again; without the
    // second, later draws would inherit the fade.
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0].a[0], BlendAlpha);
    EXPECT_EQ(blends[1].a[0], BlendNone);
    EXPECT_EQ(blends[1].a[1], 0);
    // Taken from the blend call rather than from the slot, so this checks what reaches the screen.
    // Index n holds the alpha after step n + 1: 255 * 0.95 = 242.25 gives 242, then 229.9 gives
    // 229.
    drawnAlpha.push_back(blends[0].a[1]);
  }
  EXPECT_EQ(drawnAlpha[0], 242);
  EXPECT_EQ(drawnAlpha[1], 229);
  EXPECT_EQ(drawnAlpha[2], 217);
  EXPECT_EQ(drawnAlpha[3], 206);
  EXPECT_EQ(drawnAlpha[20], 80);
  EXPECT_EQ(drawnAlpha[21], 75);
  EXPECT_EQ(drawnAlpha[30], 44);
  updateEffects();
  EXPECT_EQ(effectCount(), 0);
}

// settled is the x after the given number of steps, when the banner has come to rest; next is the
// x one step later, when it starts to leave.
struct Settle {
  int kind, x, steps, settled, next;
};

// Easing truncates: from the left the banners stop short of the fixed point.
TEST_F(EffectKindTest, BannersSettleWhereTruncationLeavesThem) {
  // Both ready banners head for 256. Cutting off the fraction carries the one from the right onto
  // 256 but holds the one from the left at 253. Each then leaves in the direction it came in, 16
  // pixels in the first step: 256 to 240, and 253 to 269.
  const Settle cases[] = {
      {EffectReadyFromRight, 544, 90, 256, 240},
      {EffectReadyFromLeft, -512, 90, 253, 269},
      {EffectWinner, 544, 120, 216, 200},
      {EffectPortrait1, -512, 120, 493, 509},
  };
  for (const Settle& c : cases) {
    clearEffects();
    spawnEffect(c.x, 176, c.kind);
    for (int step = 0; step < c.steps; ++step) updateEffects();
    EXPECT_EQ(effects.pool.slots[0].x, c.settled) << c.kind;
    EXPECT_EQ(effects.pool.slots[0].y, 176) << c.kind;
    updateEffects();
    EXPECT_EQ(effects.pool.slots[0].x, c.next) << c.kind;
  }
}

TEST_F(EffectKindTest, ResultBannersWaitThenSinkWhileFading) {
  // sunk holds y after each of the first three sinking steps. The drops get smaller: 30, 27 and 24
  // from 240, and 23, 21 and 19 from 304.
  const struct {
    int kind, y, sunk[3];
  } cases[] = {{EffectDrawGame, 240, {270, 297, 321}}, {EffectVictory, 304, {327, 348, 367}}};
  for (const auto& c : cases) {
    clearEffects();
    spawnEffect(272, c.y, c.kind);
    // Through 121 steps the banner neither moves nor fades; the next one begins both at once.
    for (int step = 0; step < 121; ++step) updateEffects();
    EXPECT_EQ(effects.pool.slots[0].y, c.y) << c.kind;
    EXPECT_EQ(effects.pool.slots[0].alpha, 255) << c.kind;
    for (int k = 0; k < 3; ++k) {
      updateEffects();
      EXPECT_EQ(effects.pool.slots[0].y, c.sunk[k]) << c.kind;
    }
    // Three fading steps from full alpha: 255, 242, 229, 217, the same sequence as the countdown.
    EXPECT_EQ(effects.pool.slots[0].alpha, 217) << c.kind;
    EXPECT_EQ(effects.pool.slots[0].x, 272);
  }
}

TEST_F(EffectKindTest, EchoesDriftOnePixelAStepInTheirDirection) {
  const struct {
    int kind, dx, dy;
  } cases[] = {
      {EffectGoEchoLeft, -1, 0}, {EffectGoEchoRight, 1, 0},
      {EffectGoEchoUp, 0, -1}, {EffectGoEchoDown, 0, 1},
      {EffectDrawGameEchoLeft, -1, 0}, {EffectDrawGameEchoRight, 1, 0},
      {EffectDrawGameEchoUp, 0, -1}, {EffectDrawGameEchoDown, 0, 1},
      {EffectVictoryEchoLeft, -1, 0}, {EffectVictoryEchoRight, 1, 0},
      {EffectVictoryEchoUp, 0, -1}, {EffectVictoryEchoDown, 0, 1}};
  for (const auto& c : cases) {
    clearEffects();
    spawnEffect(272, 304, c.kind);
    for (int step = 0; step < 3; ++step) updateEffects();
    EXPECT_EQ(effects.pool.slots[0].x, 272 + 3 * c.dx) << c.kind;
    EXPECT_EQ(effects.pool.slots[0].y, 304 + 3 * c.dy) << c.kind;
    // Echoes have no waiting time: they are at 217 after their first three steps, where the result
    // banners only begin to fade after 121.
    EXPECT_EQ(effects.pool.slots[0].alpha, 217) << c.kind;
  }
}

// Smoke starts at a random tick and lives out the rest of that loop plus six.
TEST_F(EffectKindTest, SmokeLivesOutItsRandomStart) {
  for (int kind : {EffectSmoke, EffectPurpleSmoke}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      // Reseeding has to come before the spawn, since the spawn draws the start tick.
      headlessReset(seed);
      clearEffects();
      spawnEffect(256, 200, kind);
      const Effect start = effects.pool.slots[0];
      ASSERT_GE(start.tick, 0);
      ASSERT_LE(start.tick, 32);
      EXPECT_EQ(start.alpha, 128);
      EXPECT_EQ(start.row, kind == EffectSmoke ? 3 : 4);
      // 192 is six full loops of 32 ticks. Tick 0 gives 32 + 192 = 224 passes and tick 31 gives
      // 193. Tick 32 has nothing left of its loop but still spends one pass on it, so it also
      // gives 193.
      const int expected = (32 - start.tick > 1 ? 32 - start.tick : 1) + 192;
      EXPECT_EQ(passesUntilGone(0), expected) << kind << " tick " << start.tick;
    }
  }
  clearEffects();
  spawnEffect(256, 200, EffectSmoke);
  // Set by hand because the seeds above need not ever draw this end of the range.
  effects.pool.slots[0].tick = 32;  // the far end of the random range
  EXPECT_EQ(passesUntilGone(0), 193);
}

TEST_F(EffectKindTest, SmokeRisesAndLosesOneAlphaAStep) {
  spawnEffect(256, 200, EffectPurpleSmoke);
  for (int step = 1; step <= 130; ++step) {
    updateEffects();
    EXPECT_EQ(effects.pool.slots[0].y, 200 - step);
    // Alpha starts at 128 and reaches 0 at step 128, then has to stay there rather than go
    // negative. The shortest smoke lasts 193 passes, so the slot is still in use at step 130.
    EXPECT_EQ(effects.pool.slots[0].alpha, step < 128 ? 128 - step : 0) << step;
  }
}

TEST_F(EffectKindTest, SprayFlameLivesEightStepsLessItsRandomStart) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    headlessReset(seed);
    clearEffects();
    spawnEffect(64, 64, EffectSprayFlame);
    const int tick = effects.pool.slots[0].tick;
    ASSERT_GE(tick, 0);
    ASSERT_LE(tick, 4);
    headless.log.clear();
    drawEffects(show);
    // The cell advances with every tick, so a flame starting at tick 3 first shows the cell at 96
    // and has 5 passes left. It must be drawn before the passes are counted, as those use the
    // effect up.
    EXPECT_EQ(headlessCalls(Call::Rect)[0].a[2], 32 * tick);
    EXPECT_EQ(passesUntilGone(0), 8 - tick) << tick;
  }
}

// A star drawn with a chosen row; the decorations are only made at random.
int spawnStarOfRow(int row) {
  for (uint32_t seed = 1; seed < 5000; ++seed) {
    headlessReset(seed);
    clearEffects();
    spawnDecorations();
    const int slot = EffectTest::slotOf(EffectStar);
    if (slot >= 0 && effects.pool.slots[slot].row == row) return slot;
  }
  return -1;
}

TEST_F(EffectKindTest, StarTwinklesThroughFourCellsOfItsRow) {
  const int slot = spawnStarOfRow(3);
  ASSERT_GE(slot, 0);
  effects.pool.slots[slot].sheet = 9;  // any non-zero handle records the draw
  for (int step = 1; step <= 31; ++step) {
    updateEffects();
    headless.log.clear();
    drawEffects(show);
    std::vector<Recorded> rects;
    for (const Recorded& r : headlessCalls(Call::Rect)) {
      // The same call may also have made a falling panel; the chosen handle keeps its draw out of
      // the count.
      if (r.a[6] == 9) rects.push_back(r);
    }
    ASSERT_EQ(rects.size(), 1u) << step;
    // Eight steps per cell: steps 1 to 7 show the cell at 0, step 8 moves to 32, and steps 24 to
    // 31 show the last one at 96. Step 32 would need a fifth cell and removes the star instead.
    EXPECT_EQ(rects[0].a[2], 32 * (step / 8)) << step;
    EXPECT_EQ(rects[0].a[3], 96) << step;
  }
  updateEffects();
  EXPECT_FALSE(effects.pool.used[slot]);
}

TEST_F(EffectKindTest, FallingPanelDropsTwoPixelsAStepUntilBelowTheScreen) {
  int slot = -1;
  // Only a random draw makes panels, so seeds are tried until one yields panel 10, whose column
  // and row are both non-zero.
  for (uint32_t seed = 1; seed < 20000 && slot < 0; ++seed) {
    headlessReset(seed);
    clearEffects();
    spawnDecorations();
    const int s = slotOf(EffectFallingPanel);
    if (s >= 0 && effects.pool.slots[s].panel == 10) slot = s;
  }
  ASSERT_GE(slot, 0);
  // Changed after the spawn on purpose: a panel looks up this handle when it is drawn and keeps
  // none of its own.
  images.itempanel = 321;
  const int x = effects.pool.slots[slot].x;
  for (int step = 1; step <= 280; ++step) {
    updateEffects();
    ASSERT_TRUE(effects.pool.used[slot]) << step;
    // It starts at -16, just above the screen, and is still held at 544 after step 280.
    EXPECT_EQ(effects.pool.slots[slot].y, -16 + 2 * step);
  }
  headless.log.clear();
  drawEffects(show);
  // Without this flag the loop would pass even if the panel were never drawn.
  bool drawn = false;
  for (const Recorded& r : headlessCalls(Call::Rect)) {
    if (r.a[6] != 321) continue;
    drawn = true;
    // A panel's position is the centre of its picture, so half of 32 is taken off both
    // coordinates; the other effects are placed by the corner of their tile.
    EXPECT_EQ(r.a[0], x - 16);
    EXPECT_EQ(r.a[1], 544 - 16);
    // The item cells lie eight to a row: 10 % 8 = 2 gives x 64, and 10 / 8 = 1 gives y 32.
    EXPECT_EQ(r.a[2], 64);
    EXPECT_EQ(r.a[3], 32);
  }
  EXPECT_TRUE(drawn);
  updateEffects();  // step 281 takes it to 546 and removes it
  EXPECT_FALSE(effects.pool.used[slot]);
}

}  // namespace
