// The soak's invariant checks: a sound mid-round state passes, and each
// rule broken in turn is named by the check that guards it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "hazards/stage_events.h"
#include "items/items.h"
#include "platform/headless.h"
#include "soak/invariants.h"

namespace {

Player& fighter(int slot, int column, int row) {
  Player& p = *createFighter(100 + slot, slot);
  resetFighterStandard(p);
  p.x = 32 * column;
  p.y = 32 * row;
  return p;
}

Bomb& bombIn(int slot) { return bombPool.pool.slots[slot]; }
Bomb& bombOn(int column, int row) { return bombIn(bombAt(32 * column, 32 * row)); }
Bomb& carriedBomb() { return bombIn(playerAt(1)->heldBomb); }

Bomb& shell() {
  for (int slot = 0; slot < BombSlots; ++slot) {
    if (slotInUse(bombPool.pool, slot) && bombIn(slot).kind == Shell) return bombIn(slot);
  }
  return bombIn(0);
}

// Fighter 1 lifts whatever lies on its own cell, (15, 1).
void liftUnderFighter1() {
  Player& carrier = *playerAt(1);
  carrier.heldBomb = bombAt(480, 32);
  setBombMotion(RequestPickUp, 0, carrier.heldBomb, 0, 0, 1);
  carrier.holding = 1;
}

// Round 1 of a standard battle in play: fighter 0 on its fresh bomb,
// fighter 1 carrying a falling bomb, fighter 2 standing, a shell in flight,
// an item, a flame and a stage event under way.
void buildSoundRound() {
  headlessReset(77);
  resetMatch();
  scene = SceneStandard;
  phase = PhasePlay;
  roundNumber = 1;
  matchSeconds = 180;
  timeLeft = 100;
  std::memset(&stage, 0, sizeof stage);
  loadStageLayout(openLayout);
  deleteAllFighters();
  clearBombs();
  clearItems();
  clearEffects();
  clearStageEvents();
  Player& first = fighter(0, 1, 1);
  layBomb(first.x, first.y, Plain, first.blastRange, 0, first.power, first.fuse);
  fighter(1, 15, 1).abilities = AbilityCarry;
  layBomb(480, 32, Plain, 8, NO_OWNER, 300, 180);
  liftUnderFighter1();
  fighter(2, 1, 13);
  fireShell(32, 416, 3, 1, 0);
  spawnItem(96, 32, ItemBombUp, true);
  spawnEffect(64, 96, EffectBlastFlame);
  addStageEvent(RainBombs);
}

struct BrokenCase {
  const char* name;
  const char* named;  // how the violation's line begins
  void (*breakIt)();
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

const BrokenCase brokenCases[] = {
    {"scene", "no such scene", [] { scene = 9; }},
    {"pause", "no such pause state", [] { pauseState = 5; }},
    {"round", "round under way without a round number", [] { roundNumber = 0; }},
    {"length", "match length no menu offers", [] { matchSeconds = 100; }},
    {"clock range", "round time out of range", [] { timeLeft = 181; }},
    {"clock rises", "round time rose during play", [] { timeLeft += 0.5f; }},
    {"clock jumps", "round time fell faster than a frame runs", [] { timeLeft -= 1; }},
    {"menu", "fighter left over outside a battle", [] { scene = SceneMenu; }},
    {"title", "bombs or items left over outside a battle",
     [] {
       deleteAllFighters();
       scene = SceneTitle;
     }},
    {"border", "hole in the border wall", [] { stage.tiles[5] = TileFloor; }},
    {"cell code", "no such cell code", [] { stage.tiles[StageColumns + 5] = 7; }},
    {"fighter out", "fighter outside the arena: fighter 2", [] { playerAt(2)->y = 420; }},
    {"wrong slot", "fighter in the wrong slot", [] { playerAt(2)->slot = 3; }},
    {"speed", "fighter field out of range: fighter 2 speed",
     [] { playerAt(2)->speed = speedLimit + 1; }},
    {"hp", "fighter field out of range: fighter 2 hp", [] { playerAt(2)->hp = 2; }},
    {"capacity", "fighter field out of range: fighter 2 bombCapacity",
     [] { playerAt(2)->bombCapacity = 9; }},
    {"range", "fighter field out of range: fighter 2 blastRange",
     [] { playerAt(2)->blastRange = 12; }},
    {"fuse", "fighter field out of range: fighter 2 fuse", [] { playerAt(2)->fuse = 30; }},
    {"wins", "fighter field out of range: fighter 2 wins", [] { playerAt(2)->wins = 2; }},
    {"dead", "dead fighter with hit points", [] { playerAt(2)->dead = 1; }},
    {"weapons", "fighter with two weapons",
     [] {
       playerAt(2)->rockets = 10;
       playerAt(2)->sniperShots = 1;
     }},
    {"last one", "round in play with fewer than two fighters",
     [] {
       for (int slot : {0, 2}) {
         playerAt(slot)->dead = 1;
         playerAt(slot)->hp = 0;
       }
     }},
    {"bomb kind", "bomb of no kind", [] { bombOn(1, 1).kind = 7; }},
    {"bomb motion", "bomb in no motion", [] { bombOn(1, 1).motion = 4; }},
    {"bomb owner", "bomb owned by nobody there", [] { bombOn(1, 1).owner = 3; }},
    {"owned shell", "owned bomb of a kind nobody lays", [] { shell().owner = 2; }},
    {"shell rests", "shell or shot not flying", [] { shell().motion = Resting; }},
    {"bomb fuse", "bomb fuse out of range", [] { bombOn(1, 1).elapsed = bombOn(1, 1).fuse; }},
    {"off grid", "resting bomb off the grid", [] { bombOn(1, 1).y = 40; }},
    {"in pillar", "resting bomb inside a block",
     [] {
       Bomb& b = bombOn(1, 1);
       b.x = 64;
       b.y = 64;
     }},
    {"off lane", "sliding bomb off its lane",
     [] {
       Bomb& b = bombOn(1, 1);
       b.motion = Sliding;
       b.direction = 0;
       b.y = 36;
     }},
    {"shell out", "bomb outside the arena", [] { shell().x = 520; }},
    {"flight out", "bomb outside the arena",
     [] {
       carriedBomb().motion = Flying;
       carriedBomb().y = -40;
     }},
    {"below 0", "bombsOut below 0", [] { playerAt(2)->bombsOut = -1; }},
    {"bomb left out", "bombsOut above the bombs out: fighter 2 bombsOut 1, bombs out 0",
     [] { playerAt(2)->bombsOut = 1; }},
    {"return skipped", "bombsOut above the bombs out: fighter 0 bombsOut 1, bombs out 0",
     [] { bombOn(1, 1).kind = Spent; }},
    {"lay not counted", "bombsOut below the bombs out: fighter 0 bombsOut 0, bombs out 1",
     [] { playerAt(0)->bombsOut = 0; }},
    {"over capacity", "more bombs out than the capacity",
     [] {
       layBomb(64, 32, Plain, 3, 0, 1, 180);  // the second of a fighter that may lay one
     }},
    {"carrier missing", "held bomb without a carrier", [] { carriedBomb().carrier = 3; }},
    {"not held", "held bomb its carrier does not hold", [] { playerAt(1)->heldBomb = 200; }},
    {"bomb lost", "carrier lost its bomb before the throw",
     [] { freeSlot(bombPool.pool, playerAt(1)->heldBomb); }},
    {"outside pool", "carrier holding a slot outside the pool",
     [] {
       freeSlot(bombPool.pool, playerAt(1)->heldBomb);
       playerAt(1)->heldBomb = BombSlots;
     }},
    {"item kind", "item of no kind", [] { itemField.pool.slots[0].kind = ItemKinds; }},
    {"item age", "item younger than new", [] { itemField.pool.slots[0].age = -1; }},
    {"item out", "item outside the arena", [] { itemField.pool.slots[0].x = 100; }},
    {"item in wall", "item inside a wall", [] { itemField.pool.slots[0].y = 0; }},
    {"effect kind", "effect of no kind", [] { effects.pool.slots[0].kind = EffectKinds; }},
    {"effect alpha", "effect state out of range", [] { effects.pool.slots[0].alpha = 300; }},
    {"effect tick", "effect animation out of range", [] { effects.pool.slots[0].tick = 17; }},
    {"effect far", "effect far off the screen", [] { effects.pool.slots[0].x = 5000; }},
    {"stage event", "stage event out of range", [] { eventBoard.pool.slots[0].eventPhase = 3; }},
};

class SoakInvariantBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SoakInvariantBroken, TheCheckNamesIt) {
  buildSoundRound();
  LookBack last;
  ASSERT_EQ(checkInvariants(last), "");
  GetParam().breakIt();
  const std::string found = checkInvariants(last);
  EXPECT_EQ(found.rfind(GetParam().named, 0), 0u) << found;
}

INSTANTIATE_TEST_SUITE_P(EachRule, SoakInvariantBroken, ::testing::ValuesIn(brokenCases),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param.name;
                           for (char& c : name) c = std::isalnum((unsigned char)c) ? c : '_';
                           return name;
                         });

TEST(SoakInvariants, ASoundRoundPassesLookAfterLook) {
  buildSoundRound();
  LookBack last;
  for (int look = 0; look < 3; ++look) {
    EXPECT_EQ(checkInvariants(last), "") << look;
    timeLeft -= 0.016f;
  }
}

// The pick-up finds a bomb by its cell and motion, spent or not: a fighter
// may lift a bomb that went off earlier in the step, and the pool frees it
// on its next pass. Carrying nothing after that is the rules' doing.
TEST(SoakInvariants, ABombLiftedAfterItWentOffMayLeaveItsCarrierEmptyHanded) {
  buildSoundRound();
  Bomb& carried = carriedBomb();
  carried.motion = Resting;
  playerAt(1)->holding = 0;
  explodeBomb(carried);
  liftUnderFighter1();
  LookBack last;
  EXPECT_EQ(checkInvariants(last), "");
  updateBombs();
  ASSERT_FALSE(slotInUse(bombPool.pool, playerAt(1)->heldBomb));
  EXPECT_EQ(checkInvariants(last), "");
}

// A fighter who has just died may still carry its bomb: the pool's next
// pass drops it on the fighter's cell.
TEST(SoakInvariants, ACarrierThatHasJustDiedStillHasItsBombOverhead) {
  buildSoundRound();
  playerAt(1)->dead = 1;
  playerAt(1)->hp = 0;
  LookBack last;
  EXPECT_EQ(checkInvariants(last), "");
}

// The round's clock is compared only within one round in play: a new
// round starts full, and the pause menu or the judge are not play.
TEST(SoakInvariants, TheClockIsComparedOnlyWithinOneRoundInPlay) {
  buildSoundRound();
  LookBack last;
  ASSERT_EQ(checkInvariants(last), "");
  roundNumber = 2;
  timeLeft = 180;
  EXPECT_EQ(checkInvariants(last), "");
  phase = PhaseJudge;
  timeLeft = 0;
  EXPECT_EQ(checkInvariants(last), "");
}

}  // namespace
