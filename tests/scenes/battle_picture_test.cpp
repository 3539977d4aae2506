// A battle's picture: drawing reads the match and changes nothing, and a
// fast-forwarded frame is eight ordinary steps shown as one picture.
#include "core/match_walk.h"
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
