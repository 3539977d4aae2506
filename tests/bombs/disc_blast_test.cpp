// The disc blasts of shells, area bombs and the giant bomb, the screen
// shake of every blast, and the sounds each kind makes going off.
#include "bomb_fixture.h"

namespace {

using BlastDiscTest = BombFixture;

int flameCount() {
  int count = 0;
  forEachUsed(effects.pool, [&](int, Effect& e) { count += e.kind == EffectBlastFlame ? 1 : 0; });
  return count;
}

// An area bomb on (8, 7): the disc takes every cell whose distance in cells
// is below trunc((range + 1) / 2).
TEST_F(BlastDiscTest, AreaDiscCellsByRange) {
  struct Case {
    int range, cells;
    int insideColumn, insideRow;    // a cell at the disc's rim
    int outsideColumn, outsideRow;  // the next one out
  };
  const Case cases[] = {
      {1, 1, 8, 7, 9, 7},  {2, 1, 8, 7, 8, 8},   {3, 9, 9, 8, 10, 7},
      {4, 9, 7, 6, 8, 5},  {5, 25, 10, 9, 11, 7},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.range);
    explodeBomb(bomb(lay(8, 7, BombKind::Area, c.range)));
    EXPECT_EQ(flameCount(), c.cells);
    EXPECT_TRUE(flameOn(c.insideColumn, c.insideRow));
    EXPECT_FALSE(flameOn(c.outsideColumn, c.outsideRow));
  }
}

// Walls all round the bomb stop nothing. In the standard battle too the
// fighters inside are hurt and pushed away from the bomb.
TEST_F(BlastDiscTest, AreaBlastReachesBehindWallsAndPushesInEveryBattle) {
  for (int column = 7; column <= 9; ++column) {
    for (int row = 6; row <= 8; ++row) {
      if (column != 8 || row != 7) setTile(column, row, TileWall);
    }
  }
  setTile(8, 5, TileSoft);
  hide(8, 5, ItemHeal);
  placeItem(6, 7, ItemKick, 21);
  placeItem(8, 9, ItemPunch, 20);
  const int chained = lay(6, 8, BombKind::Plain, 1);
  Player& behindWall = fighter(0, 10, 7);
  Player& outside = fighter(1, 11, 7);
  const int slot = lay(8, 7, BombKind::Area, 5, NO_OWNER, 500);
  explodeBomb(bomb(slot));

  EXPECT_EQ(tile(8, 5), TileFloor);
  EXPECT_EQ(itemOn(8, 5), ItemHeal) << "uncovered, and too young to burn";
  EXPECT_EQ(tile(9, 7), TileWall);
  EXPECT_FALSE(flameOn(9, 7)) << "no flame on a wall";
  EXPECT_EQ(itemOn(6, 7), -1);
  EXPECT_EQ(itemOn(8, 9), ItemPunch);
  EXPECT_EQ(effectsAt(EffectDebris, 8 * 32, 9 * 32), 1)
      << "the puff shows even when the item stays";
  EXPECT_EQ(bomb(chained).kind, BombKind::Spent);
  EXPECT_LE(behindWall.hp, 1 - 500);
  EXPECT_EQ(behindWall.x, 332);
  EXPECT_EQ(outside.hp, 1);
  EXPECT_EQ(outside.x, 352);
}

// A tenth of the damage, in single precision, and two pushes.
TEST_F(BlastDiscTest, ShellHurtsATenthOfItsDamageAndPushesTwice) {
  struct Case {
    int damage, lossLow, lossHigh;
  };
  const Case cases[] = {{9, 0, 0}, {10, 1, 2}, {300, 30, 60}};
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.damage);
    Player& p = fighter(0, 10, 7);
    p.hp = 5000;
    fireShell(8 * 32, 7 * 32, 5, c.damage, 0, NobodyToBlame);
    explodeBomb(bomb(0));
    EXPECT_GE(5000 - p.hp, c.lossLow);
    EXPECT_LE(5000 - p.hp, c.lossHigh);
    EXPECT_EQ(p.x, 344);
  }
}

// Only a shell draws for its random bursts, once for each cell inside.
TEST_F(BlastDiscTest, ShellDrawsOnceForEveryCellInsideAndAnAreaBombNever) {
  struct Case {
    int kind, draws;
  };
  const Case cases[] = {{BombKind::Shell, 9}, {BombKind::Area, 0}};
  for (const Case& c : cases) {
    resetArena();
    for (int i = 0; i < c.draws; ++i) matchRandom(4);
    const int expectedNext = matchRandom(1000000);
    resetArena();
    if (c.kind == BombKind::Shell) fireShell(8 * 32, 7 * 32, 3, 300, 0, NobodyToBlame);
    if (c.kind == BombKind::Area) lay(8, 7, BombKind::Area, 3);
    explodeBomb(bomb(0));
    EXPECT_EQ(matchRandom(1000000), expectedNext) << c.kind;
  }
}

TEST_F(BlastDiscTest, ScreenShakeByKindAndRange) {
  struct Case {
    int kind, range, shake;
  };
  // 0.7 rounded to single precision is a hair below 0.7: 6 and 10, not 7 and 10.
  const Case cases[] = {
      {BombKind::Area, 10, 6},   {BombKind::Area, 15, 10}, {BombKind::Giant, 15, 10}, {BombKind::Shell, 3, 4},
      {BombKind::Shell, 10, 15}, {BombKind::Trail, 4, 4},  {BombKind::Plain, 4, 0},
  };
  for (const Case& c : cases) {
    resetArena();
    if (c.kind == BombKind::Shell) {
      fireShell(8 * 32, 7 * 32, c.range, 300, 0, NobodyToBlame);
    } else {
      lay(8, 7, c.kind, c.range);
    }
    explodeBomb(bomb(0));
    EXPECT_EQ(show.shake, c.shake) << "kind " << c.kind << " range " << c.range;
  }
}

TEST_F(BlastDiscTest, SoundsOfEachKindGoingOff) {
  struct Case {
    int kind;
    std::vector<int> sounds;
  };
  const Case cases[] = {
      {BombKind::Plain, {SoundBomb}},
      {BombKind::Area, {SoundBomb, SoundBomb, SoundHit}},
      {BombKind::Giant, {SoundBomb, SoundBomb, SoundHit}},
      {BombKind::Shell, {SoundHit, SoundBomb, SoundBomb}},
      {BombKind::Shot, {}},
  };
  for (const Case& c : cases) {
    resetArena();
    if (c.kind == BombKind::Shell) {
      fireShell(8 * 32, 7 * 32, 3, 300, 0, NobodyToBlame);
    } else if (c.kind == BombKind::Shot) {
      fireShot(8 * 32, 7 * 32, 300, 0, NobodyToBlame);
    } else {
      lay(8, 7, c.kind, 3);
    }
    headless.log.clear();
    explodeBomb(bomb(0));
    EXPECT_EQ(soundsPlayed(), c.sounds) << c.kind;
  }
}

// The giant bomb leaves item 11 on its cell's corner, even when set off
// between cells, and its own blast does not burn it.
TEST_F(BlastDiscTest, GiantBombLeavesAnAreaBombItem) {
  for (int offset : {0, 8, 31}) {
    resetArena();
    SCOPED_TRACE(offset);
    const int slot = lay(8, 7, BombKind::Giant, 15, NO_OWNER, 2500, 300);
    bomb(slot).x += offset;
    explodeBomb(bomb(slot));
    EXPECT_EQ(itemOn(8, 7), ItemAreaBomb);
    int items = 0;
    forEachUsed(itemField.pool, [&](int, Item& item) {
      ++items;
      EXPECT_EQ(item.x, 256);
      EXPECT_EQ(item.y, 224);
    });
    EXPECT_EQ(items, 1);
  }
}

}  // namespace
