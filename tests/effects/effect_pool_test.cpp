// The effect pool: slot order, a full pool, effects spawned during the update
// pass, the defeat chain, the draw passes and the digit drawing.
#include <vector>

#include "core/draw.h"
#include "effect_fixture.h"
#include "platform/platform.h"

namespace {

using EffectPoolTest = EffectTest;

constexpr int LongLived = EffectDrawGame;   // stays 182 steps
constexpr int ShortLived = EffectBlastFlame;  // gone after 16 steps

void fillPool(int count, int kind) {
  for (int i = 0; i < count; ++i) spawnEffect(0, 0, kind);
}

TEST_F(EffectPoolTest, NewEffectStartsBlank) {
  const Effect e = blankEffect();
  EXPECT_EQ(e.kind, NoEffect);
  EXPECT_EQ(e.alpha, 255);
  EXPECT_EQ(e.sheet, 0);
  EXPECT_EQ(e.cycles, 0);
  EXPECT_EQ(e.frameCount, 0);
  EXPECT_EQ(e.age, 0);
}

TEST_F(EffectPoolTest, FullPoolRefusesUntilAPassFreesASlot) {
  fillPool(700, LongLived);
  spawnEffect(0, 0, ShortLived);  // slot 700
  fillPool(323, LongLived);
  ASSERT_EQ(effectCount(), EffectSlots);
  Effect before = effects.pool.slots[1023];
  spawnEffect(5, 5, EffectPuff);
  EXPECT_EQ(effectCount(), EffectSlots);
  EXPECT_EQ(slotOf(EffectPuff), -1);
  EXPECT_EQ(effects.pool.slots[1023].kind, before.kind);
  for (int pass = 0; pass < 16; ++pass) updateEffects();
  EXPECT_FALSE(effects.pool.used[700]);
  spawnEffect(5, 5, EffectPuff);
  EXPECT_EQ(slotOf(EffectPuff), 700);
  EXPECT_EQ(effectCount(), EffectSlots);
}

TEST_F(EffectPoolTest, ClearEmptiesEverySlot) {
  fillPool(40, EffectBlastBurst);
  spawnNumber(1, 2, 3);
  clearEffects();
  EXPECT_EQ(effectCount(), 0);
  spawnEffect(0, 0, EffectDebris);
  EXPECT_EQ(slotOf(EffectDebris), 0);
}

// A defeat spin in slot 9 hands over to the sink in the lowest empty slot: one
// that lies before it waits for the next pass, one after it is stepped now.
TEST_F(EffectPoolTest, SuccessorIsSteppedInTheSamePassOnlyInALaterSlot) {
  const struct {
    int slotFiveKind;
    int successorSlot;
    int successorAge;
  } cases[] = {{ShortLived, 5, 0}, {LongLived, 12, 1}};
  for (const auto& c : cases) {
    clearEffects();
    fillPool(5, LongLived);
    spawnEffect(0, 0, c.slotFiveKind);
    fillPool(3, LongLived);
    spawnEffect(40, 50, EffectDefeatSpin);
    fillPool(2, LongLived);
    ASSERT_EQ(slotOf(EffectDefeatSpin), 9);
    for (int pass = 0; pass < 81; ++pass) updateEffects();
    EXPECT_FALSE(effects.pool.used[9]);
    ASSERT_EQ(slotOf(EffectDefeatSink), c.successorSlot);
    const Effect& next = effects.pool.slots[c.successorSlot];
    EXPECT_EQ(next.age, c.successorAge);
    EXPECT_EQ(next.x, 40);
    EXPECT_EQ(next.y, 50);
  }
}

TEST_F(EffectPoolTest, DefeatChainPlaysFourStripsInOnePlace) {
  spawnEffect(96, 128, EffectDefeatSpin);
  for (int pass = 1; pass <= 80; ++pass) updateEffects();
  EXPECT_EQ(slotOf(EffectDefeatSpin), 0);
  updateEffects();  // pass 81: the spin hands over to the sink in slot 1, stepped at once
  EXPECT_EQ(slotOf(EffectDefeatSpin), -1);
  ASSERT_EQ(slotOf(EffectDefeatSink), 1);
  EXPECT_EQ(effects.pool.slots[1].age, 1);
  for (int pass = 82; pass <= 112; ++pass) updateEffects();
  EXPECT_EQ(slotOf(EffectDefeatSink), 1);
  updateEffects();  // pass 113: the flash takes the freed slot 0, first stepped next pass
  EXPECT_EQ(slotOf(EffectDefeatSink), -1);
  ASSERT_EQ(slotOf(EffectDefeatFlash), 0);
  EXPECT_EQ(effects.pool.slots[0].age, 0);
  for (int pass = 114; pass <= 153; ++pass) updateEffects();
  EXPECT_EQ(effectCount(), 1);
  for (int pass = 154; pass <= 161; ++pass) updateEffects();
  // Eight puffs, one per step, each in its own slot while the flash still held slot 0.
  EXPECT_FALSE(effects.pool.used[0]);
  for (int slot = 1; slot <= 8; ++slot) {
    ASSERT_TRUE(effects.pool.used[slot]) << slot;
    EXPECT_EQ(effects.pool.slots[slot].kind, EffectPuff);
    EXPECT_EQ(effects.pool.slots[slot].age, 9 - slot);
    EXPECT_EQ(effects.pool.slots[slot].x, 96);
    EXPECT_EQ(effects.pool.slots[slot].y, 128);
  }
  EXPECT_EQ(effectCount(), 8);
  for (int pass = 162; pass <= 183; ++pass) updateEffects();
  EXPECT_EQ(effectCount(), 1);
  updateEffects();
  EXPECT_EQ(effectCount(), 0);
}

TEST_F(EffectPoolTest, DefeatChainStopsWhenThePoolIsFull) {
  fillPool(EffectSlots, LongLived);
  spawnEffect(0, 0, EffectDefeatSpin);
  EXPECT_EQ(slotOf(EffectDefeatSpin), -1);

  clearEffects();
  fillPool(EffectSlots - 1, LongLived);
  spawnEffect(0, 0, EffectDefeatSpin);  // takes the last free slot
  ASSERT_EQ(slotOf(EffectDefeatSpin), EffectSlots - 1);
  for (int pass = 0; pass < 81; ++pass) updateEffects();
  EXPECT_EQ(slotOf(EffectDefeatSpin), -1);
  EXPECT_EQ(slotOf(EffectDefeatSink), -1);  // nowhere to hand over to
  EXPECT_EQ(effectCount(), EffectSlots - 1);

  // With a slot freed meanwhile the chain goes on there.
  clearEffects();
  spawnEffect(0, 0, ShortLived);
  fillPool(EffectSlots - 2, LongLived);
  spawnEffect(0, 0, EffectDefeatSpin);
  for (int pass = 0; pass < 81; ++pass) updateEffects();
  EXPECT_EQ(slotOf(EffectDefeatSink), 0);
}

TEST_F(EffectPoolTest, NumbersAreDrawnAboveEveryOtherEffect) {
  spawnNumber(100, 100, 7);      // slot 0
  spawnEffect(100, 100, EffectBlastFlame);  // slot 1, a flame drawn later in slot order
  drawEffects(show);
  const std::vector<Recorded> rects = headlessCalls(Call::Rect);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].a[6], pictures.effects[SheetSmallFx]);
  EXPECT_EQ(rects[1].a[6], pictures.effects[SheetDigits]);
  EXPECT_EQ(rects[1].a[2], 7 * 32);
}

TEST_F(EffectPoolTest, OnlyTranslucentEffectsSwitchToAlphaBlending) {
  const struct {
    int alpha;
    bool blends;
  } cases[] = {{255, false}, {254, true}, {0, true}};
  for (const auto& c : cases) {
    clearEffects();
    spawnEffect(0, 0, EffectBlastBurst);
    effects.pool.slots[0].alpha = c.alpha;
    headless.log.clear();
    drawEffects(show);
    std::vector<Call> order;
    for (const Recorded& r : headless.log) order.push_back(r.call);
    const std::vector<Recorded> blends = headlessCalls(Call::Blend);
    if (c.blends) {
      ASSERT_EQ(order.size(), 3u);
      EXPECT_EQ(order[0], Call::Blend);
      EXPECT_EQ(blends[0].a[0], BlendAlpha);
      EXPECT_EQ(blends[0].a[1], c.alpha);
      EXPECT_EQ(order[1], Call::Rect);
    } else {
      for (const Recorded& b : blends) EXPECT_NE(b.a[0], BlendAlpha);
    }
    EXPECT_EQ(blends.back().a[0], BlendNone);  // drawing goes on unblended
  }
}

TEST_F(EffectPoolTest, EffectsWithoutASheetAreNotDrawn) {
  pictures.effects[SheetSmallFx] = 0;
  pictures.effects[SheetDigits] = 0;
  spawnEffect(10, 10, EffectBlastFlame);
  spawnNumber(10, 10, 42);
  drawEffects(show);
  EXPECT_TRUE(headless.log.empty());
}

TEST_F(EffectPoolTest, FallingPanelDrawsItsItemCellCentredOnItsPosition) {
  // Built the way the title screen makes them: seeds until a panel appears.
  int slot = -1;
  for (uint32_t seed = 1; seed < 1000 && slot < 0; ++seed) {
    headlessReset(seed);
    clearEffects();
    spawnDecorations();
    slot = slotOf(EffectFallingPanel);
  }
  ASSERT_GE(slot, 0);
  images.itempanel = 55;
  effects.pool.slots[slot].panel = 18;
  effects.pool.slots[slot].x = 300;
  effects.pool.slots[slot].y = 40;
  headless.log.clear();
  drawEffect(effects.pool.slots[slot]);
  ASSERT_EQ(headless.log.size(), 1u);  // no blend calls around it
  const Recorded& r = headless.log[0];
  EXPECT_EQ(r.call, Call::Rect);
  const int expected[8] = {284, 24, 64, 64, 32, 32, 55, 1};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(r.a[k], expected[k]) << k;
}

// The draws of a decoration come in a fixed order: the chance of a panel,
// its x and panel, then the star's x, y and row.
TEST_F(EffectPoolTest, DecorationsDrawTheirRandomValuesInOrder) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    headlessReset(seed);
    const bool panel = showRandom(3) == 0;
    const int panelX = panel ? showRandom(800) : 0;
    const int panelKind = panel ? showRandom(18) : 0;
    const int starX = showRandom(800);
    const int starY = showRandom(480);
    const int starRow = showRandom(3);

    headlessReset(seed);
    clearEffects();
    pictures.effects[SheetStar] = 17;
    spawnDecorations();
    ASSERT_EQ(effectCount(), panel ? 2 : 1);
    if (panel) {
      const Effect& p = effects.pool.slots[0];
      EXPECT_EQ(p.kind, EffectFallingPanel);
      EXPECT_EQ(p.x, panelX);
      EXPECT_EQ(p.y, -16);
      EXPECT_EQ(p.panel, panelKind);
      EXPECT_EQ(p.cycles, 1);
      EXPECT_EQ(p.sheet, 0);
      EXPECT_EQ(p.frameCount, 0);
    }
    const Effect& s = effects.pool.slots[panel ? 1 : 0];
    EXPECT_EQ(s.kind, EffectStar);
    EXPECT_EQ(s.x, starX);
    EXPECT_EQ(s.y, starY);
    EXPECT_EQ(s.row, starRow);
    EXPECT_EQ(s.sheet, 17);
    EXPECT_EQ(s.width, 32);
    EXPECT_EQ(s.height, 32);
    EXPECT_EQ(s.ticksPerFrame, 8);
    EXPECT_EQ(s.frameCount, 4);
    EXPECT_EQ(s.cycles, 0);
    EXPECT_EQ(s.alpha, 255);
  }
}

TEST_F(EffectPoolTest, DecorationsIntoAFullPoolAddNothing) {
  fillPool(EffectSlots, LongLived);
  for (int call = 0; call < 20; ++call) spawnDecorations();
  EXPECT_EQ(slotOf(EffectFallingPanel), -1);
  EXPECT_EQ(slotOf(EffectStar), -1);
}

struct Digit {
  int x, sx;
};

std::vector<Digit> digitDraws() {
  std::vector<Digit> out;
  for (const Recorded& r : headlessCalls(Call::Rect)) out.push_back({r.a[0], r.a[2]});
  return out;
}

TEST_F(EffectPoolTest, DrawNumberCentresItsDigitsOnX) {
  const struct {
    int value, x, spacing;
    std::vector<Digit> digits;  // in drawing order: last digit first
  } cases[] = {
      {1234, 100, 20, {{130, 128}, {110, 96}, {90, 64}, {70, 32}}},
      {0, 100, 20, {{100, 0}}},
      {9, 50, 32, {{50, 288}}},
      {10, 200, 32, {{216, 0}, {184, 32}}},
      {105, 300, 25, {{325, 160}, {300, 0}, {275, 32}}},
      {10, 100, 25, {{113, 0}, {88, 32}}},  // half of an odd width truncates
      {999999999, 0, 20, {{80, 288}, {60, 288}, {40, 288}, {20, 288}, {0, 288},
                          {-20, 288}, {-40, 288}, {-60, 288}, {-80, 288}}},
  };
  for (const auto& c : cases) {
    headless.log.clear();
    drawNumber(c.value, c.x, 77, c.spacing, 5);
    const std::vector<Digit> drawn = digitDraws();
    ASSERT_EQ(drawn.size(), c.digits.size()) << c.value;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].x, c.digits[i].x) << c.value << " digit " << i;
      EXPECT_EQ(drawn[i].sx, c.digits[i].sx) << c.value << " digit " << i;
    }
    for (const Recorded& r : headlessCalls(Call::Rect)) {
      EXPECT_EQ(r.a[1], 77);
      EXPECT_EQ(r.a[3], 0);
      EXPECT_EQ(r.a[4], 32);
      EXPECT_EQ(r.a[6], 5);
    }
  }
}

}  // namespace
