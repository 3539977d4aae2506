// What a computer fighter does to what lies ahead: walls and soft blocks,
// enemies in reach of its bombs and weapons, and the bombs it throws,
// kicks and punches.
#include <vector>

#include "computer_fixture.h"

namespace {

using ComputerAttackTest = ComputerFixture;

// Counts one sound in the log instead of comparing the whole list, so other sounds made during the
// same update do not upset the kick checks below.
int countOf(const std::vector<int>& sounds, int sound) {
  int n = 0;
  for (int s : sounds) n += s == sound ? 1 : 0;
  return n;
}

// An idle fighter (it does nothing of its own) on (8, 7) facing right.
TEST_F(ComputerAttackTest, TurnsToASafeSideAtAWallOrAMarkedBombAhead) {
  struct Case {
    int code;
    bool turns;
  };
  // A wall and a marked bomb must both turn the fighter. Open floor is the control: with nothing
  // ahead an idle fighter has to stay Idle.
  const Case cases[] = {{TileWall, true}, {bombCell, true}, {TileFloor, false}};
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(::testing::Message() << "code " << c.code);
    Player& p = computer(0, 8, 7, Facing::Right, Idle);
    setTile(9, 7, c.code);
    // The expected side is drawn from the same random sequence the fighter will use. Seeding with
    // 21 again after the draw rewinds that sequence; without it the update would start further
    // along and could pick another side.
    seedMatchRandom(21);
    const int expected = c.turns ? pickFrom({Facing::Left, Facing::Up, Facing::Down}, Idle) : Idle;
    seedMatchRandom(21);
    updateComputerFighter(p);
    EXPECT_EQ(p.aiState, expected);
    EXPECT_EQ(bombCount(), 0);
  }
}

// Each row sets up one fighter with a soft block in the cell it faces, runs a single update and
// compares the result with the last columns of the table. Walking back means the state opposite to
// the facing: WalkLeft when facing right, WalkDown when facing up.
TEST_F(ComputerAttackTest, ClearsASoftBlockAheadAndWalksBack) {
  struct Case {
    const char* name;
    int facing, bombsOut, capacity, rockets, sprayFuel, sniperShots, aiming, lockTimer;
    bool besideDanger;
    bool lays;
    int state, rocketsAfter, sprayAfter, aimingAfter, lockAfter;
  };
  const Case cases[] = {
      {"nothing out: one bomb, then back", Facing::Right, 0, 1, 0, 0, 0, 0, 0, false, true, WalkLeft,
       0, 0, 0, 0},
      {"facing up: back down", Facing::Up, 0, 1, 0, 0, 0, 0, 0, false, true, WalkDown, 0, 0, 0, 0},
      {"a bomb out already: back without one", Facing::Right, 1, 2, 0, 0, 0, 0, 0, false, false,
       WalkLeft, 0, 0, 0, 0},
      {"every bomb out: stays", Facing::Right, 1, 1, 0, 0, 0, 0, 0, false, false, Idle, 0, 0, 0, 0},
      {"danger beside: stays and waits", Facing::Right, 0, 1, 0, 0, 0, 0, 0, true, false, Wait, 0, 0,
       0, 0},
      {"bazooka: a shell, no bomb", Facing::Right, 0, 1, 2, 0, 0, 0, 0, false, false, WalkLeft, 1, 0,
       0, 0},
      {"flame: one update of spray", Facing::Right, 0, 1, 0, 3, 0, 0, 0, false, false, WalkLeft, 0, 2,
       0, 0},
      {"rifle: takes aim", Facing::Right, 0, 1, 0, 0, 2, 0, 0, false, false, WalkLeft, 0, 0, 1, 59},
      {"rifle already aiming: aim kept", Facing::Right, 0, 1, 0, 0, 2, 1, 30, false, false, WalkLeft,
       0, 0, 1, 29},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 8, 7, c.facing, Idle);
    // The block's place follows from the facing, so one setup serves each row: facing right from
    // (8, 7) it is (9, 7), facing up it is (8, 6).
    const Cell ahead = sideOf(8, 7, c.facing);
    setTile(ahead.column, ahead.row, TileSoft);
    // Only the counter is set; no bomb is put in the pool for it. With 1 out of 2 the fighter
    // still walks back, with 1 out of 1 it stays.
    p.bombsOut = c.bombsOut;
    p.bombCapacity = c.capacity;
    p.rockets = c.rockets;
    p.sprayFuel = c.sprayFuel;
    p.sniperShots = c.sniperShots;
    p.aiming = (uint8_t)c.aiming;
    p.lockTimer = c.lockTimer;
    // Closes the ways out. The soft block is on the right, walls go above and below, and the one
    // open neighbour, (7, 7) on the left, is dangerous. A bomb laid here would leave no retreat,
    // so the row expects Wait and no bomb.
    if (c.besideDanger) {
      setDanger(7, 7, 1);
      setTile(8, 6, TileWall);
      setTile(8, 8, TileWall);
    }
    updateComputerFighter(p);
    // The test against -1 has to come first, since bombAt gives -1 for a cell without a bomb and
    // that is no slot to read an owner from. The pixel corner (256, 224) is cell (8, 7) times 32.
    EXPECT_EQ(bombAt(256, 224) != -1 && bomb(bombAt(256, 224)).owner == 0, c.lays);
    EXPECT_EQ(p.bombsOut, c.bombsOut + (c.lays ? 1 : 0));
    EXPECT_EQ(p.aiState, c.state);
    // After this one update the walk back shows only in aiState; the fighter still faces the
    // block.
    EXPECT_EQ(p.facing, c.facing);
    EXPECT_EQ(p.rockets, c.rocketsAfter);
    EXPECT_EQ(p.sprayFuel, c.sprayAfter);
    EXPECT_EQ(p.aiming, c.aimingAfter);
    // The lock counts down within the same update: a timer set to 30 beforehand reads 29 here, and
    // a fresh aim reads 59.
    EXPECT_EQ(p.lockTimer, c.lockAfter);
    if (c.rockets > 0) {
      EXPECT_EQ(bomb(0).kind, BombKind::Shell);
    }
    // Of these answers only the spray opens the cell within the update. A bomb still has its fuse
    // to run, a shell has yet to fly and the rifle is only aiming, so in those rows the block must
    // still stand.
    EXPECT_EQ(tile(ahead.column, ahead.row), c.sprayFuel > 0 ? TileFloor : TileSoft);
  }
}

// An idle fighter facing right; an enemy in slot 1.
TEST_F(ComputerAttackTest, LaysBombsAtNearEnemiesOnlyFromACrossing) {
  struct Case {
    const char* name;
    Cell at, enemyAt;
    int bombsOut;
    bool besideDanger, enemyDead;
    bool lays;
  };
  // A crossing has an odd column and an odd row. From there an enemy counts up to four cells
  // ahead, but only in the adjoining cell to the other sides: one behind at (6, 7) draws a bomb,
  // one at (5, 7) does not. The even rows keep the enemy two cells ahead, which is enough at (7,
  // 7), so only the fighter's own cell makes the difference.
  const Case cases[] = {
      {"crossing, enemy 1 ahead", {7, 7}, {8, 7}, 0, false, false, true},
      {"crossing, enemy 2 ahead", {7, 7}, {9, 7}, 0, false, false, true},
      {"crossing, enemy 4 ahead", {7, 7}, {11, 7}, 0, false, false, true},
      {"crossing, enemy 5 ahead", {7, 7}, {12, 7}, 0, false, false, false},
      {"crossing, enemy on the left", {7, 7}, {6, 7}, 0, false, false, true},
      {"crossing, enemy above", {7, 7}, {7, 6}, 0, false, false, true},
      {"crossing, enemy below", {7, 7}, {7, 8}, 0, false, false, true},
      {"crossing, enemy 2 behind", {7, 7}, {5, 7}, 0, false, false, false},
      {"crossing, enemy diagonal", {7, 7}, {8, 8}, 0, false, false, false},
      {"even column", {8, 7}, {10, 7}, 0, false, false, false},
      {"even row", {7, 8}, {9, 8}, 0, false, false, false},
      {"crossing, every bomb out", {7, 7}, {9, 7}, 1, false, false, false},
      {"crossing, waiting beside danger", {7, 7}, {6, 7}, 0, true, false, false},
      {"crossing, enemy dead", {7, 7}, {9, 7}, 0, false, true, false},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, c.at.column, c.at.row, Facing::Right, Idle);
    p.bombsOut = c.bombsOut;
    enemy(1, c.enemyAt.column, c.enemyAt.row).dead = c.enemyDead ? 1 : 0;
    // The enemy in this row is on (6, 7), which draws a bomb when there is no danger about. The
    // danger above and ahead is thus the only thing that can hold the bomb back.
    if (c.besideDanger) {
      setDanger(7, 6, 1);
      setDanger(8, 7, 1);  // the cell ahead too, so it keeps waiting
    }
    updateComputerFighter(p);
    EXPECT_EQ(bombAt(CellSize * c.at.column, CellSize * c.at.row) != -1, c.lays);
    EXPECT_EQ(p.bombsOut, c.bombsOut + (c.lays ? 1 : 0));
  }
}

TEST_F(ComputerAttackTest, TwoEnemiesBesideItStillGiveOneBomb) {
  Player& p = computer(0, 7, 7, Facing::Right, Idle);
  // Room for four bombs, so the limit cannot be what stops a second one. Either enemy alone, ahead
  // or below, would be reason enough to lay.
  p.bombCapacity = 4;
  enemy(1, 8, 7);
  enemy(2, 7, 8);
  updateComputerFighter(p);
  EXPECT_EQ(bombCount(), 1);
  EXPECT_EQ(p.bombsOut, 1);
}

// A fighter on the crossing (1, 7) facing right, an enemy k cells ahead.
// Nothing is fired at an enemy two cells ahead, and nothing between the two
// is looked at.
TEST_F(ComputerAttackTest, FiresItsWeaponOnlyAtEnemiesFarEnough) {
  enum Weapon { Bazooka, Flame, Rifle };
  struct Case {
    Weapon weapon;
    int k;
    bool wallBetween;
    bool fires;
  };
  // The rows test both ends of each weapon's reach: 3 to 7 cells for the bazooka, 3 to 5 for the
  // flame, 3 to 10 for the rifle. The wall row has the enemy on column 6 and the wall on column 3,
  // and the shell is fired all the same.
  const Case cases[] = {
      {Bazooka, 1, false, false}, {Bazooka, 2, false, false}, {Bazooka, 3, false, true},
      {Bazooka, 7, false, true},  {Bazooka, 8, false, false}, {Bazooka, 5, true, true},
      {Flame, 2, false, false},   {Flame, 3, false, true},    {Flame, 5, false, true},
      {Flame, 6, false, false},   {Rifle, 2, false, false},   {Rifle, 3, false, true},
      {Rifle, 10, false, true},   {Rifle, 11, false, false},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(::testing::Message() << "weapon " << c.weapon << ", " << c.k << " ahead"
                                      << (c.wallBetween ? ", wall between" : ""));
    Player& p = computer(0, 1, 7, Facing::Right, Idle);
    // Each row hands out one weapon only, so the counters of the other two must still read 0
    // afterwards.
    if (c.weapon == Bazooka) p.rockets = 3;
    if (c.weapon == Flame) p.sprayFuel = 5;
    if (c.weapon == Rifle) p.sniperShots = 2;
    enemy(1, 1 + c.k, 7);
    if (c.wallBetween) setTile(3, 7, TileWall);
    updateComputerFighter(p);
    EXPECT_EQ(p.rockets, c.weapon == Bazooka ? (c.fires ? 2 : 3) : 0);
    EXPECT_EQ(p.sprayFuel, c.weapon == Flame ? (c.fires ? 4 : 5) : 0);
    EXPECT_EQ(p.aiming, c.weapon == Rifle && c.fires ? 1 : 0);
    EXPECT_EQ(p.lockTimer, c.weapon == Rifle && c.fires ? 59 : 0);
    // Column 1, row 7 is a crossing, where an unarmed fighter would lay a bomb at an enemy one or
    // two cells ahead. The rows with k of 1 and 2 show that holding a weapon prevents this even
    // when it is not fired.
    EXPECT_EQ(p.bombsOut, 0) << "a fighter with a weapon lays no bombs at enemies";
  }
}

// A fighter on (8, 7) facing down that thinks it holds the bomb in `heldBomb`.
TEST_F(ComputerAttackTest, ThrowsOnlyABombItReallyHolds) {
  struct Case {
    const char* name;
    // Called after resetArena, so the bombs it lays go into the fresh arena of its own row. The
    // lambdas capture nothing, which is what lets them convert to a plain function pointer.
    int (*setUp)();  // returns the heldBomb slot
    bool thrown;
  };
  const Case cases[] = {
      {"held by it", [] {
         const int slot = lay(5, 5, BombKind::Plain, 3);
         bomb(slot).motion = BombMotion::Held;
         bomb(slot).carrier = 0;
         return slot;
       }, true},
      {"its slot emptied", [] { return 7; }, false},
      {"no slot at all", [] { return -1; }, false},
      {"its slot taken by a new bomb at rest", [] { return lay(5, 5, BombKind::Plain, 3); }, false},
      {"held by another fighter", [] {
         const int slot = lay(5, 5, BombKind::Plain, 3);
         bomb(slot).motion = BombMotion::Held;
         bomb(slot).carrier = 2;
         return slot;
       }, false},
      {"gone off while held", [] {
         const int slot = lay(5, 5, BombKind::Plain, 3);
         bomb(slot).motion = BombMotion::Held;
         bomb(slot).carrier = 0;
         // Motion and carrier match the row that throws; the spent kind alone makes the
         // difference.
         bomb(slot).kind = BombKind::Spent;
         return slot;
       }, false},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 8, 7, Facing::Down, Idle);
    p.holding = 1;
    p.heldBomb = c.setUp();
    // Asked through bombMotionOf because heldBomb may be -1 or an empty slot here, where there is
    // no bomb to read directly.
    const int motionBefore = bombMotionOf(p.heldBomb);
    headless.log.clear();
    updateComputerFighter(p);
    EXPECT_EQ(p.holding, 0);
    EXPECT_EQ(soundsPlayed(), std::vector<int>{SoundThrow}) << "thrown or not, it sounds";
    if (c.thrown) {
      const Bomb& b = bomb(p.heldBomb);
      EXPECT_EQ(b.motion, BombMotion::Launching);
      EXPECT_EQ(b.direction, 3u) << "down";
      EXPECT_EQ(b.flightCells, 5);
      // The bomb was laid on (5, 5), so a launch at (256, 224) proves that the flight starts from
      // the thrower's cell and not from where the bomb was.
      EXPECT_EQ(b.launchX, 256);
      EXPECT_EQ(b.launchY, 224);
    } else {
      EXPECT_EQ(bombMotionOf(p.heldBomb), motionBefore) << "nothing else is moved";
    }
  }
}

// The bomb is really held by this fighter, as in the row above that throws. Only the invincible
// timer differs, and it must keep the bomb in hand and the update silent.
TEST_F(ComputerAttackTest, AnInvincibleFighterKeepsItsBombForTheRandomThrow) {
  Player& p = computer(0, 8, 7, Facing::Down, Idle);
  const int slot = lay(8, 7, BombKind::Plain, 3, 0);
  bomb(slot).motion = BombMotion::Held;
  bomb(slot).carrier = 0;
  p.holding = 1;
  p.heldBomb = slot;
  p.invincibleTimer = 3;
  headless.log.clear();
  updateComputerFighter(p);
  EXPECT_EQ(p.holding, 1);
  EXPECT_EQ(bomb(slot).motion, BombMotion::Held);
  EXPECT_TRUE(soundsPlayed().empty());
}

// A fighter on (8, 7), locked for 5 more updates, with a marked bomb in the
// cell it faces.
TEST_F(ComputerAttackTest, KicksRestingBombsOlderThan10Frames) {
  struct Case {
    const char* name;
    int facing, abilities, elapsed, motion;
    bool holdingInvincible;
    bool kicks;
  };
  // Ages 10 and 11 are the two sides of the limit. The row without the ability gives the fighter
  // another one, so merely having some ability is not enough.
  const Case cases[] = {
      {"11 frames old", Facing::Right, AbilityKick, 11, BombMotion::Resting, false, true},
      {"10 frames old", Facing::Right, AbilityKick, 10, BombMotion::Resting, false, false},
      {"facing up", Facing::Up, AbilityKick, 40, BombMotion::Resting, false, true},
      {"facing left", Facing::Left, AbilityKick, 11, BombMotion::Resting, false, true},
      {"without the ability", Facing::Right, AbilityCarry, 40, BombMotion::Resting, false, false},
      {"already sliding", Facing::Right, AbilityKick, 40, BombMotion::Sliding, false, false},
      {"carrying a bomb overhead", Facing::Right, AbilityKick, 40, BombMotion::Resting, true, false},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 8, 7, c.facing, Idle);
    p.abilities = c.abilities;
    p.lockTimer = 5;
    // Invincibility keeps holding at 1 through the update. Without it the fighter would throw at
    // once and clear holding, even with -1 as its bomb, and the row would no longer stand for full
    // hands.
    if (c.holdingInvincible) {
      p.holding = 1;
      p.heldBomb = -1;
      p.invincibleTimer = 3;
    }
    const Cell ahead = sideOf(8, 7, c.facing);
    const int slot = lay(ahead.column, ahead.row, BombKind::Plain, 3);
    // A bomb fresh from lay has not marked its cell yet, as that takes a pass of updateBombs. The
    // mark is set by hand so that the age can be chosen exactly.
    setTile(ahead.column, ahead.row, bombCell);
    bomb(slot).elapsed = c.elapsed;
    bomb(slot).motion = c.motion;
    headless.log.clear();
    updateComputerFighter(p);
    EXPECT_EQ(bomb(slot).motion, c.kicks ? BombMotion::Sliding : c.motion);
    // For the bomb that already slides the motion is the same with or without a kick. The sound,
    // the mark and the lock timer are what show that it was left alone.
    EXPECT_EQ(countOf(soundsPlayed(), SoundKick), c.kicks ? 1 : 0);
    EXPECT_EQ(tile(ahead.column, ahead.row), c.kicks ? TileFloor : bombCell);
    EXPECT_EQ(p.lockTimer, c.kicks ? 0 : 4) << "a kick leaves the computer free to walk";
    if (c.kicks) {
      EXPECT_EQ(bomb(slot).direction, (unsigned)toBombDirection(c.facing));
    }
  }
}

// A fighter on (8, 7), locked for 5 more updates.
TEST_F(ComputerAttackTest, PunchesEveryRestingBombItFaces) {
  struct Case {
    const char* name;
    int facing, abilities;
    bool bombThere, staleMark;
    int motion, elapsed;
    int motionAfter;
  };
  // Unlike a kick, a punch has no least age: a bomb at 0 elapsed is struck. The last row needs 11,
  // because at 10 or less the kick would not apply and the order of the two could not be seen. An
  // expected motion of -1 means there is no bomb at all.
  const Case cases[] = {
      {"a fresh bomb ahead", Facing::Right, AbilityPunch, true, false, BombMotion::Resting, 0,
       BombMotion::Launching},
      {"facing left", Facing::Left, AbilityPunch, true, false, BombMotion::Resting, 0, BombMotion::Launching},
      {"no bomb ahead", Facing::Right, AbilityPunch, false, false, BombMotion::Resting, 0, -1},
      {"a mark ahead without a bomb", Facing::Right, AbilityPunch, false, true, BombMotion::Resting, 0, -1},
      {"a bomb someone holds", Facing::Right, AbilityPunch, true, false, BombMotion::Held, 0,
       BombMotion::Held},
      {"without the ability", Facing::Right, AbilityCarry, true, false, BombMotion::Resting, 0,
       BombMotion::Resting},
      {"with the kick too: the kick comes first", Facing::Right, AbilityPunch | AbilityKick, true, false,
       BombMotion::Resting, 11, BombMotion::Sliding},
  };
  for (const Case& c : cases) {
    resetArena();
    SCOPED_TRACE(c.name);
    Player& p = computer(0, 8, 7, c.facing, Idle);
    p.abilities = c.abilities;
    p.lockTimer = 5;
    const Cell ahead = sideOf(8, 7, c.facing);
    int slot = -1;
    if (c.bombThere) {
      slot = lay(ahead.column, ahead.row, BombKind::Plain, 3);
      bomb(slot).motion = c.motion;
      bomb(slot).elapsed = c.elapsed;
    }
    if (c.bombThere || c.staleMark) setTile(ahead.column, ahead.row, bombCell);
    headless.log.clear();
    updateComputerFighter(p);
    EXPECT_EQ(bombMotionOf(slot), c.motionAfter);
    // No row starts with a launching or sliding bomb, so either motion afterwards means that this
    // update struck it. Punch and kick share one sound and both release the lock.
    const bool struck = c.motionAfter == BombMotion::Launching || c.motionAfter == BombMotion::Sliding;
    EXPECT_EQ(countOf(soundsPlayed(), SoundKick), struck ? 1 : 0);
    EXPECT_EQ(p.lockTimer, struck ? 0 : 4);
    if (c.motionAfter == BombMotion::Launching) {
      const Bomb& b = bomb(slot);
      // A punched bomb flies three cells from its own cell, whereas a thrown one flies five from
      // the thrower's.
      EXPECT_EQ(b.flightCells, 3);
      EXPECT_EQ(b.direction, (unsigned)toBombDirection(c.facing));
      EXPECT_EQ(b.launchX, CellSize * ahead.column);
      EXPECT_EQ(b.launchY, CellSize * ahead.row);
      EXPECT_EQ(tile(ahead.column, ahead.row), TileFloor);
    }
  }
}

TEST_F(ComputerAttackTest, TakesTheItemUnderfoot) {
  Player& p = computer(0, 8, 7, Facing::Right, Idle);
  placeItem(8, 7, ItemBombUp);
  updateComputerFighter(p);
  // One pickup raises the capacity from 1 to 2, and the item must be gone from the floor so that
  // it cannot be taken twice.
  EXPECT_EQ(p.bombCapacity, 2);
  EXPECT_EQ(itemKindAt(256, 224), -1);
}

}  // namespace
