// Taking hit points: the damage gauge, the hurt blink, the rising numbers
// of the event battle, and the note attack that strikes everyone else.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fighter_fixture.h"
#include "fighters/damage.h"

namespace {

// The first row of numbers is the state before the hit and the hit itself, the second the state
// after it. The hurt timer starts at 7 in every case, so 7 afterwards means it was left alone.
struct HurtCase {
  const char* name;
  int hp, damageTaken, invincibleTimer, amount;
  int hpAfter, damageTakenAfter, hurtTimerAfter;
};

// googletest finds this by its name and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const HurtCase& c, std::ostream* os) { *os << c.name; }

class DamageHurtTest : public FighterFixture, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(DamageHurtTest, GaugeCountsOnlyWhatThereWasToLose) {
  const HurtCase& c = GetParam();
  Player& p = fighterAt(0, 64, 96);
  p.hp = c.hp;
  p.damageTaken = c.damageTaken;
  p.invincibleTimer = c.invincibleTimer;
  p.hurtTimer = 7;
  hurtFighter(p, c.amount, NobodyToBlame);
  EXPECT_EQ(p.hp, c.hpAfter);
  EXPECT_EQ(p.damageTaken, c.damageTakenAfter);
  EXPECT_EQ(p.hurtTimer, c.hurtTimerAfter);
  EXPECT_EQ(p.invincibleTimer, c.invincibleTimer);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamageHurtTest,
    ::testing::Values(
        HurtCase{"invincibleLosesNothing", 10000, 50, 1, 300, 10000, 50, 7},
        HurtCase{"plainHit", 10000, 50, 0, 300, 9700, 350, 180},
        HurtCase{"oneHitPointBattle", 1, 0, 0, 1, 0, 1, 180},
        HurtCase{"hitBeyondWhatIsLeft", 200, 50, 0, 300, -100, 250, 180},
        HurtCase{"alreadyAtZero", 0, 50, 0, 300, -300, 50, 180},
        HurtCase{"alreadyBelowZero", -100, 50, 0, 5, -105, 50, 180},
        HurtCase{"zeroAmountStillBlinks", 500, 50, 0, 0, 500, 50, 180}),
    [](const auto& c) { return std::string(c.param.name); });

using DamageTest = FighterFixture;

TEST_F(DamageTest, SecondHitAfterTheFatalOneLeavesTheGaugeAlone) {
  Player& p = fighterAt(0, 64, 96);
  p.hp = 100;
  hurtFighter(p, 300, NobodyToBlame);
  hurtFighter(p, 300, NobodyToBlame);
  EXPECT_EQ(p.hp, -500);
  EXPECT_EQ(p.damageTaken, 100);
}

// A fall counts for its cause: the fighter's own bomb, another fighter's
// hit (a kill for that fighter too), or nobody's (the stage's).
TEST_F(DamageTest, AFallCountsForWhoeverDealtTheLastHit) {
  struct Case {
    int by;
    int own, others, stage, killsOfSlot2;
  };
  const Case cases[] = {{1, 1, 0, 0, 0}, {2, 0, 1, 0, 1}, {NobodyToBlame, 0, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "by " << c.by);
    tally = MatchTally{};
    for (int& by : tally.downedBy) by = NobodyToBlame;
    Player& p = fighterAt(1, 64, 96);
    p.hp = 1;
    hurtFighter(p, 1, c.by);
    hurtFighter(p, 1, 3);  // a second hit on the fallen fighter changes nothing
    countFall(p);
    EXPECT_EQ(tally.ownBombDeaths[1], c.own);
    EXPECT_EQ(tally.fallsToOthers[1], c.others);
    EXPECT_EQ(tally.fallsToStage[1], c.stage);
    EXPECT_EQ(tally.kills[2], c.killsOfSlot2);
    EXPECT_EQ(tally.kills[3], 0);
    EXPECT_EQ(tally.downedBy[1], NobodyToBlame);
  }
}

TEST_F(DamageTest, OnlyTheEventBattleShowsTheAmount) {
  for (const int battle : {SceneStandard, SceneFullPower, SceneEvent}) {
    clearEffects();
    enterScene(battle);
    Player& p = fighterAt(0, 64, 96);
    p.hp = 10000;
    hurtFighter(p, 321, NobodyToBlame);
    p.invincibleTimer = 10;
    hurtFighter(p, 555, NobodyToBlame);  // invincible: no number either
    if (battle != SceneEvent) {
      EXPECT_EQ(effectCount(), 0) << battle;
      continue;
    }
    ASSERT_EQ(effectCount(), 1);
    const Effect& number = effects.pool.slots[0];
    EXPECT_EQ(number.kind, EffectNumber);
    EXPECT_EQ(number.value, 321);
    EXPECT_EQ(number.x, 64);
    EXPECT_EQ(number.y, 96);
  }
}

// The notes of both colours as positions, in slot order.
std::vector<std::pair<int, int>> notePositions() {
  std::vector<std::pair<int, int>> out;
  forEachUsed(effects.pool, [&](int, Effect& e) {
    if (e.kind == EffectNotesCyan || e.kind == EffectNotesPink) out.emplace_back(e.x, e.y);
  });
  return out;
}

class NoteAttackTest : public FighterFixture {
 protected:
  void SetUp() override {
    // The base set-up empties the sound bank and resets the match, so the sound and the scene must
    // be set after it.
    FighterFixture::SetUp();
    sounds.onpuattack = 43;
    enterScene(SceneEvent);
  }
  // resetFighterEvent puts x and y back to 0, so the position given to fighterAt is lost and has
  // to be written again.
  static Player& eventFighter(int slot, int x, int y) {
    Player& p = fighterAt(slot, x, y);
    resetFighterEvent(p);
    p.x = x;
    p.y = y;
    return p;
  }
};

TEST_F(NoteAttackTest, StopsEveryoneAndHurtsEveryoneButTheUser) {
  Player& victim = eventFighter(0, 480, 32);
  Player& shielded = eventFighter(1, 480, 416);
  Player& user = eventFighter(2, 32, 416);
  Player& fallen = eventFighter(3, 256, 256);
  shielded.invincibleTimer = 50;
  fallen.dead = 1;
  fallen.hp = -40;
  fallen.lockTimer = 3;
  // The generator is seeded, asked for its first number and seeded again, so noteAttack draws that
  // same number for the victim. This holds only while nothing else draws from the match generator
  // before the first victim's damage.
  seedMatchRandom(9);
  const int firstLoss = matchRandom(250) + 250;  // q = trunc(1001 * 0.25) = 250
  seedMatchRandom(9);

  noteAttack(1001, 2);

  EXPECT_EQ(victim.hp, 10000 - firstLoss);
  EXPECT_EQ(victim.damageTaken, firstLoss);
  EXPECT_EQ(shielded.hp, 10000);
  EXPECT_EQ(user.hp, 10000);
  EXPECT_EQ(user.hurtTimer, 0);
  EXPECT_EQ(fallen.hp, -40);
  // The lock also catches the user and the invincible fighter, who lose no hit points. Only the
  // dead one keeps its old lock of 3.
  for (const Player* p : {&victim, &shielded, &user}) EXPECT_EQ(p->lockTimer, 60) << p->slot;
  EXPECT_EQ(fallen.lockTimer, 3);
  EXPECT_EQ(show.shake, 24);
  // One sound for the whole attack, however many fighters it strikes.
  const auto played = headlessCalls(Call::PlaySound);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].a[0], 43);
}

TEST_F(NoteAttackTest, NotesRingTheUserAndEachOtherFighter) {
  eventFighter(0, 480, 32);
  eventFighter(2, 32, 416);

  // One victim gives 14 effects: its number, its burst, 4 notes around it and 8 around the user.
  // The user's second note lies 128 * 0.707 = 90.5 from (32, 416) on both axes, which truncates to
  // (122, 506). Truncation goes towards zero, so 32 - 90.5 becomes -58.
  noteAttack(400, 2);

  // The victim's number rises first, then its burst, then the notes.
  ASSERT_EQ(effectCount(), 1 + 1 + 4 + 8);
  EXPECT_EQ(effects.pool.slots[0].kind, EffectNumber);
  EXPECT_EQ(effects.pool.slots[1].kind, EffectRingBurst);
  EXPECT_EQ(effects.pool.slots[1].x, 480);
  EXPECT_EQ(effects.pool.slots[1].y, 32);
  // Angles, sines and sums in single precision, then truncated: the first
  // note lands on 576, where double precision would give 575.
  const std::vector<std::pair<int, int>> expected = {
      {576, 32}, {480, -63}, {384, 31}, {479, 127},                         // the victim, radius 96
      {32, 544}, {122, 506}, {159, 416}, {122, 325},                        // the user, radius 128
      {32, 288}, {-58, 325}, {-95, 415}, {-58, 506}};
  EXPECT_EQ(notePositions(), expected);
}

// A hit of 0 still goes through hurtFighter, which starts the blink even though no hit point is
// lost.
TEST_F(NoteAttackTest, WeakUserStillBlinksTheOthers) {
  Player& other = eventFighter(0, 480, 32);
  eventFighter(1, 32, 32);
  noteAttack(3, 1);  // q = trunc(0.75) = 0
  EXPECT_EQ(other.hp, 10000);
  EXPECT_EQ(other.hurtTimer, 180);
}

}  // namespace
