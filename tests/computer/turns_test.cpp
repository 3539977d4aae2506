// The computer's turns and looks: which sides a turn chooses from, how it
// draws, seeing enemies down a corridor, items next to it, and the wish to
// throw a bomb at an enemy.
#include <vector>

#include "computer_fixture.h"

namespace {

using ComputerTurnTest = ComputerFixture;

// Lets a table row name the turn it exercises, so one loop can run all four turn functions through
// the same setup.
enum Turn { ToOpenSide, ToSafeSide, Horizontally, Vertically };

void runTurn(Turn turn, Player& p) {
  switch (turn) {
    case ToOpenSide: turnToOpenSide(p); break;
    case ToSafeSide: turnToSafeSide(p); break;
    case Horizontally: turnHorizontal(p); break;
    case Vertically: turnVertical(p); break;
  }
}

// A fleeing fighter on (8, 7) with its sides closed by `codes` (per facing:
// right, left, down, up) and made dangerous by `dangers`.
TEST_F(ComputerTurnTest, PicksOneOpenCandidateAtRandomOrNothing) {
  // Keep these lists in the order the turn collects its sides: `pickFrom` works from the same seed
  // as the turn, so a reordered list could expect another side from the same draw.
  constexpr int R = Facing::Right, L = Facing::Left, U = Facing::Up, D = Facing::Down;
  struct Case {
    const char* name;
    Turn turn;
    // Both arrays are indexed by facing number, which is not the order of `candidates`: down comes
    // before up here.
    int codes[4];
    int dangers[4];
    std::vector<int> candidates;  // facings, in the order right, left, up, down
  };
  // An empty `{}` leaves all four entries 0, meaning open and without danger. For example, codes
  // {TileWall, 0, 0, TileSoft} close right and up, which leaves {L, D}.
  const Case cases[] = {
      {"open side, all open", ToOpenSide, {0, 0, 0, 0}, {0, 0, 0, 0}, {R, L, U, D}},
      {"open side, wall and soft block", ToOpenSide, {TileWall, 0, 0, TileSoft}, {}, {L, D}},
      {"open side ignores danger, not a marked bomb", ToOpenSide, {0, bombCell, 0, 0},
       {0, 0, 2, 1}, {R, U, D}},
      {"open side, shut in", ToOpenSide, {1, 2, bombCell, 1}, {}, {}},
      {"safe side leaves dangerous sides out", ToSafeSide, {}, {1, 0, 2, 0}, {L, U}},
      {"safe side, wall and danger", ToSafeSide, {0, TileWall, 0, 0}, {0, 0, 0, 3}, {R, D}},
      {"safe side, every side dangerous", ToSafeSide, {}, {1, 1, 1, 1}, {}},
      {"horizontal, all open", Horizontally, {}, {}, {R, L}},
      {"horizontal, right blocked", Horizontally, {TileWall, 0, 0, 0}, {}, {L}},
      {"horizontal ignores danger", Horizontally, {}, {1, 1, 0, 0}, {R, L}},
      {"vertical, all open", Vertically, {}, {}, {U, D}},
      {"vertical, both blocked", Vertically, {0, 0, TileSoft, TileWall}, {}, {}},
  };
  for (const Case& c : cases) {
    // One seed could hit the expected side by chance, so each row runs with twelve.
    for (int seed = 1; seed <= 12; ++seed) {
      resetArena();
      SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
      Player& p = computer(0, 8, 7, Facing::Right, Flee);
      for (int facing = 0; facing < 4; ++facing) {
        const Cell side = sideOf(8, 7, facing);
        setTile(side.column, side.row, c.codes[facing]);
        setDanger(side.column, side.row, c.dangers[facing]);
      }
      seedMatchRandom(seed);
      // Flee is both the starting state and the fallback, so a turn without candidates must leave
      // the state untouched. `pickFrom` uses up draws itself, which is why the seed is set again
      // before the real turn.
      const int expected = pickFrom(c.candidates, Flee);
      std::vector<int> draws;
      // The bound of a draw is inclusive, so four candidates need a draw up to 3. A single
      // candidate still counts as a draw, with bound 0.
      if (!c.candidates.empty()) draws.push_back((int)c.candidates.size() - 1);
      const int after = drawAfter(seed, draws);

      seedMatchRandom(seed);
      runTurn(c.turn, p);
      EXPECT_EQ(p.aiState, expected);
      // The next number matches only if the turn used up exactly the listed draws. This catches a
      // surplus or missing draw even when the chosen side happens to be right.
      EXPECT_EQ(matchRandom(1 << 30), after) << "one draw per turn with candidates, else none";
      EXPECT_EQ(p.facing, Facing::Right) << "a turn only chooses the next walking state";
    }
  }
}

TEST_F(ComputerTurnTest, DangerAroundLooksAtTheFourNeighboursOnly) {
  struct Case {
    int column, row;
    bool expected;
  };
  Player& p = computer(0, 8, 7, Facing::Right, Idle);
  // The last three rows are the near misses: the fighter's own cell, a diagonal neighbour, and a
  // cell two steps to the right.
  const Case cases[] = {{9, 7, true},  {7, 7, true},  {8, 6, true},  {8, 8, true},
                        {8, 7, false}, {9, 8, false}, {10, 7, false}};
  for (const Case& c : cases) {
    // The arena is not reset between these cases, so the previous mark has to be wiped here.
    // Otherwise the danger left on (9, 7) by the first row would make the later false rows answer
    // true.
    for (int& d : stage.danger) d = 0;
    setDanger(c.column, c.row, 1);
    EXPECT_EQ(dangerAround(p), c.expected) << c.column << "," << c.row;
  }
}

// Enemies seen down a corridor from a fighter on (8, 7).
TEST_F(ComputerTurnTest, ChasesAnEnemySeenAlongAnOpenLine) {
  struct Case {
    const char* name;
    std::vector<Cell> enemies;
    Cell closed;  // a cell made not open, (0, 0) for none
    int closedCode;
    std::vector<int> candidates;
  };
  // The candidates follow the order of the enemies, one entry for each one seen. In the last row
  // that gives right, up, right, so right holds two of the three places, and the enemy on (12, 7)
  // does not hide the one on (14, 7) behind it.
  const Case cases[] = {
      {"right, open corridor", {{12, 7}}, {0, 0}, 0, {Facing::Right}},
      {"up, open corridor", {{8, 2}}, {0, 0}, 0, {Facing::Up}},
      {"left, behind a soft block", {{3, 7}}, {5, 7}, TileSoft, {}},
      {"down, behind a marked bomb", {{8, 12}}, {8, 10}, bombCell, {}},
      {"diagonal", {{10, 9}}, {0, 0}, 0, {}},
      {"the border column on the right is looked at", {{16, 7}}, {0, 0}, 0, {Facing::Right}},
      {"the border row at the bottom is looked at", {{8, 14}}, {0, 0}, 0, {Facing::Down}},
      {"the border column on the left is not", {{0, 7}}, {0, 0}, 0, {}},
      {"the border row at the top is not", {{8, 0}}, {0, 0}, 0, {}},
      {"two enemies are pooled", {{12, 7}, {8, 3}}, {0, 0}, 0, {Facing::Right, Facing::Up}},
      {"two enemies down one corridor weigh double", {{12, 7}, {8, 3}, {14, 7}}, {0, 0}, 0,
       {Facing::Right, Facing::Up, Facing::Right}},
  };
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 6; ++seed) {
      resetArena();
      SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
      Player& p = computer(0, 8, 7, Facing::Down, Idle);
      for (size_t i = 0; i < c.enemies.size(); ++i) {
        // Slot 0 belongs to the looking fighter, so the enemies start at slot 1. With four slots a
        // row can list at most three.
        enemy((int)i + 1, c.enemies[i].column, c.enemies[i].row);
      }
      if (c.closedCode != 0) setTile(c.closed.column, c.closed.row, c.closedCode);
      seedMatchRandom(seed);
      // Idle is the starting state as well, so a row with no candidates expects the look to change
      // nothing.
      const int expected = pickFrom(c.candidates, Idle);
      seedMatchRandom(seed);
      chaseVisibleEnemy(p);
      EXPECT_EQ(p.aiState, expected);
    }
  }
}

TEST_F(ComputerTurnTest, DeadFightersAreNotChased) {
  Player& p = computer(0, 8, 7, Facing::Down, Idle);
  // This is the cell from the open corridor row to the right, where a living enemy is chased, so
  // only `dead` can account for the fighter staying idle. No seed is needed because no side may be
  // chosen at all.
  enemy(1, 12, 7).dead = 1;
  chaseVisibleEnemy(p);
  EXPECT_EQ(p.aiState, Idle);
}

TEST_F(ComputerTurnTest, GoesForTheFirstItemNextToIt) {
  struct Case {
    const char* name;
    std::vector<Cell> items;
    int expected;
  };
  // The first two rows place a less preferred item before the winner, so the order of placing
  // cannot be what decides. In the first, up is placed before left and left still wins.
  const Case cases[] = {
      {"left before up", {{8, 6}, {7, 7}}, WalkLeft},
      {"right before everything", {{8, 8}, {9, 7}, {7, 7}}, WalkRight},
      {"down alone", {{8, 8}}, WalkDown},
      {"two cells away", {{10, 7}}, Idle},
      {"diagonal", {{9, 8}}, Idle},
      {"underfoot", {{8, 7}}, Idle},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 8, 7, Facing::Down, Idle);
    for (Cell item : c.items) placeItem(item.column, item.row, ItemSpeedUp);
    goForAdjacentItem(p);
    EXPECT_EQ(p.aiState, c.expected);
  }
}

// A fighter on (2, 7) facing right; the enemies stand on row 7 unless said.
TEST_F(ComputerTurnTest, WantsToLobDrawsForEveryEnemyWhileABombCouldBeLaid) {
  struct Case {
    const char* name;
    std::vector<Cell> enemies;
    bool firstDrawZero;
    int draws;
    bool expected;
  };
  // The distance is counted from column 2, so an enemy on column 8 is 6 ahead. The rows fix the
  // accepted range at 5 to 7, with 4 and 8 refused. Enemies out of range or off the row still cost
  // a draw.
  const Case cases[] = {
      {"6 ahead, the draw says yes", {{8, 7}}, true, 1, true},
      {"6 ahead, the draw says no", {{8, 7}}, false, 1, false},
      {"5 ahead", {{7, 7}}, true, 1, true},
      {"7 ahead", {{9, 7}}, true, 1, true},
      {"4 ahead is too near", {{6, 7}}, true, 1, false},
      {"8 ahead is too far", {{10, 7}}, true, 1, false},
      {"6 cells away but not ahead", {{2, 13}}, true, 1, false},
      {"every enemy draws, even after a yes", {{8, 7}, {5, 3}, {2, 9}}, true, 3, true},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 2, 7, Facing::Right, WalkRight);
    p.abilities = AbilityCarry;
    for (size_t i = 0; i < c.enemies.size(); ++i) {
      enemy((int)i + 1, c.enemies[i].column, c.enemies[i].row);
    }
    // Only the first draw is constrained, and it belongs to the first enemy. In the three-enemy
    // row the later draws may come out either way, as the other two enemies are not ahead.
    const int seed = seedWhere([&] { return (matchRandom(10) == 0) == c.firstDrawZero; });
    // The round brackets build a vector of `draws` copies of 10, so 3 gives {10, 10, 10}. Braces
    // would ask for a list of two elements instead.
    const int after = drawAfter(seed, std::vector<int>((size_t)c.draws, 10));
    seedMatchRandom(seed);
    EXPECT_EQ(wantsToLob(p), c.expected);
    EXPECT_EQ(matchRandom(1 << 30), after) << "one draw per enemy";
  }
}

TEST_F(ComputerTurnTest, WantsToLobNeedsCarryFreeHandsNoBazookaAndABombToLay) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(Player&);
  };
  const Case cases[] = {
      {"without the carry ability", [](Player& p) { p.abilities = AbilityKick | AbilityPunch; }},
      {"holding a bomb", [](Player& p) { p.holding = 1; }},
      {"with bazooka shells", [](Player& p) { p.rockets = 1; }},
      {"with every bomb out", [](Player& p) { p.bombsOut = p.bombCapacity; }},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 2, 7, Facing::Right, WalkRight);
    p.abilities = AbilityCarry;
    // Both enemies stand in range, at 6 and 5 cells ahead, so the setup would favour a throw if
    // the row did not spoil one condition.
    enemy(1, 8, 7);
    enemy(3, 7, 7);
    // The change comes after the common setup so that it can override it, as the first row does
    // with `abilities`.
    c.change(p);
    // The first draw of this seed would be a yes, so a refusal has to come from the changed
    // condition and not from bad luck.
    const int seed = seedWhere([] { return matchRandom(10) == 0; });
    // With an empty list this is simply the first number after the seed. `wantsToLob` must
    // therefore refuse before it reaches the draw for any enemy.
    const int after = drawAfter(seed, {});
    seedMatchRandom(seed);
    EXPECT_FALSE(wantsToLob(p));
    EXPECT_EQ(matchRandom(1 << 30), after) << "nothing drawn";
  }
}

}  // namespace
