// The invincible step: the count-down and speed bonus, the trail bombs, the
// pick-up underfoot, the random throw on the next update and the
// knock-away of bombs ahead.
#include <set>

#include "action_fixture.h"
#include "fighter_step/fighter_update.h"

namespace {

using InvincibleTest = ActionFixture;

// The bonus is given in each update that begins with time left. From 2 the timer goes to 1 and
// then 0, both with the bonus, and the third update, starting at 0, takes it away.
TEST_F(InvincibleTest, CountsDownWithTheSpeedBonusUntilItRunsOut) {
  Player& p = fighter(0, 3, 3);
  p.invincibleTimer = 2;
  updateFighter(p);
  EXPECT_EQ(p.invincibleTimer, 1);
  EXPECT_EQ(p.speedBonus, 10);
  updateFighter(p);
  EXPECT_EQ(p.invincibleTimer, 0);
  EXPECT_EQ(p.speedBonus, 10) << "the last invincible update still has it";
  updateFighter(p);
  EXPECT_EQ(p.speedBonus, 0);
}

// A computer fighter is moved by other means than keys, but the timer and the bonus must run for
// it just the same.
TEST_F(InvincibleTest, RunsForComputerFightersToo) {
  playerSetup.source[2] = SourceComputer;
  Player& p = fighter(2, 3, 3);
  p.invincibleTimer = 9;
  updateFighter(p);
  EXPECT_EQ(p.invincibleTimer, 8);
  EXPECT_EQ(p.speedBonus, 10);
}

// The timer counts down before it is tested, so 13 becomes 12 in the first step and a bomb is laid
// at once. The last one comes at 0, when the invincibility has just run out.
TEST_F(InvincibleTest, TrailBombEverySixUpdatesDownToZero) {
  Player& p = fighter(0, 1, 1);
  p.invincibleTimer = 13;
  for (int step = 1; step <= 13; ++step) {
    // Earlier trail bombs may still be in the pool, so only the difference made by this step is
    // compared.
    const int before = bombsOfKind(BombKind::Trail);
    runInvincibleStep(p);
    // 12, 6 and 0 are multiples of 6.
    const bool laid = step == 1 || step == 7 || step == 13;
    EXPECT_EQ(bombsOfKind(BombKind::Trail) - before, laid ? 1 : 0) << "timer " << p.invincibleTimer;
    p.x += 32;  // on to a fresh cell
  }
}

// damage is the power divided by 10 and cut to a whole number: 19 gives 1, and anything below 10
// gives 0.
struct TrailCase {
  int power;
  int damage;
};

TEST_F(InvincibleTest, TrailBombIsNobodysWithATenthOfThePower) {
  const TrailCase cases[] = {{1, 0}, {9, 0}, {19, 1}, {250, 25}, {1000, 100}};
  for (const TrailCase& c : cases) {
    resetActionArena();
    Player& p = fighter(1, 4, 4);
    p.power = c.power;
    p.blastRange = 5;
    // The step counts 7 down to 6, a multiple of 6, so this one step lays the bomb.
    p.invincibleTimer = 7;
    runInvincibleStep(p);
    const int slot = bombAt(128, 128);
    ASSERT_NE(slot, -1) << c.power;
    const Bomb& b = bomb(slot);
    EXPECT_EQ(b.kind, BombKind::Trail) << c.power;
    EXPECT_EQ(b.owner, NO_OWNER) << c.power;
    EXPECT_EQ(b.damage, c.damage) << c.power;
    EXPECT_EQ(b.fuse, 60) << c.power;
    EXPECT_EQ(b.range, 5) << c.power;
    EXPECT_EQ(p.bombsOut, 0) << "a trail bomb is not the fighter's own";
  }
}

// The first update lays the trail bomb and picks it up, and the second throws it. Over 32 seeds
// each of the four directions has to turn up.
TEST_F(InvincibleTest, PicksUpItsTrailBombAndThrowsItAtRandomNextUpdate) {
  // The draw counts like a facing and is turned into a bomb direction, so 2 and 3 change places.
  const unsigned directionFor[4] = {0, 1, 3, 2};
  std::set<int> drawsSeen;
  for (int seed = 0; seed < 32; ++seed) {
    resetActionArena();
    Player& p = fighter(1, 7, 6);
    p.x += 5;  // the throw starts from the fighter, not its cell
    p.abilities = 0;
    p.invincibleTimer = 7;
    updateFighter(p);
    const int slot = bombAt(224, 192);
    ASSERT_NE(slot, -1);
    ASSERT_EQ(bomb(slot).kind, BombKind::Trail);
    EXPECT_EQ(bomb(slot).motion, BombMotion::Held);
    EXPECT_EQ(bomb(slot).carrier, 1);
    EXPECT_EQ(p.holding, 1);
    EXPECT_EQ(p.heldBomb, slot);

    // Draws ahead what the throw will draw, direction first and then distance (1 to 16 cells), and
    // seeds again so that the update gets the same numbers. The test relies on this order and on
    // no other draw coming before them.
    seedMatchRandom(seed);
    const int draw = matchRandom(3);
    const int cells = matchRandom(15) + 1;
    seedMatchRandom(seed);
    headless.log.clear();
    updateFighter(p);
    drawsSeen.insert(draw);
    const Bomb& b = bomb(slot);
    EXPECT_EQ(b.motion, BombMotion::Launching) << seed;
    EXPECT_EQ(b.direction, directionFor[draw]) << seed;
    EXPECT_EQ(b.flightCells, cells) << seed;
    EXPECT_EQ(b.launchX, p.x) << seed;
    EXPECT_EQ(b.launchY, p.y) << seed;
    EXPECT_EQ(b.flownX, 0) << seed;
    EXPECT_EQ(b.flownY, 0) << seed;
    EXPECT_EQ(p.holding, 0) << "not picked up again while it is launching, seed " << seed;
    EXPECT_EQ(timesPlayed(SoundThrow), 1) << seed;
  }
  EXPECT_EQ(drawsSeen.size(), 4u) << "every direction was tried";
}

// With no abilities set, it is the invincibility that allows the pick-up, and no button is pressed
// either.
TEST_F(InvincibleTest, PicksUpAnyRestingBombUnderfootWithoutTheAbility) {
  Player& p = fighter(0, 3, 3);
  p.abilities = 0;
  // Counts down to 9, not a multiple of 6, so no trail bomb joins the one lying there.
  p.invincibleTimer = 10;
  const int slot = lay(3, 3, BombKind::Plain, 3, 2);
  runInvincibleStep(p);
  EXPECT_EQ(p.holding, 1);
  EXPECT_EQ(p.heldBomb, slot);
  EXPECT_EQ(bomb(slot).motion, BombMotion::Held);
  EXPECT_EQ(bomb(slot).carrier, 0);
}

// The flight matches a punch, three cells from the bomb's own cell, but it needs neither button
// nor ability and leaves the fighter free to run on.
TEST_F(InvincibleTest, KnocksRestingBombsAheadAwayWithoutSoundOrLock) {
  Player& p = fighter(0, 7, 6);
  p.facing = 3;  // up
  // The step ends at 9, so no trail bomb is laid whose sound would spoil the check for silence.
  p.invincibleTimer = 10;
  const int resting = lay(7, 5, BombKind::Plain, 3);
  setTile(7, 5, bombCell);
  headless.log.clear();  // the lay's own sound
  runInvincibleStep(p);
  const Bomb& b = bomb(resting);
  EXPECT_EQ(b.motion, BombMotion::Launching);
  EXPECT_EQ(b.direction, 2u);
  EXPECT_EQ(b.flightCells, 3);
  EXPECT_EQ(b.launchX, 224);
  EXPECT_EQ(b.launchY, 160);
  EXPECT_EQ(b.flownX, 0);
  EXPECT_EQ(b.flownY, 0);
  EXPECT_EQ(tile(7, 5), TileFloor);
  EXPECT_TRUE(soundsPlayed().empty());
  EXPECT_EQ(p.lockTimer, 0);

  // The same setting again with a sliding bomb, in a fresh arena so that the launched bomb is
  // gone.
  resetActionArena();
  Player& q = fighter(0, 7, 6);
  q.facing = 3;
  q.invincibleTimer = 10;
  const int sliding = lay(7, 5, BombKind::Plain, 3);
  bomb(sliding).motion = BombMotion::Sliding;
  runInvincibleStep(q);
  EXPECT_EQ(bomb(sliding).motion, BombMotion::Sliding) << "only resting bombs are knocked away";
}

}  // namespace
