// The flame spray: its reach along the facing, what it burns and breaks,
// where it stops, and the hit points it takes.
#include <algorithm>
#include <climits>
#include <ostream>
#include <string>

#include "action_fixture.h"

namespace {

using SprayTest = ActionFixture;

// A sprayer on cell (column, row) facing `facing`.
Player& sprayer(int column, int row, int facing, int range, int power) {
  Player& p = ActionFixture::fighter(0, column, row);
  p.facing = facing;
  p.blastRange = range;
  p.power = power;
  return p;
}

struct PowerCase {
  int power;
  int lowest, highest;
};

// A hit takes q plus a draw from 0 to q: power 250 gives q = 2 and losses of 2 to 4. At 1000 the
// product falls just short of 10, because 0.01f is slightly below 0.01, so q is 9 and the losses
// run from 9 to 18.
TEST_F(SprayTest, HitPointsTakenFollowThePower) {
  // q = trunc(power x 0.01f) with the product in double: 100 gives 0, not 1.
  const PowerCase cases[] = {{1, 0, 0}, {100, 0, 0}, {250, 2, 4}, {1000, 9, 18}};
  for (const PowerCase& c : cases) {
    int lowest = INT_MAX, highest = INT_MIN;
    for (int seed = 0; seed < 200; ++seed) {
      resetActionArena();
      Player& p = sprayer(3, 3, 0, 2, c.power);
      Player& target = fighter(1, 4, 3);
      target.hp = 10000;
      seedMatchRandom(seed);
      sprayFlame(p);
      const int lost = 10000 - target.hp;
      lowest = std::min(lowest, lost);
      highest = std::max(highest, lost);
      ASSERT_EQ(target.hurtTimer, 180) << "every flame hit blinks, power " << c.power;
      ASSERT_EQ(p.hp, 1) << "the sprayer's own cell does not burn";
    }
    // Both ends must be met exactly over the 200 seeds, so a range drawn too narrow fails as
    // surely as one too wide.
    EXPECT_EQ(lowest, c.lowest) << c.power;
    EXPECT_EQ(highest, c.highest) << c.power;
  }
}

TEST_F(SprayTest, DrawsPerFighterEvenWhenInvincibleThenTheSoundChance) {
  for (int seed = 0; seed < 16; ++seed) {
    resetActionArena();
    // The standard battle shows no damage numbers, so the scene is changed before the spray, after
    // the reset.
    enterScene(SceneEvent);
    Player& p = sprayer(3, 3, 0, 3, 250);
    Player& hit = fighter(1, 4, 3);
    hit.hp = 10000;
    Player& shielded = fighter(2, 5, 3);
    shielded.hp = 10000;
    shielded.invincibleTimer = 30;

    // The expected draws are played out by hand first, in the order the spray must make them:
    // amount, then sound chance, nearer fighter first. Reseeding afterwards rewinds the sequence
    // for the real call.
    seedMatchRandom(seed);
    const int amount = matchRandom(2) + 2;
    const bool firstSound = matchRandom(3) == 0;
    matchRandom(2);  // the invincible fighter's amount, thrown away
    const bool secondSound = matchRandom(3) == 0;
    // A fifth draw kept as a marker: if the spray makes exactly four, the draw after it gives this
    // same number.
    const int next = matchRandom(1000);

    seedMatchRandom(seed);
    sprayFlame(p);
    EXPECT_EQ(hit.hp, 10000 - amount) << seed;
    EXPECT_EQ(hit.damageTaken, amount) << seed;
    EXPECT_EQ(shielded.hp, 10000) << seed;
    EXPECT_EQ(shielded.hurtTimer, 0) << seed;
    EXPECT_EQ(timesPlayed(SoundSpray), (firstSound ? 1 : 0) + (secondSound ? 1 : 0)) << seed;
    EXPECT_EQ(matchRandom(1000), next) << "no other draws, seed " << seed;
    ASSERT_EQ(effectsOfKind(EffectNumber), 1) << seed;
    forEachUsed(effects.pool, [&](int, Effect& e) {
      if (e.kind != EffectNumber) return;
      EXPECT_EQ(e.value, amount);
      EXPECT_EQ(e.x, hit.x);
      EXPECT_EQ(e.y, hit.y);
    });
  }
}

struct GaugeCase {
  const char* name;
  int hp;
  int dead;
};

// Hit points may fall below zero, but the gauge grows only by what was left above it. With 3 left,
// any amount from 9 to 18 takes the gauge from 50 to 53; with 0 or -5 it stays at 50 while the hit
// points still drop.
TEST_F(SprayTest, GaugeCountsOnlyWhatThereWasToLose) {
  const GaugeCase cases[] = {
      {"plenty", 10000, 0}, {"lessThanTheHit", 3, 0}, {"alreadyAtZero", 0, 0},
      {"belowZero", -5, 0}, {"deadFighterSkipped", 40, 1},
  };
  for (const GaugeCase& c : cases) {
    resetActionArena();  // the standard battle: no numbers
    Player& p = sprayer(3, 3, 0, 2, 1000);
    Player& target = fighter(1, 4, 3);
    target.hp = c.hp;
    target.dead = c.dead;
    // Starting at 50 tells adding to the gauge apart from overwriting it.
    target.damageTaken = 50;
    seedMatchRandom(5);
    const int amount = matchRandom(9) + 9;
    seedMatchRandom(5);
    sprayFlame(p);
    if (c.dead == 1) {
      EXPECT_EQ(target.hp, c.hp) << c.name;
      EXPECT_EQ(target.damageTaken, 50) << c.name;
      EXPECT_EQ(target.hurtTimer, 0) << c.name;
      continue;
    }
    EXPECT_EQ(target.hp, c.hp - amount) << c.name;
    EXPECT_EQ(target.damageTaken, 50 + (c.hp > 0 ? std::min(amount, c.hp) : 0)) << c.name;
    EXPECT_EQ(effectsOfKind(EffectNumber), 0) << c.name;
  }
}

struct ReachCase {
  int facing;
  int range;
  int dc, dr;
  int cells;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReachCase; PrintToString in the messages below goes through it.
void PrintTo(const ReachCase& c, std::ostream* os) {
  *os << "facing " << c.facing << " range " << c.range;
}

TEST_F(SprayTest, FlameCoversRangeLessOneCellsAheadAndAtLeastOne) {
  const ReachCase cases[] = {
      {0, 4, 1, 0, 3}, {1, 4, -1, 0, 3}, {2, 4, 0, 1, 3}, {3, 4, 0, -1, 3},
      {0, 1, 1, 0, 1}, {3, 2, 0, -1, 1},
  };
  for (const ReachCase& c : cases) {
    resetActionArena();
    Player& p = sprayer(8, 7, c.facing, c.range, 1);
    // Both shifts are under half of a 32-pixel cell. The flames must still sit on the grid: facing
    // 0 with range 4 puts them at x 288, 320 and 352, y 224, with no trace of the 10 and 12.
    p.x += 10;  // off the corner, still centred on (8, 7)
    p.y -= 12;
    sprayFlame(p);
    EXPECT_EQ(effectsOfKind(EffectSprayFlame), c.cells) << ::testing::PrintToString(c);
    for (int i = 1; i <= c.cells; ++i) {
      EXPECT_EQ(effectsAt(EffectSprayFlame, 32 * (8 + i * c.dc), 32 * (7 + i * c.dr)), 1)
          << ::testing::PrintToString(c) << " cell " << i;
    }
  }
}

struct WallCase {
  const char* name;
  int sprayerColumn;
  int facing;
  int wallColumn;  // -1: only the arena's edge
  int flames;
};

// Range 9 covers eight cells, so from column 5 the flame would reach the fighter at column 10 if
// the wall did not stop it. A wall at column 8 leaves flames on columns 6 and 7 only.
TEST_F(SprayTest, HardWallEndsTheFlameWithoutDrawsOrHits) {
  const WallCase cases[] = {
      {"wallNextToTheFighter", 5, 0, 6, 0},
      {"wallTwoCellsOn", 5, 0, 8, 2},
      {"arenaEdge", 0, 1, -1, 0},
  };
  for (const WallCase& c : cases) {
    resetActionArena();
    Player& p = sprayer(c.sprayerColumn, 3, c.facing, 9, 1000);
    if (c.wallColumn >= 0) setTile(c.wallColumn, 3, TileWall);
    Player& beyond = fighter(1, 10, 3);
    beyond.hp = 10000;
    seedMatchRandom(9);
    const int firstDraw = matchRandom(1000);
    seedMatchRandom(9);
    sprayFlame(p);
    EXPECT_EQ(effectsOfKind(EffectSprayFlame), c.flames) << c.name;
    EXPECT_EQ(beyond.hp, 10000) << c.name;
    EXPECT_EQ(beyond.hurtTimer, 0) << c.name;
    if (c.flames == 0) {
      EXPECT_EQ(timesPlayed(SoundSpray), 0) << c.name;
      EXPECT_EQ(matchRandom(1000), firstDraw) << "nothing drawn, " << c.name;
    }
  }
}

TEST_F(SprayTest, BreaksSoftBlocksAndGoesOnBurningOnlyOldItems) {
  Player& p = sprayer(3, 3, 0, 5, 1);  // columns 4 to 7
  setTile(4, 3, TileSoft);
  setTile(5, 3, TileSoft);
  hide(5, 3, ItemBombUp);
  placeItem(6, 3, ItemSpeedUp, 21);
  placeItem(7, 3, ItemRangeUp, 20);
  // Drops whatever effects the setup left, so the counts below belong to the spray alone.
  clearEffects();
  sprayFlame(p);
  EXPECT_EQ(tile(4, 3), TileFloor);
  EXPECT_EQ(tile(5, 3), TileFloor);
  EXPECT_EQ(effectsOfKind(EffectSprayFlame), 4) << "the flame went on through both blocks";
  for (int column : {4, 5, 6}) EXPECT_EQ(effectsAt(EffectDebris, 32 * column, 96), 1) << column;
  EXPECT_EQ(effectsAt(EffectDebris, 224, 96), 0);
  EXPECT_EQ(itemOn(5, 3), ItemBombUp) << "revealed, not burnt by the flame that freed it";
  EXPECT_EQ(itemOn(6, 3), -1) << "older than 20 frames: burnt";
  EXPECT_EQ(itemOn(7, 3), ItemRangeUp) << "20 frames old: spared";
}

TEST_F(SprayTest, RevealedItemBurnsOnceOlderThanTwentyFrames) {
  Player& p = sprayer(3, 3, 0, 2, 1);
  setTile(4, 3, TileSoft);
  hide(4, 3, ItemKick);
  sprayFlame(p);
  ASSERT_EQ(itemOn(4, 3), ItemKick);
  // The first spray frees the item; these twenty strike it at ages 0 to 19, the next at 20, and
  // the last, after one more ageItems(), at 21.
  for (int age = 0; age < 20; ++age) {
    sprayFlame(p);
    ageItems();
  }
  sprayFlame(p);
  EXPECT_EQ(itemOn(4, 3), ItemKick) << "20 frames old";
  ageItems();
  sprayFlame(p);
  EXPECT_EQ(itemOn(4, 3), -1);
}

TEST_F(SprayTest, SetsOffRestingBombsOnItsWay) {
  Player& p = sprayer(3, 3, 0, 4, 1);
  const int slot = lay(5, 3, BombKind::Plain, 2);
  sprayFlame(p);
  EXPECT_EQ(bomb(slot).kind, BombKind::Spent);
}

}  // namespace
