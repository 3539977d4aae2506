// The event board: which events are picked, how long the warning lasts,
// what the warning looks like, and when each kind strikes and delivers.
#include <set>
#include <utility>

#include "stage_event_fixture.h"
#include "odds.h"

namespace {

using StageEvents = StageEventFixture;

TEST_F(StageEvents, PickFavoursTheGiftTheGiantBombAndTheMixedRains) {
  // Kinds 0, 1, 7 and 8 come 8 times in 37, each single-item rain once.
  expectOdds(
      [] {
        // Each draw starts on an empty board, so the pick is read from slot 0, and it has to be
        // read before the board is cleared. Over 37000 draws a weight of 8 expects 8000 picks,
        // give or take about 317, and a weight of 1 expects 1000, give or take about 125.
        pickStageEvent();
        const int kind = eventIn(0)->kind;
        clearStageEvents();
        return kind;
      },
      {8, 8, 1, 1, 1, 1, 1, 8, 8}, 37000);
}

TEST_F(StageEvents, PickStartsAWarningAndSoundsTheAlarm) {
  pickStageEvent();
  ASSERT_EQ(eventCount(), 1);
  EXPECT_EQ(eventIn(0)->eventPhase, EventPhase::Warning);
  EXPECT_EQ(eventIn(0)->timer, 0);
  EXPECT_EQ(soundsPlayed(), std::vector<int>{SoundDanger});
}

TEST_F(StageEvents, FullBoardIgnoresThePickButStillSoundsTheAlarm) {
  for (int i = 0; i < EventBoardSlots; ++i) addStageEvent(RainBombs);
  // Drops whatever filling the board logged, so the sound checked below can only come from the
  // refused pick.
  headless.log.clear();
  pickStageEvent();
  EXPECT_EQ(eventCount(), EventBoardSlots);
  for (int i = 0; i < EventBoardSlots; ++i) EXPECT_EQ(eventIn(i)->kind, RainBombs);
  EXPECT_EQ(soundsPlayed(), std::vector<int>{SoundDanger});
}

TEST_F(StageEvents, WarnFor182UpdatesStrikeOnThe183rdDeliverOnThe184th) {
  const struct {
    int kind;
    int smoke;           // bursts at the strike
    bool giftAtStrike;   // the gift needs no delivery step
  } cases[] = {
      {BazookaGift, 0, true},  {GiantBombDrop, 24, false}, {RainBombUp, 32, false},
      {RainRandomItems, 32, false}, {RainBombs, 32, false},
  };
  for (const auto& c : cases) {
    resetStageEvents();
    // The gift needs a live fighter to arm; for the other kinds the same fighter shows that the
    // strike hands out no rockets.
    Player& p = fighter(0, 1, 1);
    addStageEvent(c.kind);
    updates(182);
    ASSERT_NE(eventIn(0), nullptr) << c.kind;
    ASSERT_EQ(eventIn(0)->eventPhase, EventPhase::Strike) << c.kind;
    // A timer of 1 means the phase acts on the next update, the same state placeEvent sets up
    // directly.
    EXPECT_EQ(eventIn(0)->timer, 1);
    EXPECT_TRUE(soundsPlayed().empty());

    updates(1);
    EXPECT_EQ(effectsOfKind(EffectPurpleSmoke), c.smoke) << c.kind;
    EXPECT_EQ(p.rockets, c.giftAtStrike ? 10 : 0);
    // The gift has already left the board here, so the delivery checks below would find no event
    // in slot 0.
    if (c.giftAtStrike) {
      EXPECT_EQ(eventCount(), 0);
      continue;
    }
    EXPECT_EQ(plays(SoundPushoo), 1);
    ASSERT_NE(eventIn(0), nullptr);
    ASSERT_EQ(eventIn(0)->eventPhase, EventPhase::Delivery);
    EXPECT_EQ(bombCount() + itemCount(), 0) << "nothing lands with the smoke";

    updates(1);
    EXPECT_EQ(eventCount(), 0) << c.kind;
    EXPECT_GT(bombCount() + itemCount(), 0) << c.kind;
  }
}

// The playfield's last cell starts at (512, 448), which makes it 544 by 480 pixels with its middle
// at (272, 240). A reach of 64 therefore allows x from 208 to 336, and 128 allows 144 to 400.
TEST_F(StageEvents, SmokeBurstsStayAroundTheMiddle) {
  const struct {
    int kind, reach;  // farthest a burst's corner lies from (272, 240)
  } cases[] = {{GiantBombDrop, 64}, {RainPower, 128}};
  for (const auto& c : cases) {
    resetStageEvents();
    placeEvent(c.kind, EventPhase::Strike);
    updates(1);
    std::set<std::pair<int, int>> spots;
    forEachUsed(effects.pool, [&](int, Effect& e) {
      EXPECT_LE(std::abs(e.x - 272), c.reach);
      EXPECT_LE(std::abs(e.y - 240), c.reach);
      spots.insert({e.x, e.y});
    });
    EXPECT_GT(spots.size(), 10u) << "scattered, not stacked";
  }
}

// The blend parameter of each warning overlay drawn, in order.
std::vector<int> overlayAlphas() {
  headless.log.clear();
  drawStageEvents(match);
  std::vector<int> alphas;
  for (const Recorded& r : headlessCalls(Call::Blend)) {
    // The closing switch back to BlendNone is also logged as a blend call, so it is filtered out
    // to leave one entry per warning.
    if (r.a[0] == BlendAlpha) alphas.push_back(r.a[1]);
  }
  return alphas;
}

// The sine repeats every 120 updates, so a warning lights up twice, with a dark gap from 60 to
// 120. Timers 0 to 181 are all the values a warning passes through before it turns into a strike.
TEST_F(StageEvents, WarningShowsWhileTheSineIsPositive) {
  addStageEvent(RainBombs);
  for (int timer = 0; timer <= 181; ++timer) {
    eventIn(0)->timer = timer;
    const std::vector<int> alphas = overlayAlphas();
    // The overlay's blend call is made even in the dark stretch, just with a parameter that is not
    // positive.
    ASSERT_EQ(alphas.size(), 1u);
    const bool shown = (timer >= 1 && timer <= 59) || (timer >= 121 && timer <= 179);
    EXPECT_EQ(alphas[0] > 0, shown) << "timer " << timer << " alpha " << alphas[0];
  }
  const struct {
    int timer, alpha;
  } peaks[] = {{1, 6}, {15, 90}, {30, 127}, {59, 6}, {150, 127}, {179, 7}};
  for (const auto& p : peaks) {
    eventIn(0)->timer = p.timer;
    EXPECT_EQ(overlayAlphas(), std::vector<int>{p.alpha}) << "timer " << p.timer;
  }
}

TEST_F(StageEvents, WarningLaysThePanelOverTheWholePlayfield) {
  addStageEvent(GiantBombDrop);
  eventIn(0)->timer = 30;
  headless.log.clear();
  drawStageEvents(match);
  std::set<std::pair<int, int>> cells;
  for (const Recorded& r : headlessCalls(Call::Rect)) {
    EXPECT_EQ(r.a[2], 192);
    EXPECT_EQ(r.a[3], 224);
    EXPECT_EQ(r.a[4], 32);
    EXPECT_EQ(r.a[5], 32);
    EXPECT_EQ(r.a[6], FakePanel);
    EXPECT_EQ(r.a[7], 1) << "transparent";
    cells.insert({r.a[0], r.a[1]});
  }
  // The set merges repeated positions, so its size counts distinct cells; pairs sort by x and then
  // y, which puts the top left cell first and the bottom right one last.
  EXPECT_EQ(cells.size(), static_cast<size_t>(StageCells));
  EXPECT_EQ(*cells.begin(), std::make_pair(0, 0));
  EXPECT_EQ(*cells.rbegin(), std::make_pair(512, 448));
  // Blending must be switched off last, or whatever is drawn next would inherit the overlay's
  // transparency.
  const Recorded last = headless.log.back();
  EXPECT_EQ(last.call, Call::Blend);
  EXPECT_EQ(last.a[0], BlendNone);
  EXPECT_EQ(last.a[1], 0);
}

TEST_F(StageEvents, OnlyWarningsAreDrawnAndEachDrawsItsOwnOverlay) {
  placeEvent(RainBombs, EventPhase::Strike);
  placeEvent(GiantBombDrop, EventPhase::Delivery);
  EXPECT_TRUE(overlayAlphas().empty());
  // The two events placed above hold slots 0 and 1, so these warnings land in 2 and 3 and their
  // overlays come out in slot order.
  addStageEvent(BazookaGift);
  addStageEvent(RainSpeedUp);
  eventIn(2)->timer = 30;
  eventIn(3)->timer = 15;
  EXPECT_EQ(overlayAlphas(), (std::vector<int>{127, 90}));
}

}  // namespace
