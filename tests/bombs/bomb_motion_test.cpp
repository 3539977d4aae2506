// Motion requests, carried bombs, and the fuse pausing while a bomb is off
// the floor.
#include <algorithm>
#include <cstring>

#include "motion_fixture.h"

namespace {

using MotionRequestTest = MotionFixture;
using HeldTest = MotionFixture;
using MotionFuseTest = MotionFixture;

// An ownerless bomb on (column, row) whose cell is already marked.
int markedBomb(int column, int row) {
  const int slot = BombFixture::lay(column, row, BombKind::Plain, 1);
  updateBombs();
  EXPECT_EQ(tile(column, row), bombCell);
  return slot;
}

TEST_F(MotionRequestTest, PickUpClearsTheCellMarkAndTakesTheCarrier) {
  fighter(2, 6, 5);
  const int slot = markedBomb(6, 5);
  setBombMotion(RequestPickUp, 0, slot, 0, 0, 2);
  EXPECT_EQ(bomb(slot).motion, BombMotion::Held);
  EXPECT_EQ(bomb(slot).carrier, 2);
  EXPECT_EQ(tile(6, 5), TileFloor);
}

// The throw starts from the fighter in the bomb's carrier slot; the launch
// point and carrier arguments play no part.
TEST_F(MotionRequestTest, ThrowStartsFiveCellsFromTheCarriersCorner) {
  fighter(0, 9, 9);
  const int slot = carriedBomb(1, 100, 200);
  bomb(slot).flownX = 40;
  bomb(slot).flownY = 24;
  setBombMotion(RequestThrow, 3, slot, 7, 9, 0);
  const Bomb& b = bomb(slot);
  EXPECT_EQ(b.motion, BombMotion::Launching);
  EXPECT_EQ(b.direction, 3u);
  EXPECT_EQ(b.flightCells, 5);
  EXPECT_EQ(b.launchX, 100);
  EXPECT_EQ(b.launchY, 200);
  EXPECT_EQ(b.flownX, 0);
  EXPECT_EQ(b.flownY, 0);
}

// A fighter on (7, 5) tosses the bomb on (6, 5) to the left from its own
// corner moved one cell left: it lands four cells beyond the fighter.
TEST_F(MotionRequestTest, TossStartsFromTheGivenPointAndClearsTheMark) {
  fighter(0, 7, 5);
  const int slot = markedBomb(6, 5);
  setBombMotion(RequestToss, 1, slot, 192, 160, 3);
  const Bomb& b = bomb(slot);
  EXPECT_EQ(b.motion, BombMotion::Launching);
  EXPECT_EQ(b.direction, 1u);
  EXPECT_EQ(b.flightCells, 3);
  EXPECT_EQ(b.launchX, 192);
  EXPECT_EQ(b.launchY, 160);
  EXPECT_EQ(b.carrier, 0) << "the carrier argument is for pick-ups only";
  EXPECT_EQ(tile(6, 5), TileFloor);

  ASSERT_GT(updatesUntilResting(slot), 0);
  EXPECT_EQ(b.x, 96);
  EXPECT_EQ(b.y, 160);
  EXPECT_EQ(tile(3, 5), bombCell);
}

TEST_F(MotionRequestTest, KickClearsTheMarkAndSlidesFromWhereItLies) {
  const int slot = markedBomb(6, 5);
  setBombMotion(RequestKick, 2, slot, 0, 0, 0);
  const Bomb& b = bomb(slot);
  EXPECT_EQ(b.motion, BombMotion::Sliding);
  EXPECT_EQ(b.direction, 2u);
  EXPECT_EQ(b.x, 192);
  EXPECT_EQ(b.y, 160);
  EXPECT_EQ(tile(6, 5), TileFloor);
}

// The length comes from the match generator, random(15) + 1; over many
// seeds it covers 1 to 16 and nothing else.
TEST_F(MotionRequestTest, RandomThrowFliesOneToSixteenCells) {
  const int slot = carriedBomb(3, 160, 224);
  int shortest = 99, longest = 0;
  for (int seed = 0; seed < 200; ++seed) {
    seedMatchRandom(seed);
    const int expected = matchRandom(15) + 1;
    seedMatchRandom(seed);
    setBombMotion(RequestRandomThrow, 1, slot, 0, 0, 0);
    const Bomb& b = bomb(slot);
    ASSERT_EQ(b.flightCells, expected) << "seed " << seed;
    EXPECT_EQ(b.motion, BombMotion::Launching);
    EXPECT_EQ(b.launchX, 160);
    EXPECT_EQ(b.launchY, 224);
    shortest = std::min(shortest, b.flightCells);
    longest = std::max(longest, b.flightCells);
  }
  EXPECT_EQ(shortest, 1);
  EXPECT_EQ(longest, 16);
}

// Nothing changes, not even the match generator's sequence.
TEST_F(MotionRequestTest, EmptySlotOrUnknownRequestChangesNothing) {
  struct Case {
    int request, slot;
  };
  const Case cases[] = {
      {RequestPickUp, 1},      {RequestThrow, 1}, {RequestToss, 1},  {RequestKick, 1},
      {RequestRandomThrow, 1}, {RequestKick, -1}, {RequestToss, 256},
      {3, 0},  // Flying without a target
      {0, 0},  {7, 0},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(testing::Message() << "request " << c.request << " slot " << c.slot);
    fighter(0, 6, 5);
    const int slot = markedBomb(6, 5);
    const Bomb before = bomb(slot);
    const StageGrid stageBefore = stage;
    seedMatchRandom(77);
    setBombMotion(c.request, 3, c.slot, 64, 64, 0);
    EXPECT_EQ(std::memcmp(&bomb(slot), &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&stage, &stageBefore, sizeof stage), 0);
    EXPECT_EQ(usedSlots(bombPool.pool), 1);
    const int next = matchRandom(1000);
    seedMatchRandom(77);
    EXPECT_EQ(next, matchRandom(1000));
  }
}

TEST_F(HeldTest, RidesSixteenPixelsAboveItsCarrierWithoutMarkingACell) {
  const int slot = carriedBomb(2, 100, 200);
  EXPECT_EQ(bomb(slot).x, 100);
  EXPECT_EQ(bomb(slot).y, 184);
  Player& carrier = *playerAt(2);
  carrier.x = 131;
  carrier.y = 170;
  updateBombs();
  EXPECT_EQ(bomb(slot).motion, BombMotion::Held);
  EXPECT_EQ(bomb(slot).x, 131);
  EXPECT_EQ(bomb(slot).y, 154);
  for (int i = 0; i < StageCells; ++i) EXPECT_EQ(stage.tiles[i], TileFloor) << "cell " << i;
}

// The carrier stands at (100, 210): its centre cell is (3, 7); the bomb
// over its head, at (100, 194), is nearest to cell (3, 6).
TEST_F(HeldTest, DropsOntoACellAndRestsWhenItsCarrierIsGone) {
  struct Case {
    const char* what;
    bool deleteFighter;
    int x, y;
  };
  const Case cases[] = {
      {"carrier died: onto the carrier's centre cell", false, 96, 224},
      {"carrier slot emptied: onto the cell it hangs over", true, 96, 192},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    const int slot = carriedBomb(1, 100, 210);
    const int elapsed = bomb(slot).elapsed;
    if (c.deleteFighter) {
      deleteFighter(1);
    } else {
      playerAt(1)->dead = 1;
    }
    updateBombs();
    const Bomb& b = bomb(slot);
    EXPECT_EQ(b.motion, BombMotion::Resting);
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
    EXPECT_EQ(b.elapsed, elapsed) << "still paused in the step it drops";
    updateBombs();
    EXPECT_EQ(b.elapsed, elapsed + 1);
    EXPECT_EQ(tile(c.x / 32, c.y / 32), bombCell) << "a bomb of nobody's marks at once";
  }
}

// A bomb one step from going off is carried for 100 steps and thrown: it
// neither counts nor explodes until it has landed, then goes off in the
// next step.
TEST_F(MotionFuseTest, PausesFromPickUpToLandingAndRunsOutAfter) {
  fighter(0, 5, 7);
  layBomb(160, 224, BombKind::Plain, 1, NO_OWNER, 300, 40);
  for (int i = 0; i < 39; ++i) updateBombs();
  ASSERT_EQ(bomb(0).elapsed, 39);
  setBombMotion(RequestPickUp, 0, 0, 0, 0, 0);
  for (int i = 0; i < 100; ++i) updateBombs();
  EXPECT_EQ(bomb(0).elapsed, 39);
  setBombMotion(RequestThrow, 0, 0, 0, 0, 0);
  int steps = 0;
  while (bomb(0).motion != BombMotion::Resting && steps < 100) {
    updateBombs();
    ++steps;
    ASSERT_TRUE(live(0)) << "step " << steps;
    ASSERT_EQ(bomb(0).elapsed, 39) << "step " << steps;
  }
  ASSERT_EQ(bomb(0).motion, BombMotion::Resting);
  EXPECT_EQ(passesUntilFreed(0, 1), 1);
}

}  // namespace
