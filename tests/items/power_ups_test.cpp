// What each panel gives: the caps, the replacements, the weapons that push
// each other out, and the sound every panel makes.
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "item_fixture.h"

namespace {

// One field's part in a case: `before` is set on the fighter ahead of the panel, `after` is what
// the panel must leave there. Equal values check that a cap or a stronger holding stays put.
struct Change {
  int Player::*field;
  int before;
  int after;
};

struct PowerUpCase {
  const char* name;
  int kind;
  std::vector<Change> changes;  // every other field stays as it was
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// PowerUpCase; a failure then prints the case's name instead of its raw bytes.
void PrintTo(const PowerUpCase& c, std::ostream* os) { *os << c.name; }

using PowerUpRules = ItemFixture;

// Calls X once for each field to compare. A Player field not listed here goes unchecked, so a new
// one that panels could touch belongs in the list.
#define COMPARED_FIELDS(X)                                                                     \
  X(hp) X(damageTaken) X(lockTimer) X(x) X(y) X(abilities) X(dead) X(bombCapacity) X(bombKind) \
  X(bombsOut) X(blastRange) X(speed) X(power) X(shownPower) X(rockets) X(invincibleTimer)      \
  X(speedBonus) X(sprayFuel) X(sniperShots) X(fuse) X(hurtTimer) X(slot)

void expectSameFighter(const Player& actual, const Player& expected) {
// EXPECT rather than ASSERT, so one run reports every field that differs, each by its name through
// #f.
#define COMPARE_FIELD(f) EXPECT_EQ(actual.f, expected.f) << #f;
  COMPARED_FIELDS(COMPARE_FIELD)
#undef COMPARE_FIELD
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PowerUpTest : public ItemFixture, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(PowerUpTest, ChangesOnlyWhatThePanelGivesAndPlaysPowerup) {
  const PowerUpCase& c = GetParam();
  // The speed cases rest on this limit: 3 rises to 4, and 4 stays.
  speedLimit = 4;
  Player& p = fighterAt(0, 64, 64);
  for (const Change& ch : c.changes) p.*ch.field = ch.before;
  // Copied after the `before` values are in and ahead of applyItem, so any field without a Change
  // must come out exactly as it went in.
  Player expected = p;
  for (const Change& ch : c.changes) expected.*ch.field = ch.after;

  applyItem(p, c.kind);

  expectSameFighter(p, expected);
  const auto played = headlessCalls(Call::PlaySound);
  // Stops here on a wrong count, since played[0] is read next.
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].a[0], FakePowerup);
  EXPECT_EQ(played[0].a[1], PlayBackground);
}

// Amounts and limits show in pairs. The quick fuse takes off 30 down to a floor of 60: 180 gives
// 150, but 70 gives 60. Healing moves 1000 from damageTaken to hp, each with its own limit: 9400
// ends at 10000 and 400 at 0. Abilities are bits, so punch turns 1 into 3 and kick turns 3 into 7.
const PowerUpCase powerUpCases[] = {
    PowerUpCase{"rangeUpKeepsFull", ItemRangeUp, {{&Player::blastRange, 16, 16}}},
    PowerUpCase{"capacitySevenToEight", ItemBombUp, {{&Player::bombCapacity, 7, 8}}},
    PowerUpCase{"capacityStopsAtEight", ItemBombUp, {{&Player::bombCapacity, 8, 8}}},
    PowerUpCase{"speedUpToLimit", ItemSpeedUp, {{&Player::speed, 3, 4}}},
    PowerUpCase{"speedStopsAtLimit", ItemSpeedUp, {{&Player::speed, 4, 4}}},
    PowerUpCase{"carry", ItemCarry, {{&Player::abilities, 0, AbilityCarry}}},
    PowerUpCase{"punchKeepsCarry", ItemPunch, {{&Player::abilities, 1, 3}}},
    PowerUpCase{"kickKeepsTheOthers", ItemKick, {{&Player::abilities, 3, 7}}},
    PowerUpCase{"carryTwice", ItemCarry, {{&Player::abilities, 7, 7}}},
    PowerUpCase{"pierceOnPlain", ItemPierceBomb, {{&Player::bombKind, BombKind::Plain, BombKind::Pierce}}},
    PowerUpCase{"pierceKeepsArea", ItemPierceBomb, {{&Player::bombKind, BombKind::Area, BombKind::Area}}},
    PowerUpCase{"pierceKeepsHeavy", ItemPierceBomb, {{&Player::bombKind, BombKind::Heavy, BombKind::Heavy}}},
    PowerUpCase{"areaReplacesHeavy", ItemAreaBomb, {{&Player::bombKind, BombKind::Heavy, BombKind::Area}}},
    PowerUpCase{"heavyReplacesArea", ItemHeavyBomb, {{&Player::bombKind, BombKind::Area, BombKind::Heavy}}},
    PowerUpCase{
        "heavyReplacesPierce", ItemHeavyBomb, {{&Player::bombKind, BombKind::Pierce, BombKind::Heavy}}},
    PowerUpCase{"quickFuse", ItemQuickFuse, {{&Player::fuse, 180, 150}}},
    PowerUpCase{"quickFuseSeventyToSixty", ItemQuickFuse, {{&Player::fuse, 70, 60}}},
    PowerUpCase{"quickFuseStaysSixty", ItemQuickFuse, {{&Player::fuse, 60, 60}}},
    PowerUpCase{"invincible", ItemInvincible, {{&Player::invincibleTimer, 20, 320}}},
    PowerUpCase{"bigPower", ItemBigPower, {{&Player::power, 250, 1250}}},
    PowerUpCase{"healToTheCap", ItemHeal, {{&Player::hp, 9400, 10000}, {&Player::damageTaken, 400, 0}}},
    PowerUpCase{"healInFull", ItemHeal, {{&Player::hp, 5000, 6000}, {&Player::damageTaken, 2500, 1500}}},
    PowerUpCase{"bazookaEmptiesTheOthers",
                ItemBazooka,
                {{&Player::rockets, 5, 15}, {&Player::sprayFuel, 40, 0}, {&Player::sniperShots, 2, 0}}},
    PowerUpCase{"sniperEmptiesTheOthers",
                ItemSniper,
                {{&Player::rockets, 5, 0}, {&Player::sprayFuel, 40, 0}, {&Player::sniperShots, 2, 3}}},
    PowerUpCase{"sprayEmptiesTheOthers",
                ItemSpray,
                {{&Player::rockets, 5, 0}, {&Player::sprayFuel, 40, 340}, {&Player::sniperShots, 2, 0}}},
    PowerUpCase{"unknownKindOnlySounds", ItemKinds, {}},
    PowerUpCase{"negativeKindOnlySounds", -1, {}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(PowerUp, PowerUpTest, ::testing::ValuesIn(powerUpCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A new item kind needs its case: in the table above, or a test of its own
// below for the kinds with a random part or a sequence to them.
TEST(PowerUpTable, EveryItemKindIsTried) {
  // These three kinds have their own tests below.
  std::set<int> tried = {ItemFullRange, ItemPower, ItemNoteAttack};
  for (const PowerUpCase& c : powerUpCases) tried.insert(c.kind);
  for (int kind = 0; kind < ItemKinds; ++kind) {
    EXPECT_EQ(tried.count(kind), 1u) << "no power-up case for item kind " << kind
                                     << " (tests/items/power_ups_test.cpp)";
  }
}

// Single steps end at 9, yet a later step must not pull a full 16 back down.
TEST_F(PowerUpRules, RangeStepsThenFullRange) {
  Player& p = fighterAt(0, 64, 64);
  p.blastRange = 8;
  std::vector<int> seen;
  for (const int kind : {ItemRangeUp, ItemRangeUp, ItemFullRange, ItemRangeUp}) {
    applyItem(p, kind);
    seen.push_back(p.blastRange);
  }
  EXPECT_EQ(seen, (std::vector<int>{9, 9, 16, 16}));
}

TEST_F(PowerUpRules, PowerAddsHundredToThreeHundredFiftyFromTheMatchGenerator) {
  Player& p = fighterAt(0, 64, 64);
  for (const int seed : {1, 7, 99, 2024, 31337}) {
    seedMatchRandom(seed);
    // matchRandom(250) gives 0 to 250, both included, hence 100 to 350. Seeding again lets
    // applyItem draw the same number, provided the power draw is its first.
    const int expected = matchRandom(250) + 100;
    seedMatchRandom(seed);
    // Set back for each seed, as the gains would otherwise add up.
    p.power = 250;
    applyItem(p, ItemPower);
    EXPECT_EQ(p.power - 250, expected) << seed;
    EXPECT_GE(p.power - 250, 100);
    EXPECT_LE(p.power - 250, 350);
  }
}

TEST_F(PowerUpRules, NoteAttackSoundsAfterThePowerup) {
  Player& user = fighterAt(1, 64, 64);
  Player& other = fighterAt(2, 256, 256);
  resetFighterEvent(other);
  user.power = 400;
  applyItem(user, ItemNoteAttack);
  EXPECT_EQ(soundsPlayed(), (std::vector<int>{FakePowerup, FakeOnpuattack}));
  EXPECT_EQ(user.lockTimer, 60);
  EXPECT_LT(other.hp, 10000 - 99);  // q = 100: at least 100 lost
}

}  // namespace
