// The danger layer: how far each bomb's blast is expected to reach, what
// stops its arms, how bombs add up, and reading it by pixel.
#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "computer_fixture.h"
#include "bombs/bomb_cells.h"
#include "items/item_cells.h"
#include "soak/invariants.h"

namespace {

using DangerTest = ComputerFixture;

// The danger of the 7 x 7 cells around (8, 7), one string per row, '.' for 0.
std::vector<std::string> windowAroundCentre() {
  std::vector<std::string> rows;
  for (int row = 4; row <= 10; ++row) {
    std::string line;
    for (int column = 5; column <= 11; ++column) {
      const int d = stage.danger[row * StageColumns + column];
      line += d == 0 ? '.' : (char)('0' + d);
    }
    rows.push_back(line);
  }
  return rows;
}

int dangerOutsideWindow() {
  int sum = 0;
  for (int row = 0; row < StageRows; ++row) {
    for (int column = 0; column < StageColumns; ++column) {
      const bool inside = row >= 4 && row <= 10 && column >= 5 && column <= 11;
      if (!inside) sum += stage.danger[row * StageColumns + column];
    }
  }
  return sum;
}

// A bomb of `kind` and `range` on cell (column, row) written straight into
// the pool, so that spent bombs and bombs off the corners can be set up.
int putBomb(int column, int row, int kind, int range, int dx = 0, int dy = 0) {
  Bomb b{};
  b.x = CellSize * column + dx;
  b.y = CellSize * row + dy;
  b.kind = kind;
  b.range = range;
  return (int)(addBomb(b) - bombPool.pool.slots);
}

struct Case {
  const char* name;
  void (*setUp)();
  std::vector<std::string> expected;  // around (8, 7)
};

const Case cases[] = {
    {"range 1: only its own cell", [] { putBomb(8, 7, BombKind::Plain, 1); },
     {".......", ".......", ".......", "...2...", ".......", ".......", "......."}},
    {"range 3 on open floor: two cells each way", [] { putBomb(8, 7, BombKind::Plain, 3); },
     {".......", "...1...", "...1...", ".11211.", "...1...", "...1...", "......."}},
    {"a soft block, a wall, a marked bomb and an item next to it stop every arm",
     [] {
       setTile(9, 7, TileSoft);
       setTile(7, 7, TileWall);
       setTile(8, 8, bombCell);
       spawnItem(CellSize * 8, CellSize * 6, ItemKick, false);
       putBomb(8, 7, BombKind::Plain, 3);
     },
     {".......", ".......", ".......", "...2...", ".......", ".......", "......."}},
    {"blocks two cells away let the first cell in",
     [] {
       setTile(10, 7, TileSoft);
       setTile(6, 7, TileWall);
       setTile(8, 9, bombCell);
       spawnItem(CellSize * 8, CellSize * 5, ItemKick, false);
       putBomb(8, 7, BombKind::Plain, 5);
     },
     {".......", ".......", "...1...", "..121..", "...1...", ".......", "......."}},
    {"arms of two bombs cross", [] {
       putBomb(7, 7, BombKind::Plain, 2);
       putBomb(8, 6, BombKind::Plain, 2);
     },
     {".......", "...1...", "..221..", ".122...", "..1....", ".......", "......."}},
    {"a bomb's own cell is set to 2 over what earlier bombs added", [] {
       putBomb(7, 7, BombKind::Plain, 3);
       putBomb(8, 7, BombKind::Plain, 1);
     },
     {".......", "..1....", "..1....", "11221..", "..1....", "..1....", "......."}},
    {"later bombs still add to it", [] {
       putBomb(8, 7, BombKind::Plain, 1);
       putBomb(9, 7, BombKind::Plain, 3);
     },
     {".......", "....1..", "....1..", "..13211", "....1..", "....1..", "......."}},
    {"cells are visited row by row: a disc from the row above adds before a cell is set",
     [] {
       putBomb(9, 6, BombKind::Area, 3);
       putBomb(8, 7, BombKind::Plain, 1);
     },
     {"....1..", "...121.", "..12221", "...221.", "....1..", ".......", "......."}},
    {"the Area bomb's disc reaches walls and adds to its arms",
     [] {
       setTile(9, 8, TileWall);
       putBomb(8, 7, BombKind::Area, 3);
     },
     {".......", "...1...", "..121..", ".12221.", "..121..", "...1...", "......."}},
    {"a shell of range 1: its disc is too small for the neighbours",
     [] { putBomb(8, 7, BombKind::Shell, 1); },
     {".......", ".......", ".......", "...2...", ".......", ".......", "......."}},
    {"a shell of range 3 on a corner", [] { putBomb(8, 7, BombKind::Shell, 3); },
     {".......", "...1...", "..121..", ".12221.", "..121..", "...1...", "......."}},
    {"the giant bomb is reckoned a cross", [] { putBomb(8, 7, BombKind::Giant, 3); },
     {".......", "...1...", "...1...", ".11211.", "...1...", "...1...", "......."}},
    {"a spent bomb counts until its slot is freed", [] { putBomb(8, 7, BombKind::Spent, 3); },
     {".......", "...1...", "...1...", ".11211.", "...1...", "...1...", "......."}},
    {"only the lowest slot on a cell counts", [] {
       putBomb(8, 7, BombKind::Plain, 1);
       putBomb(8, 7, BombKind::Plain, 3);
     },
     {".......", ".......", ".......", "...2...", ".......", ".......", "......."}},
    {"a bomb held overhead is on no corner", [] { putBomb(8, 7, BombKind::Plain, 3, 0, -16); },
     {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
    {"a bomb in flight between cells is on no corner", [] { putBomb(8, 7, BombKind::Plain, 3, 8, 0); },
     {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
};

TEST_F(DangerTest, ComputedFromTheBombsOnCellCorners) {
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    // Whatever the last step left must not survive the rebuild.
    for (int& d : stage.danger) d = 7;
    c.setUp();
    computeDanger();
    EXPECT_EQ(windowAroundCentre(), c.expected);
    EXPECT_EQ(dangerOutsideWindow(), 0);
  }
}

// The danger layer worked out the slow, obvious way: every cell searches
// the whole bomb pool for the lowest slot on its corner, and every arm cell
// asks the item field. computeDanger must give exactly the same values.
namespace reference {

int firstBombOn(int column, int row) {
  for (int slot = 0; slot < BombSlots; ++slot) {
    const Bomb* b = recordAt(bombPool.pool, slot);
    if (b != nullptr && b->x == CellSize * column && b->y == CellSize * row) return slot;
  }
  return -1;
}

void addDisc(std::vector<int>& danger, int column, int row, int range) {
  const int radius = (range + 1) / 2 * CellSize;
  for (int r = 0; r < StageRows; ++r) {
    for (int c = 0; c < StageColumns; ++c) {
      const int dx = CellSize * (column - c);
      const int dy = CellSize * (row - r);
      if (dx * dx + dy * dy < radius * radius) danger[(size_t)(r * StageColumns + c)] += 1;
    }
  }
}

void addArm(std::vector<int>& danger, int column, int row, int dx, int dy, int range) {
  for (int h = 1; h < range; ++h) {
    const int c = column + h * dx;
    const int r = row + h * dy;
    if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) return;
    const int i = r * StageColumns + c;
    if (stage.tiles[i] != TileFloor) return;
    if (itemKindAt(CellSize * c, CellSize * r) != -1) return;
    danger[(size_t)i] += 1;
  }
}

std::vector<int> danger() {
  std::vector<int> out(StageCells, 0);
  for (int row = 0; row < StageRows; ++row) {
    for (int column = 0; column < StageColumns; ++column) {
      const int slot = firstBombOn(column, row);
      if (slot < 0) continue;
      const Bomb& b = bombPool.pool.slots[slot];
      if (b.kind == BombKind::Shell || b.kind == BombKind::Area) addDisc(out, column, row, b.range);
      out[(size_t)(row * StageColumns + column)] = 2;
      if (b.range <= 1) continue;
      addArm(out, column, row, 1, 0, b.range);
      addArm(out, column, row, -1, 0, b.range);
      addArm(out, column, row, 0, 1, b.range);
      addArm(out, column, row, 0, -1, b.range);
    }
  }
  return out;
}

}  // namespace reference

// A random corner coordinate along one axis: mostly a cell corner on the
// grid, sometimes just off it, off the grid's edge or between cells.
int randomCorner(std::mt19937& rng, int cells) {
  const int cell = std::uniform_int_distribution<int>(-1, cells)(rng);
  switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
    case 0: return CellSize * cell + std::uniform_int_distribution<int>(1, CellSize - 1)(rng);
    case 1: return CellSize * cell - 16;
    default: return CellSize * std::max(0, std::min(cell, cells - 1));
  }
}

// Fills the stage, the bomb pool and the item field at random: crowded
// cells (so that the lowest slot matters), holes in both pools, every bomb
// kind, ranges from nothing to past the grid, blocks of every sort.
void randomArena(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int tileCodes[] = {TileFloor, TileFloor, TileFloor, TileFloor,
                           TileWall,  TileSoft,  bombCell};
  for (int& t : stage.tiles) t = tileCodes[pick(0, 6)];
  const int kinds[] = {BombKind::Spent, BombKind::Plain, BombKind::Pierce, BombKind::Shell, BombKind::Area,
                       BombKind::Heavy, BombKind::Trail, BombKind::Shot,   BombKind::Giant, 7};
  const int bombs = pick(0, 3) == 0 ? BombSlots : pick(0, 60);
  for (int i = 0; i < bombs; ++i) {
    Bomb b{};
    b.x = randomCorner(rng, StageColumns);
    b.y = randomCorner(rng, StageRows);
    b.kind = kinds[pick(0, 9)];
    b.range = pick(-3, 20);
    addBomb(b);
  }
  for (int i = pick(0, 20); i > 0; --i) removeBomb(pick(0, BombSlots - 1));
  const int items = pick(0, 3) == 0 ? ItemSlots : pick(0, 40);
  for (int i = 0; i < items; ++i) {
    Item item{randomCorner(rng, StageColumns), randomCorner(rng, StageRows), pick(-1, 18), 0};
    occupySlot(itemField.pool, item);
  }
  for (int i = pick(0, 20); i > 0; --i) freeSlot(itemField.pool, pick(0, ItemSlots - 1));
  // Filled by hand, so the field's cell lists are made from it afterwards.
  rebuildItemIndex(itemField);
}

TEST_F(DangerTest, SameAsSearchingThePoolsForEveryCell) {
  std::mt19937 rng(20240611u);
  for (int round = 0; round < 600; ++round) {
    resetArena();
    randomArena(rng);
    for (int& d : stage.danger) d = 9;
    const std::vector<int> expected = reference::danger();
    computeDanger();
    const std::vector<int> got(std::begin(stage.danger), std::end(stage.danger));
    ASSERT_EQ(got, expected) << "random arena " << round;
  }
}

TEST_F(DangerTest, ArmsStopAtTheGridEdgeAndTheDiscStaysOnIt) {
  putBomb(0, 0, BombKind::Area, 5);
  computeDanger();
  // Radius 96: the disc takes the cells whose corners lie strictly inside
  // it; the arms run 4 cells right and down, none left or up.
  EXPECT_EQ(danger(0, 0), 2);
  EXPECT_EQ(danger(2, 0), 2);
  EXPECT_EQ(danger(0, 2), 2);
  EXPECT_EQ(danger(2, 2), 1);
  EXPECT_EQ(danger(3, 0), 1);  // the arm only
  EXPECT_EQ(danger(4, 0), 1);
  EXPECT_EQ(danger(5, 0), 0);
  EXPECT_EQ(danger(3, 1), 0);  // just outside the disc
  EXPECT_EQ(danger(16, 14), 0);
}

TEST_F(DangerTest, ReadByThePixelsCell) {
  setDanger(0, 0, 1);
  setDanger(16, 14, 2);
  setDanger(3, 2, 3);
  struct Read {
    int x, y, expected;
  };
  const Read reads[] = {
      {96, 64, 3},   {127, 95, 3},  {128, 64, 0},  {543, 479, 2},
      {-16, -16, 1},  // truncation toward zero: still cell (0, 0)
      {544, 0, 0},   {0, 480, 0},   {-32, 0, 0},   {0, -32, 0},  {100000, 100000, 0},
  };
  for (const Read& r : reads) {
    EXPECT_EQ(dangerAt(r.x, r.y), r.expected) << r.x << "," << r.y;
  }
}

// The play step follows a change only where it reaches. A bomb on (8, 7)
// with range 5 and soft blocks at the ends of its arms; after each change
// the layer is what a rebuild gives, but for a hand-written mark on a far
// cell that no change reaches: a refresh that made the layer whole again
// would have wiped it.
struct Change {
  const char* name;
  void (*make)();
};

const Change changes[] = {
    {"nothing", [] {}},
    {"the bomb's cell marked again", [] { markBombCell(8 * CellSize, 7 * CellSize); }},
    {"a fighter's walk", [] { ComputerFixture::enemy(1, 3, 3).x += 4; }},
    {"a second bomb", [] { layBomb(6 * CellSize, 7 * CellSize, BombKind::Area, 3, NO_OWNER, 1, 180); }},
    {"an item on an arm", [] { spawnItem(10 * CellSize, 7 * CellSize, 1, true); }},
    {"a soft block broken", [] { breakSoftBlock(12 * CellSize, 7 * CellSize); }},
    {"a cell marked on an arm", [] { markBombCell(8 * CellSize, 9 * CellSize); }},
    {"the bomb off its corner",
     [] { moveBombTo(bombPool.pool.slots[0], 8 * CellSize + 8, 7 * CellSize); }},
    {"the bomb gone off", [] { explodeBomb(bombPool.pool.slots[0]); }},
    {"the spent bomb freed",
     [] {
       bombPool.pool.slots[0].kind = BombKind::Spent;
       updateBombs();
     }},
};

TEST_F(DangerTest, RefreshFollowsAChangeOnlyWhereItReaches) {
  for (const Change& c : changes) {
    resetArena();
    SCOPED_TRACE(c.name);
    lay(8, 7, BombKind::Plain, 5);
    markBombCell(8 * CellSize, 7 * CellSize);
    for (int column : {4, 12}) stage.tiles[7 * StageColumns + column] = TileSoft;
    computeDanger();
    setDanger(1, 1, 7);
    c.make();
    refreshDanger();
    int made[StageCells];
    buildDanger(made);
    made[StageColumns + 1] = 7;
    EXPECT_EQ(std::vector<int>(std::begin(stage.danger), std::end(stage.danger)),
              std::vector<int>(std::begin(made), std::end(made)));
  }
}

// A change the whole stage or a whole pool takes makes the layer again.
TEST_F(DangerTest, AWholeChangeMakesTheLayerAgain) {
  const Change wholeChanges[] = {
      {"the bombs cleared", [] { clearBombs(); }},
      {"the items cleared", [] { clearItems(); }},
      {"a new stage", [] { loadStageLayout(openLayout); }},
  };
  for (const Change& c : wholeChanges) {
    resetArena();
    SCOPED_TRACE(c.name);
    lay(8, 7, BombKind::Plain, 5);
    computeDanger();
    setDanger(1, 1, 7);
    c.make();
    refreshDanger();
    EXPECT_EQ(danger(1, 1), 0);
  }
}

// A random stage and pools, then runs of random changes made through the
// game's own ways into, across and out of the pools and the cells, a few at
// a time and now and then many between two refreshes: each time the layer,
// once its notes are followed, must say what a rebuild says, and what it is
// counted from must be what a rebuild counts (the soak's own check).
void randomChange(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int x = randomCorner(rng, StageColumns), y = randomCorner(rng, StageRows);
  const int slot = pick(0, BombSlots - 1);
  Bomb* b = recordAt(bombPool.pool, slot);
  switch (pick(0, 10)) {
    case 0:
    case 1: {
      Bomb made{};
      made.x = x;
      made.y = y;
      made.kind = pick(BombKind::Spent, BombKind::Giant);
      made.range = pick(-1, 18);
      made.fuse = pick(1, 40);
      made.owner = NO_OWNER;
      addBomb(made);
      break;
    }
    case 2:
    case 3:
      if (b != nullptr) moveBombTo(*b, x, y);
      break;
    case 4: removeBomb(slot); break;
    case 5:
      if (b != nullptr) explodeBomb(*b);
      break;
    case 6: (pick(0, 1) == 0 ? markBombCell : clearCell)(x, y); break;
    case 7: breakSoftBlock(x, y); break;
    case 8: spawnItem(x, y, pick(0, ItemKinds - 1), pick(0, 1) == 0); break;
    case 9:
      if (pick(0, 1) == 0) {
        takeItem(x - 16, y - 16);
      } else {
        crushItem(x - 16, y - 16);
      }
      break;
    default: updateBombs(); break;
  }
}

TEST_F(DangerTest, TheKeptLayerFollowsEveryChangeAsARebuildWould) {
  std::mt19937 rng(20270103u);
  for (int arena = 0; arena < 150; ++arena) {
    resetArena();
    randomArena(rng);
    computeDanger();
    for (int run = 0; run < 30; ++run) {
      const int many = std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? 40 : 3;
      for (int k = std::uniform_int_distribution<int>(1, many)(rng); k > 0; --k) randomChange(rng);
      ASSERT_EQ(stage.dangerFresh, 1);
      ASSERT_EQ(checkDangerLayer(), "") << "arena " << arena << ", run " << run;
      if (std::uniform_int_distribution<int>(0, 2)(rng) != 0) refreshDanger();
    }
  }
}

}  // namespace
