// Fighter slots, start values of each battle mode, and what a dead fighter
// hands back.
#include <ostream>
#include <utility>

#include "fighter_fixture.h"

namespace {

// The one list of fields that fieldsOf and scrambled both expand. A field added to Player but not
// here is neither scrambled nor compared, so the tests below would miss a mistake in it.
#define PLAYER_FIELDS(X)                                                                        \
  X(aiState) X(aiWaited) X(holding) X(aiming) X(hp) X(damageTaken) X(wins) X(lockTimer)        \
  X(prevInput) X(cellWidth) X(cellHeight) X(x) X(y) X(heldBomb) X(abilities) X(dead)   \
  X(bombCapacity) X(bombKind) X(bombsOut) X(blastRange) X(speed) X(power) X(shownPower)         \
  X(rockets) X(invincibleTimer) X(speedBonus) X(sprayFuel) X(sniperShots) X(fuse) X(hurtTimer)  \
  X(slot) X(updateCount) X(cycle) X(facing) X(animCounter) X(animTicks) X(animFrames)

using Fields = std::vector<std::pair<std::string, int>>;

// Two fighters are compared as lists of name and value, so a failure shows which field differs.
// The values go through int.
Fields fieldsOf(const Player& p) {
  Fields out;
#define LIST_FIELD(f) out.emplace_back(#f, (int)p.f);
  PLAYER_FIELDS(LIST_FIELD)
#undef LIST_FIELD
  return out;
}

// Every field a distinct value that no reset or creation would write.
Player scrambled() {
  Player p{};
  // The 37 listed fields get 200 to 236, above the fuse's 180 and below the event battle's power
  // of 250. A list grown past 50 fields would reach 250 and could hide a missing write.
  int v = 200;
// The fields do not all share one type, so each value is cast to the type of its own field.
#define SCRAMBLE_FIELD(f) p.f = static_cast<decltype(p.f)>(v++);
  PLAYER_FIELDS(SCRAMBLE_FIELD)
#undef SCRAMBLE_FIELD
  return p;
}

// What every round start writes, whatever the mode.
void setRoundCommon(Player& p) {
  // Not touched here are aiWaited, wins, prevInput, heldBomb and slot, which a round start must
  // carry over. hp, power, shownPower, bombCapacity, blastRange, speed, abilities and animTicks
  // depend on the mode.
  p.aiState = p.holding = p.aiming = 0;
  p.damageTaken = p.lockTimer = p.dead = p.bombKind = p.bombsOut = p.rockets = 0;
  p.invincibleTimer = p.speedBonus = p.sprayFuel = p.sniperShots = p.hurtTimer = 0;
  p.updateCount = p.cycle = p.animCounter = 0;
  // A reset takes the position away, so a fighter has to be placed after it, not before.
  p.x = p.y = 0;
  p.fuse = 180;
  p.facing = 2;
  p.animFrames = 4;
  p.cellWidth = p.cellHeight = 32;
}

enum class Mode { Standard, FullPower, Event };

// The expected values that differ between modes. Rows are filled by position, so the order of
// these members must match the rows in the list below.
struct ResetCase {
  const char* name;
  Mode mode;
  int hp, power, shownPower;  // shownPower -1: kept
  int bombCapacity, blastRange, speed, abilities, animTicks;
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetTest : public FighterFixture, public ::testing::WithParamInterface<ResetCase> {};

// The same scrambled fighter serves as input and as the base of the expected one. A field the
// reset forgets keeps its scrambled value, and a field it should have left alone loses it; either
// shows up in the comparison.
TEST_P(ResetTest, SetsTheRoundValuesAndKeepsTheRest) {
  const ResetCase& c = GetParam();
  // Set before the reset: the full power row expects a speed of 5, the same as this limit.
  speedLimit = 5;
  Player p = scrambled();
  Player expected = p;
  setRoundCommon(expected);
  expected.hp = c.hp;
  expected.power = c.power;
  // With -1 the scrambled value stays in the expected fighter, so the reset must not write the
  // field.
  if (c.shownPower >= 0) expected.shownPower = c.shownPower;
  expected.bombCapacity = c.bombCapacity;
  expected.blastRange = c.blastRange;
  expected.speed = c.speed;
  expected.abilities = c.abilities;
  expected.animTicks = c.animTicks;

  switch (c.mode) {
    case Mode::Standard: resetFighterStandard(p); break;
    case Mode::FullPower: resetFighterFullPower(p); break;
    case Mode::Event: resetFighterEvent(p); break;
  }
  EXPECT_EQ(fieldsOf(p), fieldsOf(expected));
}

// Full power has every ability bit set, 7, and a quicker walk cycle of 8 ticks. Only the event
// battle works with 10000 hit points and clears the shown power.
INSTANTIATE_TEST_SUITE_P(Modes, ResetTest,
                         ::testing::Values(
                             ResetCase{"Standard", Mode::Standard, 1, 1, -1, 1, 3, 1, 0, 12},
                             ResetCase{"FullPower", Mode::FullPower, 1, 1, -1, 8, 16, 5, 7, 8},
                             ResetCase{"Event", Mode::Event, 10000, 250, 0, 1, 3, 1, 0, 12}),
                         [](const ::testing::TestParamInfo<ResetCase>& c) {
                           return std::string(c.param.name);
                         });

using PlayerSlotsTest = FighterFixture;

TEST_F(PlayerSlotsTest, CreateFighterStartsFromZeroWithTheMatchValues) {
  // The slot is filled with odd values first, so anything createFighter fails to clear would be
  // seen.
  players.fighter[2] = scrambled();
  Player* p = createFighter(77, 2);
  ASSERT_EQ(p, playerAt(2));

  // Creation leaves power at 0, while the standard reset sets 1, so a new fighter still needs the
  // reset of its mode before a round.
  Player expected{};
  expected.slot = 2;
  expected.hp = 1;
  expected.bombCapacity = 1;
  expected.blastRange = 3;
  expected.speed = 1;
  expected.animTicks = 12;
  expected.animFrames = 4;
  expected.x = expected.y = 32;
  expected.fuse = 180;
  expected.facing = 2;
  expected.cellWidth = expected.cellHeight = 32;
  EXPECT_EQ(fieldsOf(*p), fieldsOf(expected));
  // The picture handle is kept beside the fighters, in the same slot, and is not a field of
  // Player.
  EXPECT_EQ(pictures.fighters[2], 77);
}

// playerAt gives null for an unused slot and for a number outside 0 to 3, so a caller can ask for
// any slot but has to check the result.
TEST_F(PlayerSlotsTest, EmptySlotsReadAsNothing) {
  createFighter(1, 0);
  createFighter(3, 3);
  EXPECT_NE(playerAt(0), nullptr);
  EXPECT_EQ(playerAt(1), nullptr);
  EXPECT_EQ(playerAt(2), nullptr);
  EXPECT_EQ(pictures.fighters[3], 3);
  EXPECT_EQ(playerAt(-1), nullptr);
  EXPECT_EQ(playerAt(4), nullptr);

  deleteFighter(0);
  EXPECT_EQ(playerAt(0), nullptr);
  deleteAllFighters();
  EXPECT_EQ(playerAt(3), nullptr);
}

TEST_F(PlayerSlotsTest, StartCornersBySlot) {
  // The slots run left to right, then top to bottom. All the coordinates are multiples of 32, so
  // the fighters start exactly on a lane.
  const int corner[4][2] = {{32, 32}, {480, 32}, {32, 416}, {480, 416}};
  for (int slot = 0; slot < 4; ++slot) {
    Player& p = fighterAt(slot, 0, 0);
    placeAtStartCorner(p);
    EXPECT_EQ(p.x, corner[slot][0]) << "slot " << slot;
    EXPECT_EQ(p.y, corner[slot][1]) << "slot " << slot;
  }
}

TEST(FacingTest, BombDirectionsSwapUpAndDown) {
  EXPECT_EQ(toBombDirection(Facing::Right), BombDirection::Right);
  EXPECT_EQ(toBombDirection(Facing::Left), BombDirection::Left);
  EXPECT_EQ(toBombDirection(Facing::Down), BombDirection::Down);
  EXPECT_EQ(toBombDirection(Facing::Up), BombDirection::Up);
}

// ---- loot ------------------------------------------------------------------------

// A dead fighter with nothing left to give.
Player bareFighter() {
  // These are the floors at which takeLoot finds nothing more to take. They are not the values of
  // one mode: power 250 belongs to the event battle, and a standard fighter's 1 lies below it.
  Player p{};
  p.bombCapacity = 1;
  p.blastRange = 3;
  p.speed = 1;
  p.power = 250;
  p.fuse = 180;
  return p;
}

// A kind of -1 means that no item came out.
struct LootCase {
  const char* name;
  Player before;
  int kind;
  Player after;
};

// Every case starts from the bare fighter, so only the changed fields can produce an item. The
// change is a plain function pointer, which a lambda converts to only if it captures nothing.
Player with(void (*change)(Player&)) {
  Player p = bareFighter();
  change(p);
  return p;
}

// Each call gives one item and takes back one step. Power falls by 250 but stops at 250, so 300
// becomes 250, not 50. The fuse grows back by 30, and rockets go ten at a time or all that are
// left. The maximum range of 16 drops to 3 at once as its own item, while 5 only drops to 4.
TEST(LootTest, EachPowerUpComesBackAsItsItem) {
  const LootCase cases[] = {
      {"pierce bomb", with([](Player& p) { p.bombKind = 1; }), 7, bareFighter()},
      {"kind 3 bomb", with([](Player& p) { p.bombKind = 3; }), 3, bareFighter()},
      {"kind 4 bomb", with([](Player& p) { p.bombKind = 4; }), 4, bareFighter()},
      {"capacity", with([](Player& p) { p.bombCapacity = 3; }), 1,
       with([](Player& p) { p.bombCapacity = 2; })},
      {"max range", with([](Player& p) { p.blastRange = 16; }), 6, bareFighter()},
      {"range", with([](Player& p) { p.blastRange = 5; }), 0,
       with([](Player& p) { p.blastRange = 4; })},
      {"speed", with([](Player& p) { p.speed = 3; }), 2, with([](Player& p) { p.speed = 2; })},
      {"power", with([](Player& p) { p.power = 700; }), 8, with([](Player& p) { p.power = 450; })},
      {"power floor", with([](Player& p) { p.power = 300; }), 8, bareFighter()},
      {"fuse", with([](Player& p) { p.fuse = 120; }), 9, with([](Player& p) { p.fuse = 150; })},
      {"rockets", with([](Player& p) { p.rockets = 25; }), 10,
       with([](Player& p) { p.rockets = 15; })},
      {"last rockets", with([](Player& p) { p.rockets = 4; }), 10, bareFighter()},
      {"carry", with([](Player& p) { p.abilities = AbilityCarry; }), 3, bareFighter()},
      {"kick", with([](Player& p) { p.abilities = AbilityKick; }), 5, bareFighter()},
      {"punch", with([](Player& p) { p.abilities = AbilityPunch; }), 4, bareFighter()},
      {"kept for good", with([](Player& p) {
         // Timers, spray fuel and rifle shots give no item and must stay as they are.
         p.invincibleTimer = 50;
         p.sprayFuel = 40;
         p.sniperShots = 2;
         p.hp = 0;
       }),
       -1, with([](Player& p) {
         p.invincibleTimer = 50;
         p.sprayFuel = 40;
         p.sniperShots = 2;
         p.hp = 0;
       })},
  };
  for (const LootCase& c : cases) {
    // takeLoot changes the fighter it is given, so it works on a copy of the case.
    Player p = c.before;
    EXPECT_EQ(takeLoot(p), c.kind) << c.name;
    EXPECT_EQ(fieldsOf(p), fieldsOf(c.after)) << c.name;
  }
}

// The order is fixed: bomb kind, capacity, range, speed, then the abilities. Capacity 8 gives
// seven items and speed 5 gives four, since each keeps its floor of 1. That makes 16 items in all.
TEST(LootTest, FullPowerFighterGivesEverythingBackInOrder) {
  Player p = bareFighter();
  p.bombKind = 1;
  p.bombCapacity = 8;
  p.blastRange = 16;
  p.speed = 5;
  p.abilities = 7;
  std::vector<int> kinds;
  // The loop ends only because every item lowers something towards its floor. A kind returned
  // without a change to the fighter would keep it running.
  for (int kind = takeLoot(p); kind != -1; kind = takeLoot(p)) kinds.push_back(kind);
  const std::vector<int> expected = {7, 1, 1, 1, 1, 1, 1, 1, 6, 2, 2, 2, 2, 3, 5, 4};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(fieldsOf(p), fieldsOf(bareFighter()));
}

// ---- the update step ---------------------------------------------------------------

using UpdateTest = FighterFixture;

// The counter takes the values 0 to 60, so one round trip is 61 updates, not 60. updateCount does
// not wrap with it.
TEST_F(UpdateTest, CycleRunsZeroToSixtyAndUpdatesAreCounted) {
  Player& p = fighterAt(0, 96, 96);
  p.cycle = 59;
  p.updateCount = 7;
  updateFighter(p);
  EXPECT_EQ(p.cycle, 60);
  updateFighter(p);
  EXPECT_EQ(p.cycle, 0);
  EXPECT_EQ(p.updateCount, 9);
}

// A speed bonus lasts only as long as the invincibility: it is dropped once the timer is at or
// below zero. A negative count of bombs is raised to 0.
TEST_F(UpdateTest, StaleInvincibilityAndNegativeBombCountAreCleared) {
  Player& p = fighterAt(0, 96, 96);
  p.invincibleTimer = -3;
  p.speedBonus = 10;
  p.bombsOut = -2;
  updateFighter(p);
  EXPECT_EQ(p.invincibleTimer, 0);
  EXPECT_EQ(p.speedBonus, 0);
  EXPECT_EQ(p.bombsOut, 0);

  p.invincibleTimer = 30;
  p.speedBonus = 10;
  updateFighter(p);
  EXPECT_EQ(p.speedBonus, 10) << "an invincible fighter keeps its bonus";
}

// The timer is lowered after the walking step, so a lock of 2 stops exactly two updates and the
// third one walks. The input is still read and stored meanwhile.
TEST_F(UpdateTest, LockedFighterStandsButKeepsItsInput) {
  playerSetup.source[0] = SourceKeys1;
  headless.keys[Key::Right] = true;
  headless.keys[Key::Z] = true;
  Player& p = fighterAt(0, 96, 96);
  p.lockTimer = 2;
  updateFighter(p);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.lockTimer, 1);
  EXPECT_EQ(p.prevInput, InputRight | InputA);
  updateFighter(p);
  EXPECT_EQ(p.x, 96) << "the lock still held at the walking step";
  EXPECT_EQ(p.lockTimer, 0);
  updateFighter(p);
  EXPECT_EQ(p.x, 97);
}

// Without a usable source the input counts as 0 and overwrites the old prevInput, although a key
// is held. The rest of the update still runs and each timer falls by one.
TEST_F(UpdateTest, NoControlSourceMeansNoInputButTimersRun) {
  for (int source : {-1, 8, 9}) {
    playerSetup.source[0] = source;
    headless.keys[Key::Right] = true;
    Player& p = fighterAt(0, 96, 96);
    p.prevInput = InputUp;
    p.lockTimer = 3;
    p.hurtTimer = 3;
    updateFighter(p);
    EXPECT_EQ(p.x, 96) << source;
    EXPECT_EQ(p.prevInput, 0) << source;
    EXPECT_EQ(p.lockTimer, 2) << source;
    EXPECT_EQ(p.hurtTimer, 2) << source;
  }
}

// The computer control drives the rest of the update: the keys are not read,
// prevInput stays, and the lock counts down in the computer's own last step.
TEST_F(UpdateTest, ComputerSourceEndsTheHumanStepsAfterTheControls) {
  playerSetup.source[1] = SourceComputer;
  headless.keys[Key::Right] = true;
  Player& p = fighterAt(1, 96, 96);
  p.prevInput = InputB;
  // From 3 the lock may fall only to 2. If the human steps ran as well as the computer's, it would
  // be counted down twice.
  p.lockTimer = 3;
  p.bombsOut = -1;
  updateFighter(p);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.prevInput, InputB);
  EXPECT_EQ(p.lockTimer, 2);
  EXPECT_EQ(p.bombsOut, 0) << "the steps before the controls still ran";
  EXPECT_EQ(p.updateCount, 1);
}

// ---- death -------------------------------------------------------------------------

TEST_F(UpdateTest, DeathComesOnTheNextUpdateWithSoundAndEffectsOnce) {
  sounds.dead = 17;
  playerSetup.source[0] = SourceKeys1;
  headless.keys[Key::Right] = true;
  Player& p = fighterAt(0, 160, 96);
  // hurtFighter leaves hp negative and does not mark the death itself; the next updateFighter
  // finds it, lifts hp to 0 and sets dead.
  p.hp = -40;
  p.prevInput = InputB;

  updateFighter(p);
  EXPECT_EQ(p.hp, 0);
  EXPECT_EQ(p.dead, 1);
  EXPECT_EQ(describeLog(), std::vector<std::string>{"sound 17 mode 1"});
  // Fatal, since the two slots are read next. Both effects must appear where the fighter fell.
  ASSERT_EQ(effectCount(), 2);
  EXPECT_EQ(effects.pool.slots[0].kind, EffectDefeatSpin);
  EXPECT_EQ(effects.pool.slots[1].kind, EffectPuff);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(effects.pool.slots[i].x, 160);
    EXPECT_EQ(effects.pool.slots[i].y, 96);
  }

  // The dead flag keeps the sound and effects from repeating while hp stays at 0. The controls are
  // skipped too, so prevInput keeps its old value though a key is down.
  for (int i = 0; i < 5; ++i) updateFighter(p);
  EXPECT_EQ(headlessCalls(Call::PlaySound).size(), 1u);
  EXPECT_EQ(effectCount(), 2);
  EXPECT_EQ(p.x, 160) << "the dead do not walk";
  EXPECT_EQ(p.prevInput, InputB);
}

// The update that finds the fighter dead already skips the lock's countdown, but the hurt blink
// runs on, from 10 to 8 in two updates.
TEST_F(UpdateTest, DeadFighterHurtTimerRunsButLockDoesNot) {
  Player& p = fighterAt(0, 96, 96);
  p.hp = 0;
  p.hurtTimer = 10;
  p.lockTimer = 10;
  updateFighter(p);
  updateFighter(p);
  EXPECT_EQ(p.hurtTimer, 8);
  EXPECT_EQ(p.lockTimer, 10);
}

// An item leaves whenever the cycle is a multiple of 5. Both 60 and 0 are, and they follow each
// other, so capacity drops from 7 to 6 and then at once to 5. A full round of 61 updates can thus
// release 13 items.
TEST_F(UpdateTest, LootLeavesOnEveryFifthCycleTwiceAcrossTheWrap) {
  Player& p = fighterAt(0, 96, 96);
  p.hp = 0;
  // Marked dead by hand, so the first update goes on to the loot without the sound and effects of
  // a fresh death.
  p.dead = 1;
  p.bombCapacity = 8;
  // The cycle moves on before the loot step, so the first update is cycle 54 and gives nothing; 55
  // gives the first item.
  p.cycle = 53;
  // cycles 54 .. 60, 0, 1 .. 5
  const int capacityAfter[] = {8, 7, 7, 7, 7, 7, 6, 5, 5, 5, 5, 5, 4};
  for (int expected : capacityAfter) {
    updateFighter(p);
    EXPECT_EQ(p.bombCapacity, expected) << "cycle " << p.cycle;
  }
}

}  // namespace
