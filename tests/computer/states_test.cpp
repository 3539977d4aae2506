// The computer's states: idling, walking, fleeing, waiting and lobbing, and
// the transitions one update makes between them.
#include <vector>

#include "computer_fixture.h"

namespace {

using ComputerStateTest = ComputerFixture;

const std::vector<int> AllSides = {Facing::Right, Facing::Left, Facing::Up, Facing::Down};

TEST_F(ComputerStateTest, IdleLooksForASafeSideEvery15Updates) {
  struct Case {
    int cycle;
    bool shutIn;
    bool turns;
  };
  const Case cases[] = {{0, false, true},  {15, false, true}, {45, false, true},
                        {60, false, true}, {14, false, false}, {31, false, false},
                        {0, true, false}};
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(::testing::Message() << "cycle " << c.cycle << (c.shutIn ? ", shut in" : ""));
    Player& p = computer(0, 8, 7, Facing::Down, Idle);
    p.cycle = c.cycle;
    if (c.shutIn) {
      for (int facing = 0; facing < 4; ++facing) {
        const Cell side = sideOf(8, 7, facing);
        setTile(side.column, side.row, TileWall);
      }
    }
    seedMatchRandom(5);
    const int expected = c.turns ? pickFrom(AllSides, Idle) : Idle;
    seedMatchRandom(5);
    updateComputerFighter(p);
    EXPECT_EQ(p.aiState, expected);
    EXPECT_EQ(p.x, 256) << "an idle fighter stands";
    EXPECT_EQ(p.y, 224);
  }
}

// A fighter walking right on (8, 7), facing down before the update.
TEST_F(ComputerStateTest, WalkingMovesAndFleesFromDanger) {
  struct Case {
    const char* name;
    int speed, speedBonus, lockTimer;
    Cell danger;  // (0, 0) for none
    int x, facing, state;
  };
  const Case cases[] = {
      {"one pixel at speed 1", 1, 0, 0, {0, 0}, 257, Facing::Right, WalkRight},
      {"speed and bonus add up", 3, 10, 0, {0, 0}, 269, Facing::Right, WalkRight},
      {"locked: no step, facing kept", 1, 0, 3, {0, 0}, 256, Facing::Down, WalkRight},
      {"danger in its own cell", 1, 0, 0, {8, 7}, 257, Facing::Right, Flee},
      {"danger ahead and around: flees, then waits", 1, 0, 0, {9, 7}, 257, Facing::Right, Wait},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 8, 7, Facing::Down, WalkRight);
    p.speed = c.speed;
    p.speedBonus = c.speedBonus;
    p.lockTimer = c.lockTimer;
    if (c.danger.column != 0) setDanger(c.danger.column, c.danger.row, 1);
    // No random re-turn on the way.
    seedWhere([] { return matchRandom(120) != 0 && matchRandom(60) != 0; });
    updateComputerFighter(p);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, 224);
    EXPECT_EQ(p.facing, c.facing);
    EXPECT_EQ(p.aiState, c.state);
  }
}

// Next to danger with a safe cell ahead, the fleeing fighter at once waits
// and then turns to a safe side, all in one update.
TEST_F(ComputerStateTest, DangerBesideAWalkerWithASafeCellAheadTurnsItAway) {
  Player& p = computer(0, 8, 7, Facing::Right, WalkRight);
  setDanger(8, 6, 1);
  const int seed = 9;
  seedMatchRandom(seed);
  const int expected = pickFrom({Facing::Right, Facing::Left, Facing::Down}, -1);
  seedMatchRandom(seed);
  updateComputerFighter(p);
  EXPECT_EQ(p.aiState, expected);
}

// Both re-turn numbers are drawn in every walking update, each followed by
// its turn when it comes up; the slow one counts for speeds up to 2, the
// fast one from 3.
TEST_F(ComputerStateTest, WalkersReturnNowAndThenByTheirSpeed) {
  struct Case {
    int speed;
    bool slowDrawZero;  // else the fast draw is the zero one
    bool turns;
  };
  const Case cases[] = {{1, true, true},  {2, true, true},   {3, true, false},
                        {3, false, true}, {2, false, false}, {6, false, true}};
  for (const Case& c : cases) {
    int seed = 0;
    for (int round = 0; round < 4; ++round) {
      resetArena();
      Player& p = computer(0, 8, 7, Facing::Right, WalkRight);
      p.speed = c.speed;
      // The walking step's draws from the current seed: the state they lead
      // to, and whether the slow draw was the zero one.
      int expected = WalkRight;
      auto replay = [&] {
        expected = WalkRight;
        const bool slow = matchRandom(120) == 0;
        if (slow && c.speed <= 2) expected = pickFrom(AllSides, expected);
        const bool fast = matchRandom(60) == 0;
        if (fast && c.speed >= 3) expected = pickFrom(AllSides, expected);
        return slow != fast && slow == c.slowDrawZero;
      };
      // A turn, when it comes, must pick another side than right to show.
      seed = seedWhere([&] { return replay() && (expected != WalkRight) == c.turns; }, seed + 1);
      SCOPED_TRACE(::testing::Message() << "speed " << c.speed
                                        << (c.slowDrawZero ? ", slow draw 0" : ", fast draw 0")
                                        << ", seed " << seed);
      replay();
      const int after = matchRandom(1 << 30);
      seedMatchRandom(seed);
      updateComputerFighter(p);
      EXPECT_EQ(p.aiState, expected);
      EXPECT_EQ(matchRandom(1 << 30), after) << "both numbers drawn, and the turn's";
    }
  }
}

TEST_F(ComputerStateTest, AnItemNextToTheWalkerWinsOverAnEnemyInSight) {
  Player& p = computer(0, 8, 7, Facing::Right, WalkRight);
  enemy(1, 8, 2);
  placeItem(8, 8, ItemBombUp);
  seedWhere([] { return matchRandom(120) != 0 && matchRandom(60) != 0; });
  updateComputerFighter(p);
  EXPECT_EQ(p.aiState, WalkDown);
}

// The state step alone of a fighter fleeing from (8, 7): what lies ahead
// decides whether it turns or reverses. Each case picks its seed by the
// draws it needs.
TEST_F(ComputerStateTest, FleeingTurnsAtObstaclesAndSometimesReverses) {
  struct Case {
    const char* name;
    int facing;
    Cell blocker;
    int code;
    Cell wall;  // a second closed cell, (0, 0) for none
    std::vector<int> draws;  // the n of each draw, in order
    std::vector<int> values;  // the values those draws must give (-1: not 0)
    int expected;
  };
  const Case cases[] = {
      {"wall ahead, keeping its axis", Facing::Right, {9, 7}, TileWall, {0, 0}, {3, 15}, {0, -1},
       WalkLeft},
      {"wall ahead, taking the crossing lane", Facing::Right, {9, 7}, TileWall, {0, 0}, {3, 1, 15},
       {-1, 1, -1}, WalkDown},
      {"soft block ahead, crossing", Facing::Right, {9, 7}, TileSoft, {0, 0}, {3, 1, 15}, {-1, 0, -1},
       WalkUp},
      {"marked bomb ahead: back the way it came", Facing::Right, {9, 7}, bombCell, {7, 7}, {5, 15},
       {0, -1}, WalkLeft},
      {"marked bomb ahead, no reversal, own axis shut", Facing::Right, {9, 7}, bombCell, {7, 7},
       {5, 3, 15}, {-1, 0, -1}, Flee},
      {"marked bomb ahead, no reversal, crossing", Facing::Right, {9, 7}, bombCell, {7, 7},
       {5, 3, 1, 15}, {-1, -1, 0, -1}, WalkUp},
      {"fleeing up into a wall, keeping its axis", Facing::Up, {8, 6}, TileWall, {0, 0}, {3, 15},
       {0, -1}, WalkDown},
      {"fleeing up into a wall, crossing", Facing::Up, {8, 6}, TileWall, {0, 0}, {3, 1, 15},
       {-1, 1, -1}, WalkLeft},
      {"open floor ahead", Facing::Right, {0, 0}, 0, {0, 0}, {15}, {-1}, Flee},
      {"now and then a safe side", Facing::Right, {0, 0}, 0, {0, 0}, {15, 3}, {0, 2}, WalkUp},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 8, 7, c.facing, Flee);
    if (c.code != 0) setTile(c.blocker.column, c.blocker.row, c.code);
    if (c.wall.column != 0) setTile(c.wall.column, c.wall.row, TileWall);
    seedWhere([&] {
      for (size_t i = 0; i < c.draws.size(); ++i) {
        const int v = matchRandom(c.draws[i]);
        if (c.values[i] == -1 ? v == 0 : v != c.values[i]) return false;
      }
      return true;
    });
    runStateStep(p);
    EXPECT_EQ(p.aiState, c.expected);
    EXPECT_EQ(p.facing, c.facing) << "fleeing keeps the facing";
  }
}

TEST_F(ComputerStateTest, ALockedFleeingFighterNeitherMovesNorTurns) {
  Player& p = computer(0, 8, 7, Facing::Right, Flee);
  p.lockTimer = 2;
  setTile(9, 7, TileWall);
  const int seed = seedWhere([] { return matchRandom(15) != 0; });
  const int after = drawAfter(seed, {15});
  seedMatchRandom(seed);
  runStateStep(p);
  EXPECT_EQ(p.aiState, Flee);
  EXPECT_EQ(p.x, 256);
  EXPECT_EQ(matchRandom(1 << 30), after) << "only the 1-in-16 chance is drawn";
}

// Fleeing across a marked cell: a carrier lifts the bomb lying there, if
// there is one at rest; anyone else now and then turns to an open side.
TEST_F(ComputerStateTest, FleeingOverAMarkedCell) {
  struct Case {
    const char* name;
    int abilities;
    bool bombThere;
    int bombMotion;
    bool lifts;
    bool carrying = false;  // already holds a bomb of its own
  };
  const Case cases[] = {
      {"carrier over its resting bomb", AbilityCarry, true, BombMotion::Resting, true},
      {"carrier over a mark without a bomb", AbilityCarry, false, BombMotion::Resting, false},
      {"carrier over a bomb someone holds", AbilityCarry, true, BombMotion::Held, false},
      {"no carrier", AbilityKick, true, BombMotion::Resting, false},
      {"carrier with a bomb in its hands", AbilityCarry, true, BombMotion::Resting, false, true},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 8, 7, Facing::Down, Flee);
    p.abilities = c.abilities;
    const int slot = c.bombThere ? lay(8, 7, BombKind::Plain, 3, 2) : -1;
    if (slot >= 0) bomb(slot).motion = c.bombMotion;
    const int carried = c.carrying ? lay(2, 2, BombKind::Plain, 3, 0) : -1;
    if (carried >= 0) {
      bomb(carried).motion = BombMotion::Held;
      bomb(carried).carrier = 0;
      p.holding = 1;
      p.heldBomb = carried;
    }
    setTile(8, 7, bombCell);
    seedWhere([] { return matchRandom(15) != 0 && matchRandom(15) != 0; });
    runStateStep(p);
    EXPECT_EQ(p.holding, c.lifts || c.carrying ? 1 : 0);
    if (c.carrying) {
      EXPECT_EQ(p.heldBomb, carried);
    }
    if (c.lifts) {
      EXPECT_EQ(p.heldBomb, slot);
      EXPECT_EQ(bomb(slot).motion, BombMotion::Held);
      EXPECT_EQ(bomb(slot).carrier, 0);
    }
    if (slot >= 0 && !c.lifts) {
      EXPECT_EQ(bomb(slot).motion, c.bombMotion);
    }
    EXPECT_EQ(p.aiState, Flee);
  }
}

TEST_F(ComputerStateTest, FleeingWithoutCarryOverAMarkedCellSometimesTurns) {
  Player& p = computer(0, 8, 7, Facing::Down, Flee);
  setTile(8, 7, bombCell);
  setTile(9, 7, TileWall);
  const int seed = seedWhere([] {
    return matchRandom(15) == 0 && matchRandom(2) != 0 && matchRandom(15) != 0;
  });
  matchRandom(15);
  const int expected = pickFrom({Facing::Left, Facing::Up, Facing::Down}, Flee);
  seedMatchRandom(seed);
  runStateStep(p);
  EXPECT_EQ(p.aiState, expected);
}

// A waiting fighter on (8, 7) facing right.
TEST_F(ComputerStateTest, WaitingTurnsToSafetyOrFlees) {
  struct Case {
    const char* name;
    int startState, lockTimer;
    std::vector<Cell> dangerous;
    int ownDanger;
    bool softAhead;
    std::vector<int> safeSides;  // the candidates of the turn, if one is made
    int expected;  // -1: the turn's pick
  };
  const Case cases[] = {
      {"turns to a safe side", Wait, 0, {{9, 7}}, 0, false, {Facing::Left, Facing::Up, Facing::Down}, -1},
      {"its turn stands for the update: no bomb at a soft block ahead",
       Wait,
       0,
       {},
       0,
       true,
       {Facing::Left, Facing::Up, Facing::Down},
       -1},
      {"no safe side: waits on", Wait, 0, {{9, 7}, {7, 7}, {8, 6}, {8, 8}}, 0, false, {}, Wait},
      {"danger 1 underfoot: flees",
       Wait,
       0,
       {{9, 7}},
       1,
       false,
       {Facing::Left, Facing::Up, Facing::Down},
       Flee},
      {"a bomb's own cell underfoot is not fled",
       Wait,
       0,
       {{9, 7}},
       2,
       false,
       {Facing::Left, Facing::Up, Facing::Down},
       -1},
      {"locked, cell ahead dangerous: waits", Wait, 4, {{9, 7}, {8, 6}}, 0, false, {}, Wait},
      {"locked, cell ahead safe: turns",
       Wait,
       4,
       {{8, 6}},
       0,
       false,
       {Facing::Right, Facing::Left, Facing::Down},
       -1},
      {"idle next to danger, cell ahead dangerous: waits", Idle, 0, {{9, 7}}, 0, false, {}, Wait},
      {"idle next to danger, cell ahead safe: turns",
       Idle,
       0,
       {{7, 7}},
       0,
       false,
       {Facing::Right, Facing::Up, Facing::Down},
       -1},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 8, 7, Facing::Right, c.startState);
    p.lockTimer = c.lockTimer;
    for (Cell d : c.dangerous) setDanger(d.column, d.row, 1);
    setDanger(8, 7, c.ownDanger);
    if (c.softAhead) setTile(9, 7, TileSoft);
    const int seed = 11;
    seedMatchRandom(seed);
    const int pick = pickFrom(c.safeSides, Wait);
    seedMatchRandom(seed);
    updateComputerFighter(p);
    EXPECT_EQ(p.aiState, c.expected == -1 ? pick : c.expected);
    EXPECT_EQ(p.x, 256) << "waiting is standing";
    EXPECT_EQ(bombCount(), 0);
  }
}

// A carrier walking right on (3, 7) sees an enemy 6 cells ahead: it decides
// to throw in one update and lays, lifts and throws in the next.
TEST_F(ComputerStateTest, LobsABombAtAnEnemyInTwoUpdates) {
  Player& p = computer(0, 3, 7, Facing::Right, WalkRight);
  p.abilities = AbilityCarry;
  enemy(1, 9, 7);
  const int seed = seedWhere(
      [] { return matchRandom(120) != 0 && matchRandom(60) != 0 && matchRandom(10) == 0; });
  matchRandom(120);
  matchRandom(60);
  matchRandom(10);
  const int turn = pickFrom(AllSides, -1);
  seedMatchRandom(seed);

  updateComputerFighter(p);
  EXPECT_EQ(p.aiState, Lob);
  EXPECT_EQ(bombCount(), 0);

  updateComputerFighter(p);
  ASSERT_EQ(bombCount(), 1);
  const Bomb& b = bomb(0);
  EXPECT_EQ(b.x, 96);
  EXPECT_EQ(b.owner, 0);
  EXPECT_EQ(b.motion, BombMotion::Launching);
  EXPECT_EQ(b.direction, 0u) << "the way it faced";
  EXPECT_EQ(b.flightCells, 5);
  EXPECT_EQ(b.launchX, p.x);
  EXPECT_EQ(b.launchY, p.y);
  EXPECT_EQ(p.bombsOut, 1);
  EXPECT_EQ(p.holding, 0);
  EXPECT_EQ(p.facing, Facing::Right);
  EXPECT_EQ(p.aiState, turn);
  EXPECT_EQ(soundsPlayed(), (std::vector<int>{SoundBombset, SoundThrow}));
}

TEST_F(ComputerStateTest, LobbingWithEveryBombOutLaysNothingAndLiftsNothing) {
  Player& p = computer(0, 8, 7, Facing::Right, Lob);
  p.abilities = AbilityCarry;
  lay(2, 2, BombKind::Plain, 3, 0);
  ASSERT_EQ(p.bombsOut, 1);
  headless.log.clear();
  const int seed = 3;
  seedMatchRandom(seed);
  const int turn = pickFrom(AllSides, -1);
  seedMatchRandom(seed);
  updateComputerFighter(p);
  EXPECT_EQ(bombCount(), 1);
  EXPECT_EQ(p.bombsOut, 1);
  EXPECT_EQ(p.holding, 0);
  EXPECT_EQ(p.aiState, turn);
  EXPECT_TRUE(soundsPlayed().empty()) << "no bomb laid, none thrown";
}

// Shut in by walls, a lobbing fighter stays in Lob and lays a bomb whenever
// it may, but never more than it is allowed out at once.
TEST_F(ComputerStateTest, LobbingShutInKeepsToTheBombCapacity) {
  Player& p = computer(0, 8, 7, Facing::Right, Lob);
  p.abilities = AbilityCarry;
  p.bombCapacity = 2;
  for (int facing = 0; facing < 4; ++facing) {
    const Cell side = sideOf(8, 7, facing);
    setTile(side.column, side.row, TileWall);
  }
  for (int update = 0; update < 12; ++update) {
    updateBombs();
    updateComputerFighter(p);
    EXPECT_EQ(p.aiState, Lob);
    EXPECT_LE(p.bombsOut, 2);
    EXPECT_LE(bombCount(), 2);
  }
  int throws = 0;
  for (int sound : soundsPlayed()) throws += sound == SoundThrow ? 1 : 0;
  EXPECT_EQ(p.bombsOut, 2);
  EXPECT_EQ(throws, 2) << "each bomb laid was lifted and thrown";
}

}  // namespace
