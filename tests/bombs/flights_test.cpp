// Bazooka shells and sniper shots: launch, flight, what ends them.
#include "bomb_fixture.h"

namespace {

using ShellTest = BombFixture;
using ShotTest = BombFixture;

TEST_F(ShellTest, LaunchFromTheCentreCellWithFlashAndSounds) {
  fireShell(5 * 32 + 10, 7 * 32 - 10, 4, 500, 3, NobodyToBlame);
  ASSERT_TRUE(slotInUse(bombPool.pool, 0));
  const Bomb& b = bomb(0);
  EXPECT_EQ(b.x, 160);
  EXPECT_EQ(b.y, 224);
  EXPECT_EQ(b.kind, BombKind::Shell);
  EXPECT_EQ(b.motion, BombMotion::Flying);
  EXPECT_EQ(b.direction, 3u);
  EXPECT_EQ(b.range, 4);
  EXPECT_EQ(b.damage, 500);
  EXPECT_EQ(b.fuse, 60);
  EXPECT_EQ(b.owner, NO_OWNER);
  EXPECT_EQ(effectsAt(EffectBlastFlame, 170, 198), 1);
  EXPECT_EQ(soundsPlayed(), (std::vector<int>{SoundLaunch, SoundBomb}));
}

// Fired right from (1, 7): what lies on (3, 7) decides the step it goes off.
// Its centre enters column 3 on step 6 (x = 80, centre 96).
TEST_F(ShellTest, ExplodesOnTheStepItsCentreEntersABlockingCell) {
  struct Case {
    const char* what;
    int column, code;
    unsigned direction;
    int passes;
  };
  const Case cases[] = {
      {"wall", 3, TileWall, 0, 6},
      {"soft block", 3, TileSoft, 0, 6},
      {"marked bomb cell", 3, bombCell, 0, 6},
      {"open floor: the fuse runs out after 480 pixels", -1, 0, 0, 60},
      {"off the grid's left edge reads as a wall", -1, 0, 1, 10},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.what);
    if (c.column >= 0) setTile(c.column, 7, c.code);
    fireShell(32, 7 * 32, 3, 300, c.direction, NobodyToBlame);
    EXPECT_EQ(passesUntilFreed(0), c.passes);
  }
}

// Going left off the grid: a centre at -24 still truncates into column 0;
// at -32 it lies in column -1, off the grid, which reads as a wall.
TEST_F(ShellTest, LeavesTheGridOnlyWhenItsCentreDoes) {
  fireShell(32, 7 * 32, 3, 300, 1, NobodyToBlame);
  for (int i = 0; i < 9; ++i) updateBombs();
  EXPECT_EQ(bomb(0).x, -40);
  ASSERT_TRUE(live(0));
  updateBombs();
  EXPECT_FALSE(slotInUse(bombPool.pool, 0));
  EXPECT_EQ(effectsAt(EffectBlastBurst, -48, 224), 1);
}

// A fighter two cells ahead is within reach from step 5 to step 11, but the
// shell passes through everyone while elapsed is 8 or less.
TEST_F(ShellTest, CannotHitAnyoneForNineSteps) {
  Player& gunner = fighter(0, 5, 7);
  gunner.hp = 5000;
  Player& ahead = fighter(1, 7, 7);
  ahead.hp = 5000;
  fireShell(gunner.x, gunner.y, 3, 300, 0, NobodyToBlame);
  for (int i = 0; i < 9; ++i) updateBombs();
  ASSERT_TRUE(live(0)) << "still flying after nine steps";
  EXPECT_EQ(ahead.hp, 5000);
  EXPECT_EQ(gunner.hp, 5000);
  updateBombs();
  EXPECT_FALSE(slotInUse(bombPool.pool, 0));
  EXPECT_EQ(effectsAt(EffectBlastBurst, 160 + 80, 224), 1)
      << "went off at x = 240, 16 from the fighter";
  EXPECT_LT(ahead.hp, 5000);
  EXPECT_EQ(gunner.hp, 5000) << "80 pixels from the blast, outside its 64";
}

TEST_F(ShotTest, LaunchTriplesTheDamageAndFlashesFortyEightAhead) {
  struct Case {
    unsigned direction;
    int flashX, flashY;
  };
  const Case cases[] = {{0, 208, 224}, {1, 112, 224}, {2, 160, 176}, {3, 160, 272}};
  for (const Case& c : cases) {
    resetArena();
    fireShot(160, 224, 70, c.direction, NobodyToBlame);
    const Bomb& b = bomb(0);
    EXPECT_EQ(b.kind, BombKind::Shot);
    EXPECT_EQ(b.motion, BombMotion::Flying);
    EXPECT_EQ(b.damage, 210);
    EXPECT_EQ(b.fuse, 60);
    EXPECT_EQ(b.animFrames, 0);
    EXPECT_EQ(effectsAt(EffectBlastFlame, c.flashX, c.flashY), 1) << c.direction;
    EXPECT_EQ(soundsPlayed(), std::vector<int>{SoundSniper});
  }
}

// Row 7, fired right from column 1 in the event battle: soft blocks on 4
// (hiding item 8) and 6, a bomb on 8, a wall on 11, a block beyond the wall
// on 12. The shot is on column 1 + k after step k.
TEST_F(ShotTest, BreaksEveryBlockSetsOffBombsAtOnceAndStopsAtTheWall) {
  enterScene(SceneEvent);
  setTile(4, 7, TileSoft);
  hide(4, 7, ItemPower);
  setTile(6, 7, TileSoft);
  setTile(11, 7, TileWall);
  setTile(12, 7, TileSoft);
  const int bombSlot = lay(8, 7, BombKind::Plain, 1);
  Player& gunner = fighter(0, 1, 7);
  gunner.hp = 10000;
  Player& tooClose = fighter(1, 3, 7);  // passed on step 2
  tooClose.hp = 10000;
  Player& target = fighter(2, 10, 7);
  target.hp = 10000;
  fireShot(gunner.x, gunner.y, 100, 0, NobodyToBlame);
  const int shot = bombSlot + 1;
  ASSERT_EQ(bomb(shot).kind, BombKind::Shot);

  for (int i = 0; i < 6; ++i) updateBombs();
  EXPECT_EQ(tile(4, 7), TileFloor);
  EXPECT_EQ(tile(6, 7), TileFloor);
  EXPECT_EQ(itemOn(4, 7), ItemPower);
  EXPECT_TRUE(live(bombSlot));
  updateBombs();  // step 7: the shot reaches the bomb, which goes off at once
  EXPECT_FALSE(live(bombSlot));
  EXPECT_EQ(effectsAt(EffectBlastBurst, 256, 224), 1);
  EXPECT_EQ(passesUntilFreed(shot), 3) << "ends on the wall at step 10";
  EXPECT_EQ(effectsAt(EffectShotFlash, 352, 224), 1);
  EXPECT_EQ(tile(11, 7), TileWall);
  EXPECT_EQ(tile(12, 7), TileSoft);

  EXPECT_EQ(tooClose.hp, 10000);
  EXPECT_EQ(gunner.hp, 10000);
  EXPECT_GE(10000 - target.hp, 300);
  EXPECT_LE(10000 - target.hp, 600);
  EXPECT_EQ(target.x, 320) << "a shot does not push";
}

}  // namespace
