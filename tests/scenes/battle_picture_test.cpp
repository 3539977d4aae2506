// A battle's picture: drawing reads the match and changes nothing, and a
// fast-forwarded frame is eight ordinary steps shown as one picture.
#include "core/sight_choice.h"
#include "core/match_walk.h"
#include "core/screen_words.h"
#include "event_fixture.h"
#include "fighters/damage.h"

namespace {

constexpr unsigned Everything = ShowItems | ShowBombs | ShowFighters | ShowEffects | ShowEvents;

class BattlePicture : public EventSceneTest {
 protected:
  // Four computer fighters, one of them hurt, a giant bomb ticking and the
  // arena shaking: every change that a picture makes has something to do.
  static void busyEventMatch() {
    eventMatch({SourceComputer, SourceComputer, SourceComputer, SourceComputer});
    layBomb(256, 224, BombKind::Giant, 15, NO_OWNER, 2500, 300);
    hurtFighter(*playerAt(2), 3000, NobodyToBlame);
    show.shake = 12;
  }
};

int arenaPictures() {
  int tiles = 0;
  for (const Recorded& r : headlessCalls(Call::Rect)) tiles += r.a[6] == pictures.stageTiles;
  return tiles / StageCells;
}

TEST_F(BattlePicture, DrawingChangesNeitherRecordNorGenerator) {
  busyEventMatch();
  for (int frame = 0; frame < 400; ++frame) {
    runFrame();
    if (frame % 40 != 0) continue;
    MatchSave matchBefore, matchAfter;
    ShowSave showBefore, showAfter;
    saveMatch(matchBefore);
    saveShow(showBefore);
    for (int again = 0; again < 3; ++again) drawBattle(match, show, Everything);
    saveMatch(matchAfter);
    saveShow(showAfter);
    ASSERT_EQ(fullDigest(matchBefore), fullDigest(matchAfter))
        << "frame " << frame << ": " << firstDifference(matchBefore.match, matchAfter.match);
    ASSERT_EQ(fullDigest(showBefore), fullDigest(showAfter))
        << "frame " << frame << ": " << firstDifference(showBefore.show, showAfter.show);
  }
}

// The same eight steps, once as eight frames and once as one fast-forwarded
// frame, end in the same match and the same picture; the fast-forwarded
// frame draws the arena once.
TEST_F(BattlePicture, FastForwardIsEightStepsAndOnePicture) {
  busyEventMatch();
  runFrame();
  MatchSave start;
  ShowSave startShow;
  saveMatch(start);
  saveShow(startShow);

  headless.log.clear();
  for (int frame = 0; frame < 8; ++frame) runFrame();
  EXPECT_EQ(arenaPictures(), 8);
  MatchSave stepped;
  ShowSave steppedShow;
  saveMatch(stepped);
  saveShow(steppedShow);
  std::vector<Recorded> lastPicture;
  headless.log.clear();
  drawBattle(match, show, PlayLayers | ShowEvents);
  lastPicture = headless.log;

  restoreMatch(start);
  restoreShow(startShow);
  eventSkipState = -1;
  headless.log.clear();
  runFrame();
  EXPECT_EQ(arenaPictures(), 1);
  eventSkipState = stepped.match.counters.eventSkipState;
  MatchSave forwarded;
  ShowSave forwardedShow;
  saveMatch(forwarded);
  saveShow(forwardedShow);
  EXPECT_EQ(fullDigest(forwarded), fullDigest(stepped))
      << firstDifference(forwarded.match, stepped.match);
  // The music moves once a frame, not once a step; everything else shown is the same.
  forwardedShow.show.music = steppedShow.show.music;
  EXPECT_EQ(fullDigest(forwardedShow), fullDigest(steppedShow))
      << firstDifference(forwardedShow.show, steppedShow.show);
  headless.log.clear();
  drawBattle(match, show, PlayLayers | ShowEvents);
  EXPECT_EQ(headless.log.size(), lastPicture.size());
}

}  // namespace

namespace {

int firstRect(int handle, int x, int y) {
  for (size_t i = 0; i < headless.log.size(); ++i) {
    const Recorded& r = headless.log[i];
    if (r.call == Call::Rect && r.a[6] == handle && (x < 0 || (r.a[0] == x && r.a[1] == y))) return (int)i;
  }
  return -1;
}

// A bomb held overhead is drawn over every fighter, its carrier's body
// included, while a bomb on the floor stays under them as ever.
TEST_F(BattlePicture, CarriedBombIsDrawnOverTheFighters) {
  eventMatch({SourceComputer, SourceComputer, SourceComputer, SourceComputer});
  pictures.bombs = images.bomb;
  for (int slot = 0; slot < 4; ++slot) pictures.fighters[slot] = images.zindrop_siro;
  Player& carrier = *playerAt(1);
  layBomb(96, 96, BombKind::Plain, 3, NO_OWNER, 2500, 180);
  layBomb(160, 96, BombKind::Plain, 3, NO_OWNER, 2500, 180);
  int slots[2] = {-1, -1}, n = 0;
  forEachUsed(bombPool.pool, [&](int slot, const Bomb&) { slots[n++] = slot; });
  ASSERT_EQ(n, 2);
  Bomb& held = bombPool.pool.slots[slots[1]];
  held.motion = BombMotion::Held;
  held.carrier = 1;
  Bomb& lying = bombPool.pool.slots[slots[0]];
  updateBomb(lying);
  updateBomb(held);  // hangs it over its carrier
  ASSERT_EQ(held.y, carrier.y - 16);
  headless.log.clear();
  drawBattle(match, show, Everything);
  const int heldAt = firstRect(pictures.bombs, held.x - held.width / 2 + 16, held.y - held.height / 2 + 16);
  const int lyingAt = firstRect(pictures.bombs, lying.x - lying.width / 2 + 16, lying.y - lying.height / 2 + 16);
  ASSERT_GE(heldAt, 0);
  ASSERT_GE(lyingAt, 0);
  int lastBody = -1, firstBody = -1;
  for (size_t i = 0; i < headless.log.size(); ++i) {
    const Recorded& r = headless.log[i];
    if (r.call != Call::Rect || r.a[6] != images.zindrop_siro) continue;
    if (firstBody < 0) firstBody = (int)i;
    lastBody = (int)i;
  }
  ASSERT_GE(firstBody, 0);
  EXPECT_GT(heldAt, lastBody) << "the carried bomb over the fighters";
  EXPECT_LT(lyingAt, firstBody) << "a lying bomb under them";
  int drawnAgain = 0;
  for (const Recorded& r : headlessCalls(Call::Rect)) drawnAgain += r.a[6] == pictures.bombs && r.a[0] == held.x;
  EXPECT_EQ(drawnAgain, 1) << "drawn once";
}

// In play every fighter, the computer's too, carries its own number under
// its feet: its marker's letters, small, centred under it; a fighter out of
// the round carries none.
TEST_F(BattlePicture, EveryFighterCarriesItsNumberUnderItsFeet) {
  eventMatch({SourceComputer, 0, SourceComputer, SourceComputer});
  playerAt(3)->dead = 1;
  headless.log.clear();
  drawBattle(match, show, PlayLayers);
  for (int slot = 0; slot < 4; ++slot) {
    const Player& p = *playerAt(slot);
    int found = 0;
    for (const Recorded& r : headlessCalls(Call::Stretched)) {
      if (r.a[8] != images.select || r.a[5] != MarkerTop) continue;
      if (r.a[4] != MarkerW * slot) continue;
      ++found;
      EXPECT_EQ(r.a[6], MarkerW);
      EXPECT_EQ(r.a[7], MarkerLetterH) << "the letters without the pointer";
      EXPECT_EQ(r.a[0] + r.a[2], 2 * p.x + 32) << "centred under fighter " << slot;
      EXPECT_GE(r.a[1], p.y + 16) << "under the fighter's middle";
      EXPECT_LE(r.a[3], p.y + 48) << "just under its feet";
      EXPECT_LT(r.a[2] - r.a[0], MarkerW) << "smaller than the marker";
    }
    EXPECT_EQ(found, slot == 3 ? 0 : 1) << "fighter " << slot;
  }
}

// With high contrast every fighter still in the round, the computer's too,
// carries its full marker over its head all through play; without, none
// does once the countdown is over.
TEST_F(BattlePicture, HighContrastMarksEveryFighterOverItsHead) {
  for (const bool on : {false, true}) {
    sightChoice.highContrast = on;
    eventMatch({SourceComputer, 0, SourceComputer, SourceComputer});
    playerAt(3)->dead = 1;
    headless.log.clear();
    drawBattle(match, show, PlayLayers);
    for (int slot = 0; slot < 4; ++slot) {
      const Player& p = *playerAt(slot);
      int found = 0;
      for (const Recorded& r : headlessCalls(Call::Rect)) {
        if (r.a[6] != images.select || r.a[3] != MarkerTop || r.a[2] != MarkerW * slot) continue;
        ++found;
        EXPECT_EQ(r.a[0], p.x + MarkerX);
        EXPECT_EQ(r.a[1], p.y + MarkerY);
      }
      EXPECT_EQ(found, on && slot != 3 ? 1 : 0) << "fighter " << slot << (on ? " with" : " without");
    }
  }
  sightChoice.highContrast = false;
}

}  // namespace
