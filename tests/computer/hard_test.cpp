// The hard computer fighter on small arenas drawn by hand, stepped as the
// battle steps it: it never stands in a cell when a blast reaches it, it
// runs out of the arms of its own bombs and of others', and it lays no
// bomb that it could not get away from.
#include <initializer_list>

#include "computer/hard_parts.h"
#include "computer/play_step.h"
#include "computer_fixture.h"

namespace {

using HardComputerTest = ComputerFixture;

// Rows from the top-left corner: '.' floor, 'S' a soft block; every other
// cell of the stage is a wall.
void drawArena(std::initializer_list<const char*> rows) {
  for (int& tile : stage.tiles) tile = TileWall;
  int row = 0;
  for (const char* line : rows) {
    for (int column = 0; line[column] != '\0'; ++column) {
      if (line[column] == '.') setTile(column, row, TileFloor);
      if (line[column] == 'S') setTile(column, row, TileSoft);
    }
    ++row;
  }
}

Player& hardComputer(int slot, int column, int row) {
  Player& p = ComputerFixture::computer(slot, column, row, Facing::Right, Idle);
  playerSetup.strength[slot] = StrengthHard;
  return p;
}

bool alive(const Player& p) { return p.dead == 0 && p.hp > 0; }

// A corridor along row 2 from column 1 to 8 with a pocket of two cells
// above column 4, where bombs of nobody's lie. The fighter starts at
// column 1, an item waits at column 7: the way there passes the bombs'
// reach. Walking straight on at speed 1 its centre would be in column 4
// from the 80th update to the 111th, in columns 3 to 5 from the 48th to
// the 143rd.
TEST_F(HardComputerTest, NeverStandsInACellWhenItsBlastComes) {
  struct Case {
    const char* what;
    int kind, range, fuse;
    int aboveFuse, aboveRange;  // a bomb on the cell above it, or fuse 0
    int reachFrom;   // the first column of the corridor the blast reaches
    bool waits;      // else it must be past column 4 by the 120th update
  };
  const Case cases[] = {
      {"an arm that blasts while it would be in it", BombKind::Plain, 2, 95, 0, 0, 4, true},
      {"an arm that blasts long after it is past", BombKind::Plain, 2, 170, 0, 0, 4, false},
      {"an arm that has blasted before it gets there", BombKind::Plain, 2, 20, 0, 0, 4, false},
      {"a disc over three cells of its way", BombKind::Area, 3, 60, 0, 0, 3, true},
      {"an arm set off early by another bomb's", BombKind::Plain, 2, 300, 95, 2, 4, true},
      {"an arm that goes on past a bomb gone off before it", BombKind::Plain, 1, 90, 95, 3, 4,
       true},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    drawArena({"    .", "    .", " ........"});
    Player& p = hardComputer(0, 1, 2);
    placeItem(7, 2, ItemRangeUp);
    layBomb(CellSize * 4, CellSize * 1, c.kind, c.range, NO_OWNER, 1, c.fuse);
    if (c.aboveFuse > 0) layBomb(CellSize * 4, 0, BombKind::Plain, c.aboveRange, NO_OWNER, 1, c.aboveFuse);
    int columnAtBlast = -1, pastAt = -1;
    for (int step = 1; step <= 400 && alive(p); ++step) {
      const int column = centreIndex(p) % StageColumns;
      playStep();
      if (columnAtBlast < 0 && bombCount() == 0) columnAtBlast = column;
      if (pastAt < 0 && centreIndex(p) % StageColumns >= 5) pastAt = step;
    }
    EXPECT_TRUE(alive(p));
    EXPECT_EQ(p.blastRange, 4) << "the item is taken once the way is clear";
    if (c.waits) {
      EXPECT_LT(columnAtBlast, c.reachFrom) << "it waited out of reach";
      EXPECT_GT(pastAt, 120);
    } else {
      EXPECT_GT(pastAt, 0);
      EXPECT_LE(pastAt, 120) << "it waited for a blast it had no need to wait for";
    }
  }
}

// An enemy that stands still two cells from the hard fighter, in the reach
// of a bomb laid where the hard fighter stands.
TEST_F(HardComputerTest, LaysABombOnlyWithAWayOutAndTakesIt) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> arena;
    int column, row, enemyColumn, enemyRow;
    bool lays;
  };
  const Case cases[] = {
      {"in the open", {"", " .....", " .....", " .....", " .....", " ....."}, 3, 3, 5, 3, true},
      {"a corridor that turns beyond the arm",
       {"", " ....", "    .", "    .", "    ."}, 2, 1, 1, 1, true},
      {"a corridor that turns inside the arm: one cell past the turn is out",
       {"", " ...", "   .", "   .", "   ."}, 2, 1, 1, 1, true},
      {"a dead end all within the arm", {"", " ...."}, 3, 1, 1, 1, false},
      {"a dead end behind soft blocks", {"", "S...S"}, 2, 1, 3, 1, false},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    drawArena(c.arena);
    Player& p = hardComputer(0, c.column, c.row);
    Player& target = enemy(1, c.enemyColumn, c.enemyRow);
    bool laid = false;
    for (int step = 1; step <= 400 && alive(p); ++step) {
      playStep();
      laid = laid || p.bombsOut > 0;
    }
    EXPECT_TRUE(alive(p));
    EXPECT_EQ(laid, c.lays);
    EXPECT_EQ(alive(target), !c.lays);
  }
}

// Standing in the arm of a bomb it did not lay, it runs out of the arm by
// the way there is, even one that turns.
TEST_F(HardComputerTest, RunsOutOfABlastItStandsIn) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> arena;
    int column, row, fuse;
  };
  const Case cases[] = {
      {"along the arm and round a corner", {"", " .....", "     .", "     ."}, 3, 1, 100},
      {"across the arm, the short way out", {"", " .....", "   .", "   ."}, 3, 1, 30},
      {"down the arm and round a corner", {"", " .", " .", " ...."}, 1, 2, 60},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    drawArena(c.arena);
    layBomb(CellSize * 1, CellSize * 1, BombKind::Plain, 5, NO_OWNER, 1, c.fuse);
    Player& p = hardComputer(0, c.column, c.row);
    for (int step = 1; step <= c.fuse + 5 && alive(p); ++step) playStep();
    EXPECT_EQ(bombCount(), 0);
    EXPECT_TRUE(alive(p));
  }
}

}  // namespace
