// The human button actions: picking up and throwing, kicking and punching,
// and the bomb-and-weapon button, in their order within one update.
#include <cstdint>
#include <ostream>
#include <string>

#include "action_fixture.h"
#include "fighter_step/fighter_update.h"

namespace {

// ---- picking up ----------------------------------------------------------------------

using ActionPickUpTest = ActionFixture;

// The first press lays a bomb underfoot and the second picks that same bomb up. Both are new
// presses of one button, so the pick-up has to win over the lay, although the capacity of 2 would
// allow another bomb.
TEST_F(ActionPickUpTest, PressOnOwnBombPicksItUpAndTheLayIsRefused) {
  Player& p = fighter(0, 3, 3);
  p.abilities = AbilityCarry;
  p.bombCapacity = 2;  // room for a second bomb: only the carried one stops the lay
  press(p, InputA);    // nothing underfoot yet: the press lays
  const int slot = bombAt(96, 96);
  ASSERT_NE(slot, -1);
  // Letting go stores prevInput 0, which makes the next InputA a new press. With the button still
  // held, nothing would be picked up.
  press(p, 0);
  // Drops the sounds of the lay, so the check for silence below judges the pick-up alone.
  headless.log.clear();

  press(p, InputA);
  EXPECT_EQ(p.holding, 1);
  EXPECT_EQ(p.heldBomb, slot);
  EXPECT_EQ(bomb(slot).motion, BombMotion::Held);
  EXPECT_EQ(bomb(slot).carrier, 0);
  EXPECT_EQ(usedSlots(bombPool.pool), 1);
  // A carried bomb still counts as out, so picking it up gives no capacity back.
  EXPECT_EQ(p.bombsOut, 1);
  EXPECT_TRUE(soundsPlayed().empty()) << "no bombset, and no throw while the button is held";
}

// The first row meets every condition and each later row breaks exactly one, so a failing name
// points at the condition that was lost.
struct PickUpCase {
  const char* name;
  int abilities;
  int prevInput;
  int motion;
  int bombColumn;
  bool taken;
};

// prevInput and motion are set directly instead of being reached through earlier updates. The
// arena is reset for each row, as a bomb left by one row could be found by the next.
TEST_F(ActionPickUpTest, NeedsCarryANewPressAndARestingBombUnderfoot) {
  const PickUpCase cases[] = {
      {"taken", AbilityCarry, 0, BombMotion::Resting, 3, true},
      {"noCarryAbility", AbilityPunch | AbilityKick, 0, BombMotion::Resting, 3, false},
      {"buttonHeldBefore", AbilityCarry, InputA, BombMotion::Resting, 3, false},
      {"bombSliding", AbilityCarry, 0, BombMotion::Sliding, 3, false},
      {"bombInTheNextCell", AbilityCarry, 0, BombMotion::Resting, 4, false},
  };
  for (const PickUpCase& c : cases) {
    resetActionArena();
    // Slot 2 instead of 0, so that the carrier check below cannot be met by a plain zero.
    Player& p = fighter(2, 3, 3);
    p.abilities = c.abilities;
    p.prevInput = c.prevInput;
    const int slot = lay(c.bombColumn, 3, BombKind::Plain, 3);
    bomb(slot).motion = c.motion;
    press(p, InputA);
    EXPECT_EQ(p.holding, c.taken ? 1 : 0) << c.name;
    // A refused bomb has to keep the motion its row gave it: the sliding one goes on sliding and
    // is not put to rest.
    EXPECT_EQ(bomb(slot).motion, c.taken ? BombMotion::Held : c.motion) << c.name;
    if (c.taken) {
      EXPECT_EQ(bomb(slot).carrier, 2) << c.name;
      EXPECT_EQ(p.heldBomb, slot) << c.name;
    }
  }
}

// An invincible carrier keeps its bomb when the button is let go; a new
// press over a second resting bomb must leave that one lying.
TEST_F(ActionPickUpTest, ACarrierDoesNotPickUpASecondBomb) {
  Player& p = fighter(0, 3, 3);
  p.abilities = AbilityCarry;
  p.invincibleTimer = 30;
  const int carried = lay(3, 3, BombKind::Plain, 3, 0);
  press(p, InputA);
  ASSERT_EQ(p.heldBomb, carried);
  press(p, 0);  // let go while invincible: no throw
  ASSERT_EQ(p.holding, 1);
  const int second = lay(4, 3, BombKind::Plain, 3, 1);
  // If both bombs shared a slot, the heldBomb check below could not tell which of them is carried.
  ASSERT_NE(second, carried);
  // From x 96 to 128, which is column 4, so the second bomb is underfoot and only the carrying can
  // stop the pick-up.
  p.x += 32;  // on to the second bomb's cell
  press(p, InputA);
  EXPECT_EQ(p.holding, 1);
  EXPECT_EQ(p.heldBomb, carried);
  EXPECT_EQ(bomb(carried).motion, BombMotion::Held);
  EXPECT_EQ(bomb(carried).carrier, 0);
  EXPECT_EQ(bomb(second).motion, BombMotion::Resting);
}

// ---- directions by facing ----------------------------------------------------------------

struct FacingCase {
  // One facing with what follows from it: dc and dr lead to the cell ahead, bombDirection is what
  // a bomb sent that way stores, and button is the input that walks that way.
  int facing;
  int dc, dr;  // the neighbouring cell in the facing
  unsigned bombDirection;
  int button;
};

// Fighters and bombs number up and down differently: facing 2 (down) is bomb direction 3 and
// facing 3 (up) is bomb direction 2, while right and left agree. A facing copied to a bomb
// unchanged would send it the wrong way on the vertical.
constexpr FacingCase Facings[] = {
    {0, 1, 0, 0, InputRight},
    {1, -1, 0, 1, InputLeft},
    {2, 0, 1, 3, InputDown},
    {3, 0, -1, 2, InputUp},
};

// ---- throwing ---------------------------------------------------------------------------------

using ActionThrowTest = ActionFixture;

// The first press picks the bomb up, the two repeats only hold it, and the update without InputA
// throws it. The repeats show that holding the button does not throw.
TEST_F(ActionThrowTest, CarriedWhileHeldAndThrownFiveCellsOnRelease) {
  for (const FacingCase& f : Facings) {
    resetActionArena();
    Player& p = fighter(1, 7, 6);
    // Here x is 7 * 32 + 5 = 229, so a launch from the cell corner would show as 224 in the
    // launchX check.
    p.x += 5;  // off the cell corner: the flight starts from the fighter itself
    p.facing = f.facing;
    p.abilities = AbilityCarry;
    const int slot = lay(7, 6, BombKind::Plain, 3);
    press(p, InputA);
    press(p, InputA);
    press(p, InputA);
    EXPECT_EQ(bomb(slot).motion, BombMotion::Held) << f.facing;
    EXPECT_EQ(timesPlayed(SoundThrow), 0) << f.facing;

    press(p, 0);
    const Bomb& b = bomb(slot);
    EXPECT_EQ(b.motion, BombMotion::Launching) << f.facing;
    EXPECT_EQ(b.direction, f.bombDirection) << f.facing;
    // A throw carries five cells; the punch tested further down carries three.
    EXPECT_EQ(b.flightCells, 5) << f.facing;
    EXPECT_EQ(b.launchX, p.x) << f.facing;
    EXPECT_EQ(b.launchY, p.y) << f.facing;
    EXPECT_EQ(b.flownX, 0) << f.facing;
    EXPECT_EQ(b.flownY, 0) << f.facing;
    EXPECT_EQ(p.holding, 0) << f.facing;
    EXPECT_EQ(timesPlayed(SoundThrow), 1) << f.facing;
    EXPECT_EQ(p.lockTimer, 0) << "a throw does not stop the fighter";
  }
}

// The pick-up comes first and the invincibility after it, so the release is the only action under
// test. An invincible carrier's bomb is thrown by runInvincibleStep instead, in a random
// direction.
TEST_F(ActionThrowTest, NoThrowWhileInvincible) {
  Player& p = fighter(0, 3, 3);
  p.abilities = AbilityCarry;
  const int slot = lay(3, 3, BombKind::Plain, 3);
  press(p, InputA);
  p.invincibleTimer = 5;
  press(p, 0);
  EXPECT_EQ(p.holding, 1);
  EXPECT_EQ(bomb(slot).motion, BombMotion::Held);
  EXPECT_EQ(timesPlayed(SoundThrow), 0);
}

// ---- kicking ------------------------------------------------------------------------------------

struct KickCase {
  // One attempt to kick a bomb on the cell to the right. elapsed is the bomb's age, which must be
  // above 20, and kicked says whether the bomb has to slide off.
  const char* name;
  int abilities;
  int input;
  int prevInput;
  uint8_t holding;
  int elapsed;
  int motion;
  int fighterX;  // the bomb lies on column 6, from x 192
  bool kicked;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// KickCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const KickCase& c, std::ostream* os) { *os << c.name; }

class ActionKickTest : public ActionFixture, public ::testing::WithParamInterface<KickCase> {};

// The fighter faces right throughout, so InputRight is the button that walks into the bomb. A
// refused kick must leave motion, cell mark, sound and lock as they were.
TEST_P(ActionKickTest, WalkingIntoAnOldRestingBombKicksIt) {
  const KickCase& c = GetParam();
  Player& p = fighter(0, 5, 5);
  p.x = c.fighterX;
  p.facing = 0;
  p.abilities = c.abilities;
  p.prevInput = c.prevInput;
  p.holding = c.holding;
  // No bomb is named even in the carrying row, so it is the holding flag alone that refuses the
  // kick there.
  p.heldBomb = -1;
  const int slot = lay(6, 5, BombKind::Plain, 3);
  // The mark is set by hand, so that its removal by a kick, or its survival after a refusal, can
  // be seen.
  setTile(6, 5, bombCell);
  bomb(slot).elapsed = c.elapsed;
  bomb(slot).motion = c.motion;
  press(p, c.input);
  if (c.kicked) {
    EXPECT_EQ(bomb(slot).motion, BombMotion::Sliding);
    EXPECT_EQ(bomb(slot).direction, 0u);
    EXPECT_EQ(tile(6, 5), TileFloor) << "the cell's mark goes with the bomb";
    EXPECT_EQ(timesPlayed(SoundKick), 1);
    // The kick stops the fighter for 10 updates, unlike a throw, which leaves lockTimer at 0.
    EXPECT_EQ(p.lockTimer, 10);
  } else {
    EXPECT_EQ(bomb(slot).motion, c.motion);
    EXPECT_EQ(tile(6, 5), bombCell);
    EXPECT_EQ(timesPlayed(SoundKick), 0);
    EXPECT_EQ(p.lockTimer, 0);
  }
}

// The rows sit on both sides of each limit. Age 21 is kicked and 20 is not. A fighter at x 158
// ends at 190, two pixels short of the bomb at 192, and still kicks; at 157 the gap is three and
// it does not. The carrying row keeps InputA held in both inputs, since letting go would throw.
// The names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Action, ActionKickTest,
    ::testing::Values(
        KickCase{"kicked", AbilityKick, InputRight, 0, 0, 21, BombMotion::Resting, 160, true},
        KickCase{"laidTwentyFramesAgo", AbilityKick, InputRight, 0, 0, 20, BombMotion::Resting, 160, false},
        KickCase{"punchButtonHeld", AbilityKick, InputRight | InputB, InputB, 0, 21, BombMotion::Resting, 160,
                 false},
        KickCase{"facingButtonNotHeld", AbilityKick, InputDown, 0, 0, 21, BombMotion::Resting, 160, false},
        KickCase{"carrying", AbilityKick, InputRight | InputA, InputA, 1, 21, BombMotion::Resting, 160,
                 false},
        KickCase{"noKickAbility", AbilityCarry | AbilityPunch, InputRight, 0, 0, 21, BombMotion::Resting, 160,
                 false},
        KickCase{"bombAlreadySliding", AbilityKick, InputRight, 0, 0, 21, BombMotion::Sliding, 160, false},
        KickCase{"gapOfTwoPixels", AbilityKick, InputRight, 0, 0, 21, BombMotion::Resting, 158, true},
        KickCase{"gapOfThreePixels", AbilityKick, InputRight, 0, 0, 21, BombMotion::Resting, 157, false}),
    [](const auto& c) { return std::string(c.param.name); });

// ---- punching ------------------------------------------------------------------------------------

struct PunchCase {
  // One press of InputB, or a held one, with the bomb on the given column. Only column 6 is the
  // cell ahead; 5 is underfoot and 7 is a cell too far.
  const char* name;
  int abilities;
  int input;
  int prevInput;
  uint8_t holding;
  int motion;
  int bombColumn;  // the fighter stands on column 5 facing right
  bool punched;
};

void PrintTo(const PunchCase& c, std::ostream* os) { *os << c.name; }

// A suite of its own, because a parameterized suite takes a single parameter type.
class ActionPunchTest : public ActionFixture, public ::testing::WithParamInterface<PunchCase> {};

// Unlike the kick, the punch needs no walking button and sets no minimum age, but it does need a
// new press.
TEST_P(ActionPunchTest, NewPressTossesTheRestingBombAheadWhateverItsAge) {
  const PunchCase& c = GetParam();
  Player& p = fighter(0, 5, 5);
  p.facing = 0;
  p.abilities = c.abilities;
  p.prevInput = c.prevInput;
  p.holding = c.holding;
  p.heldBomb = -1;
  const int slot = lay(c.bombColumn, 5, BombKind::Plain, 3);
  setTile(c.bombColumn, 5, bombCell);
  Bomb& b = bomb(slot);
  // Age 0 is one the kick would refuse, so only a punch can move this bomb.
  b.elapsed = 0;
  b.motion = c.motion;
  // Leftovers of an earlier flight. A punch has to overwrite them with 3 and 0, and a refused one
  // has to leave the 9 alone.
  b.flightCells = 9;
  b.flownX = 7;
  press(p, c.input);
  if (c.punched) {
    EXPECT_EQ(b.motion, BombMotion::Launching);
    EXPECT_EQ(b.direction, 0u);
    EXPECT_EQ(b.flightCells, 3);
    // The toss starts from the bomb's own cell, 6 * 32 = 192 and 5 * 32 = 160, not from the
    // fighter at x 160 as a throw would.
    EXPECT_EQ(b.launchX, 192);
    EXPECT_EQ(b.launchY, 160);
    EXPECT_EQ(b.flownX, 0);
    EXPECT_EQ(b.flownY, 0);
    EXPECT_EQ(tile(c.bombColumn, 5), TileFloor);
    // The punch shares the kick's sound and its lock of 10 updates.
    EXPECT_EQ(timesPlayed(SoundKick), 1);
    EXPECT_EQ(p.lockTimer, 10);
  } else {
    EXPECT_EQ(b.motion, c.motion);
    EXPECT_EQ(b.flightCells, 9);
    EXPECT_EQ(tile(c.bombColumn, 5), bombCell);
    EXPECT_EQ(timesPlayed(SoundKick), 0);
    EXPECT_EQ(p.lockTimer, 0);
  }
}

// Each row after the first breaks one condition. The noPunchAbility row grants the other two
// abilities, so neither of them can stand in for the punch. The carrying row holds InputA in both
// inputs, so that no release throws in the same update.
INSTANTIATE_TEST_SUITE_P(
    Action, ActionPunchTest,
    ::testing::Values(
        PunchCase{"freshBombPunched", AbilityPunch, InputB, 0, 0, BombMotion::Resting, 6, true},
        PunchCase{"buttonHeldBefore", AbilityPunch, InputB, InputB, 0, BombMotion::Resting, 6, false},
        PunchCase{"noPunchAbility", AbilityCarry | AbilityKick, InputB, 0, 0, BombMotion::Resting, 6, false},
        PunchCase{"carrying", AbilityPunch, InputB | InputA, InputA, 1, BombMotion::Resting, 6, false},
        PunchCase{"bombFlying", AbilityPunch, InputB, 0, 0, BombMotion::Flying, 6, false},
        PunchCase{"bombTwoCellsAhead", AbilityPunch, InputB, 0, 0, BombMotion::Resting, 7, false},
        PunchCase{"bombUnderfoot", AbilityPunch, InputB, 0, 0, BombMotion::Resting, 5, false}),
    [](const auto& c) { return std::string(c.param.name); });

using ActionStrikeTest = ActionFixture;

// Runs a kick and a punch for each facing, with a reset in between so that the kicked bomb cannot
// be met by the puncher.
TEST_F(ActionStrikeTest, KickAndPunchFollowTheFacing) {
  for (const FacingCase& f : Facings) {
    resetActionArena();
    Player& kicker = fighter(0, 7, 6);
    kicker.facing = f.facing;
    kicker.abilities = AbilityKick;
    const int kicked = lay(7 + f.dc, 6 + f.dr, BombKind::Plain, 3);
    // Past the 20 updates that a kick requires; the punched bomb further down needs no such
    // ageing.
    bomb(kicked).elapsed = 30;
    // The kick is triggered by the button of the facing, while the punch below uses InputB with no
    // direction held.
    press(kicker, f.button);
    EXPECT_EQ(bomb(kicked).motion, BombMotion::Sliding) << f.facing;
    EXPECT_EQ(bomb(kicked).direction, f.bombDirection) << f.facing;

    resetActionArena();
    Player& puncher = fighter(0, 7, 6);
    puncher.facing = f.facing;
    puncher.abilities = AbilityPunch;
    const int punched = lay(7 + f.dc, 6 + f.dr, BombKind::Plain, 3);
    press(puncher, InputB);
    EXPECT_EQ(bomb(punched).motion, BombMotion::Launching) << f.facing;
    EXPECT_EQ(bomb(punched).direction, f.bombDirection) << f.facing;
    // For the facing up, the bomb lies on column 7 and row 5, so the toss starts at 224 and 160.
    EXPECT_EQ(bomb(punched).launchX, 32 * (7 + f.dc)) << f.facing;
    EXPECT_EQ(bomb(punched).launchY, 32 * (6 + f.dr)) << f.facing;
  }
}

// ---- the bomb-and-weapon button -------------------------------------------------------------------

struct LayCase {
  // One press of InputA without weapons. A bomb is laid only while bombsOut is below bombCapacity
  // and the button was not down before.
  const char* name;
  int bombCapacity;
  int bombsOut;
  int prevInput;
  bool laid;
};

using ActionLayTest = ActionFixture;

// The first row has room and a new press; the other two take away one of these each.
TEST_F(ActionLayTest, NeedsRoomAndANewPress) {
  const LayCase cases[] = {
      {"newPress", 1, 0, 0, true},
      {"allBombsOut", 2, 2, 0, false},
      {"buttonHeldBefore", 1, 0, InputA, false},
  };
  for (const LayCase& c : cases) {
    resetActionArena();
    Player& p = fighter(3, 4, 2);
    // x becomes 138 and the fighter's centre 154, still in column 4 (128 to 159). The bomb is
    // therefore expected at 128, on the cell and not at the fighter's x.
    p.x += 10;  // still centred on column 4
    p.bombCapacity = c.bombCapacity;
    p.bombsOut = c.bombsOut;
    p.prevInput = c.prevInput;
    // Kind, range, power and fuse all differ from one another, so a value copied into the wrong
    // field of the bomb shows up below.
    p.bombKind = BombKind::Pierce;
    p.blastRange = 5;
    p.power = 250;
    p.fuse = 120;
    press(p, InputA);
    const int slot = bombAt(128, 64);
    // Compares the outcome with the row in both directions, and stops the test before bomb(slot)
    // could be asked for slot -1.
    ASSERT_EQ(slot != -1, c.laid) << c.name;
    if (!c.laid) continue;
    const Bomb& b = bomb(slot);
    EXPECT_EQ(b.kind, BombKind::Pierce) << c.name;
    EXPECT_EQ(b.range, 5) << c.name;
    EXPECT_EQ(b.owner, 3) << c.name;
    EXPECT_EQ(b.damage, 250) << c.name;
    EXPECT_EQ(b.fuse, 120) << c.name;
  }
}

using ActionWeaponTest = ActionFixture;

// Returns the number effect in the lowest slot, or null when there is none. recordAt gives null
// for an empty slot, hence the check before reading the kind. With older numbers still about it
// could return a stale one, so the caller clears the effects first.
const Effect* numberEffect() {
  for (int i = 0; i < EffectSlots; ++i) {
    const Effect* e = recordAt(effects.pool, i);
    if (e != nullptr && e->kind == EffectNumber) return e;
  }
  return nullptr;
}

// Each round spends one of the two rockets, so 2 - left shells have been fired: 1 after the first
// round and 2 after the second. The shells stay in the pool because press runs no bomb updates.
TEST_F(ActionWeaponTest, RocketsFireShellsInsteadOfBombsUntilUsedUp) {
  Player& p = fighter(0, 5, 5);
  p.facing = 3;
  p.rockets = 2;
  p.blastRange = 4;
  p.power = 250;
  for (int left : {1, 0}) {
    // Removes the previous round's number, which numberEffect might otherwise find first.
    clearEffects();
    press(p, InputA);
    press(p, InputA);  // held: one shell per press
    EXPECT_EQ(p.rockets, left);
    EXPECT_EQ(bombsOfKind(BombKind::Shell), 2 - left);
    EXPECT_EQ(bombsOfKind(BombKind::Plain), 0) << "no bomb while rockets are left";
    const Effect* number = numberEffect();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->value, left) << "the number shows the shells left";
    EXPECT_EQ(number->x, 160);
    EXPECT_EQ(number->y, 160);
    // Without this release the next round's InputA would count as held and fire nothing.
    press(p, 0);
  }
  forEachUsed(bombPool.pool, [](int, Bomb& b) {
    EXPECT_EQ(b.direction, 2u) << "fired the way the fighter faces (up)";
    EXPECT_EQ(b.range, 4);
    EXPECT_EQ(b.damage, 250);
  });
  clearBombs();  // the shells, which have not moved off the fighter's cell
  press(p, InputA);
  EXPECT_EQ(bombsOfKind(BombKind::Plain), 1) << "the rockets are used up: bombs again";
}

// With fuel 2, the first update leaves 1 and adds two flames, and the second leaves 0 and makes it
// four. The third finds no fuel and adds nothing, yet lays no bomb either, because the button has
// been down all along.
TEST_F(ActionWeaponTest, SprayBurnsFuelEveryUpdateTheButtonIsHeld) {
  Player& p = fighter(0, 3, 3);
  p.facing = 0;
  p.blastRange = 3;  // two cells of flame
  p.sprayFuel = 2;
  const int fuelAfter[] = {1, 0, 0};
  const int flamesAfter[] = {2, 4, 4};
  for (int update = 0; update < 3; ++update) {
    press(p, InputA);
    EXPECT_EQ(p.sprayFuel, fuelAfter[update]) << update;
    EXPECT_EQ(effectsOfKind(EffectSprayFlame), flamesAfter[update]) << update;
    EXPECT_EQ(bombAt(96, 96), -1) << "the held button lays nothing, " << update;
  }
  // Only after a release does the button count as newly pressed, and with the fuel gone it lays a
  // bomb again.
  press(p, 0);
  press(p, InputA);
  EXPECT_NE(bombAt(96, 96), -1);
}

// The press only starts the aim: it sets the lock to 60 and creates neither a bomb nor a shot.
TEST_F(ActionWeaponTest, SniperAimsOnceAndLocksTheFighter) {
  Player& p = fighter(0, 3, 3);
  p.sniperShots = 2;
  press(p, InputA);
  EXPECT_EQ(p.aiming, 1);
  EXPECT_EQ(p.lockTimer, 60);
  EXPECT_EQ(p.sniperShots, 2) << "the shot is counted when it leaves";
  EXPECT_EQ(usedSlots(bombPool.pool), 0);
  EXPECT_EQ(bombAt(96, 96), -1);

  press(p, 0);
  // Stands for an aim half done. Had the second press started it again, the lock would read 60.
  p.lockTimer = 30;
  press(p, InputA);
  EXPECT_EQ(p.lockTimer, 30) << "a press during the aim does not start it again";
}

// Runs whole fighter updates, since the lock has to count down between the aim and the shot. The
// shot depends on the aim and not on the shots left: with 2 the count drops to 1, and with 0 it
// stays 0 and does not go negative.
TEST_F(ActionWeaponTest, AimedShotLeavesSixtyUpdatesLaterEvenIfTheShotsWereTaken) {
  for (const bool shotsTaken : {false, true}) {
    resetActionArena();
    // The reset has just taken away all control sources, so the keys must be assigned after it or
    // the fighter would not see Key::Z.
    playerSetup.source[0] = SourceKeys1;
    Player& p = fighter(0, 3, 3);
    p.sniperShots = 2;
    headless.keys[Key::Z] = true;
    updateFighter(p);
    headless.keys[Key::Z] = false;
    ASSERT_EQ(p.aiming, 1);
    if (shotsTaken) p.sniperShots = 0;  // another weapon's item during the aim
    // Updates 1 to 59 after the aiming one must fire nothing; the 60th, below the loop, fires.
    for (int update = 1; update < 60; ++update) {
      updateFighter(p);
      ASSERT_EQ(bombsOfKind(BombKind::Shot), 0) << update;
    }
    updateFighter(p);
    EXPECT_EQ(bombsOfKind(BombKind::Shot), 1);
    EXPECT_EQ(p.aiming, 0);
    EXPECT_EQ(p.sniperShots, shotsTaken ? 0 : 1);
  }
}

}  // namespace
