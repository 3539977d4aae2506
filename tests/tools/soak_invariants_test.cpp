// The soak's invariant checks: a sound mid-round state passes, and each
// rule broken in turn is named by the check that guards it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "stage_events/stage_events.h"
#include "items/items.h"
#include "platform/headless.h"
#include "soak/invariants.h"

namespace {

// Column and row are cells while positions are pixels, 32 to a cell: fighter(1, 15, 1) stands at
// (480, 32). The position is written after the reset, so it stands whatever the reset puts there.
Player& fighter(int slot, int column, int row) {
  Player& p = *createFighter(100 + slot, slot);
  resetFighterStandard(p);
  p.x = 32 * column;
  p.y = 32 * row;
  return p;
}

Bomb& bombIn(int slot) { return bombPool.pool.slots[slot]; }
// Takes a cell and hands bombAt its pixels. A case that moves the bomb must keep the reference,
// since a second look-up at the old cell could miss it.
Bomb& bombOn(int column, int row) { return bombIn(bombAt(32 * column, 32 * row)); }
// Goes by the slot fighter 1 holds, not by cell, so it still finds the bomb after a case has
// changed its motion or position.
Bomb& carriedBomb() { return bombIn(playerAt(1)->heldBomb); }

// Searches by kind, so it needs no knowledge of where the shell flies. With no shell in the pool
// it falls back on slot 0, which in the sound round is fighter 0's bomb.
Bomb& shell() {
  for (int slot = 0; slot < BombSlots; ++slot) {
    if (slotInUse(bombPool.pool, slot) && bombIn(slot).kind == BombKind::Shell) return bombIn(slot);
  }
  return bombIn(0);
}

// Fighter 1 lifts whatever lies on its own cell, (15, 1).
void liftUnderFighter1() {
  Player& carrier = *playerAt(1);
  // The slot must be looked up before the motion is set, because the request on the next line
  // names the bomb by it.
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
  resetShow();
  enterScene(SceneStandard);
  phase = PhasePlay;
  roundNumber = 1;
  // The time left lies well inside the match length, so a case can move either one: cutting the
  // length to 90, itself a length the menu allows, leaves 100 seconds on the clock and trips only
  // the round time rule.
  matchSeconds = 180;
  timeLeft = 100;
  loadStageLayout(openLayout);
  Player& first = fighter(0, 1, 1);
  // The order of the three bombs matters. This one takes slot 0, the carried one slot 1 and the
  // shell slot 2, and the cases expect lines that name bomb[0], bomb[1] and bomb[2].
  layBomb(first.x, first.y, BombKind::Plain, first.blastRange, 0, first.power, first.fuse);
  fighter(1, 15, 1).abilities = AbilityCarry;
  // Laid on fighter 1's own cell, (480, 32), where the lift on the next line looks for it.
  layBomb(480, 32, BombKind::Plain, 8, NO_OWNER, 300, 180);
  liftUnderFighter1();
  fighter(2, 1, 13);
  // Starts on fighter 2's cell: column 1, row 13 is (32, 416).
  fireShell(32, 416, 3, 1, 0, NobodyToBlame);
  spawnItem(96, 32, ItemBombUp, true);
  spawnEffect(64, 96, EffectBlastFlame);
  addStageEvent(RainBombs);
}

// Builds the expected line where the limit is a constant of the game, so a new kind moves value
// and limit together: with 10 kinds it would end in "10, allowed 0 to 9". The wording has to match
// the checker's letter for letter.
std::string outOfRange(const char* field, int value, int lo, int hi) {
  return std::string("field out of range: ") + field + " " + std::to_string(value) + ", allowed " +
         std::to_string(lo) + " to " + std::to_string(hi);
}

// The name also becomes part of the test's name, so it must stay unique once its spaces have
// turned into underscores. breakIt is a plain function pointer: its lambda can capture nothing and
// reaches the round through globals and the helpers above.
struct BrokenCase {
  const char* name;
  std::string named;  // how the violation's line begins
  void (*breakIt)();
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BrokenCase; without it a failing case would be shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Each case starts from a freshly built sound round and should break one rule only.
// checkInvariants returns a single text, so damage that also trips an earlier check would be
// reported under that check's name.
const BrokenCase brokenCases[] = {
    {"scene", "field out of range: scene 9, allowed 0 to 4", [] { scene = 9; }},
    {"pause", "field out of range: pauseState 5", [] { pauseState = 5; }},
    {"round", "round under way without a round number", [] { roundNumber = 0; }},
    {"length", "match length no menu offers", [] { matchSeconds = 100; }},
    {"clock range", "round time out of range", [] { matchSeconds = 90; }},
    {"clock below 0", "field out of range: timeLeft -0.5, allowed 0 to 180",
     [] { timeLeft = -0.5f; }},
    {"clock rises", "round time rose during play", [] { timeLeft += 0.5f; }},
    {"clock jumps", "round time fell faster than a frame runs", [] { timeLeft -= 1; }},
    {"menu", "fighter left over outside a battle", [] { scene = SceneMenu; }},
    {"title", "bombs or items left over outside a battle",
     [] {
       // The fighters go first: left in place, they would be reported as left over outside a
       // battle, as in the menu case, before the bombs and items.
       deleteAllFighters();
       enterScene(SceneTitle);
     }},
    {"border", "hole in the border wall", [] { stage.tiles[5] = TileFloor; }},
    {"cell code", "no such cell code", [] { stage.tiles[StageColumns + 5] = 7; }},
    {"fighter out", "fighter outside the arena: fighter 2", [] { playerAt(2)->x = 0; }},
    {"fighter past the walls", "field out of range: fighter[2].y 420, allowed 0 to 416",
     [] { playerAt(2)->y = 420; }},
    {"wrong slot", "fighter in the wrong slot", [] { playerAt(2)->slot = 3; }},
    {"speed", "fighter field out of range: fighter 2 speed",
     [] { playerAt(2)->speed = speedLimit + 1; }},
    {"hp", "fighter field out of range: fighter 2 hp", [] { playerAt(2)->hp = 2; }},
    {"capacity", "field out of range: fighter[2].bombCapacity 9, allowed 1 to 8",
     [] { playerAt(2)->bombCapacity = 9; }},
    {"range", "fighter field out of range: fighter 2 blastRange",
     [] { playerAt(2)->blastRange = 12; }},
    {"fuse", "field out of range: fighter[2].fuse 30", [] { playerAt(2)->fuse = 30; }},
    {"wins", "fighter field out of range: fighter 2 wins", [] { playerAt(2)->wins = 2; }},
    {"dead", "dead fighter with hit points", [] { playerAt(2)->dead = 1; }},
    {"weapons", "fighter with two weapons",
     [] {
       playerAt(2)->rockets = 10;
       playerAt(2)->sniperShots = 1;
     }},
    {"last one", "round in play with fewer than two fighters",
     [] {
       // Leaves fighter 1 as the only one alive. Hit points go to 0 along with the death, since a
       // dead fighter with hit points breaks a rule of its own.
       for (int slot : {0, 2}) {
         playerAt(slot)->dead = 1;
         playerAt(slot)->hp = 0;
       }
     }},
    {"bomb kind", "bomb of no kind", [] { bombOn(1, 1).kind = 7; }},
    {"bomb motion", "bomb in no motion", [] { bombOn(1, 1).motion = 4; }},
    {"bomb owner", "bomb owned by nobody there", [] { bombOn(1, 1).owner = 3; }},
    {"owned shell", "owned bomb of a kind nobody lays", [] { shell().owner = 2; }},
    {"shell rests", "shell or shot not flying", [] { shell().motion = BombMotion::Resting; }},
    {"bomb fuse", "bomb fuse out of range", [] { bombOn(1, 1).elapsed = bombOn(1, 1).fuse; }},
    {"bomb fuse length", "field out of range: bomb[0].fuse 20, allowed 60 to 300",
     [] { bombOn(1, 1).fuse = 20; }},
    {"off grid", "resting bomb off the grid", [] { bombOn(1, 1).y = 40; }},
    {"in pillar", "resting bomb inside a block",
     [] {
       Bomb& b = bombOn(1, 1);
       // (64, 64) is exactly cell (2, 2), so the bomb is still on the grid and only the block
       // there is wrong.
       b.x = 64;
       b.y = 64;
     }},
    {"off lane", "sliding bomb off its lane",
     [] {
       Bomb& b = bombOn(1, 1);
       b.motion = BombMotion::Sliding;
       b.direction = 0;
       // Direction 0 runs along x, so y has to stay on a row: 36 is 4 pixels off the row at 32.
       b.y = 36;
     }},
    {"shell out", "bomb outside the arena", [] { shell().x = 520; }},
    {"flight out", "field out of range: bomb[1].y -40, allowed -32 to 496",
     [] {
       carriedBomb().motion = BombMotion::Flying;
       carriedBomb().y = -40;
     }},
    {"slide out", "bomb outside the arena",
     [] {
       Bomb& b = bombOn(1, 1);
       b.motion = BombMotion::Sliding;
       b.direction = 0;
       // Half a cell into the border column, with y still on its row, so the bomb is on its lane
       // and only the arena's edge is broken.
       b.x = 16;
     }},
    {"below 0", "field out of range: fighter[2].bombsOut -1", [] { playerAt(2)->bombsOut = -1; }},
    {"bomb left out", "bombsOut above the bombs out: fighter 2 bombsOut 1, bombs out 0",
     [] { playerAt(2)->bombsOut = 1; }},
    {"return skipped", "bombsOut above the bombs out: fighter 0 bombsOut 1, bombs out 0",
     [] { bombOn(1, 1).kind = BombKind::Spent; }},
    {"lay not counted", "bombsOut below the bombs out: fighter 0 bombsOut 0, bombs out 1",
     [] { playerAt(0)->bombsOut = 0; }},
    {"over capacity", "more bombs out than the capacity",
     [] {
       layBomb(64, 32, BombKind::Plain, 3, 0, 1, 180);  // the second of a fighter that may lay one
     }},
    {"carrier missing", "held bomb without a carrier", [] { carriedBomb().carrier = 3; }},
    {"not held", "held bomb its carrier does not hold", [] { playerAt(1)->heldBomb = 200; }},
    {"bomb lost", "carrier lost its bomb before the throw",
     [] { freeSlot(bombPool.pool, playerAt(1)->heldBomb); }},
    {"outside pool", "carrier holding a slot outside the pool",
     [] {
       // Freed while heldBomb still names the slot; the next line overwrites it with BombSlots,
       // one past the last valid index. Left in the pool, the bomb would be a held one that its
       // carrier does not hold.
       freeSlot(bombPool.pool, playerAt(1)->heldBomb);
       playerAt(1)->heldBomb = BombSlots;
     }},
    // The ranges that follow the number of kinds name it.
    {"item kind", outOfRange("item[0].kind", ItemKinds, 0, ItemKinds - 1),
     [] { itemField.pool.slots[0].kind = ItemKinds; }},
    {"hidden item", outOfRange("stage.hiddenItem[20]", ItemKinds, -1, ItemKinds - 1),
     [] { stage.hiddenItem[20] = ItemKinds; }},
    {"event kind", outOfRange("event[0].kind", StageEventKinds, 0, StageEventKinds - 1),
     [] { eventBoard.pool.slots[0].kind = StageEventKinds; }},
    {"item age", "field out of range: item[0].age -1, allowed at least 0",
     [] { itemField.pool.slots[0].age = -1; }},
    {"item out", "item outside the arena", [] { itemField.pool.slots[0].x = 100; }},
    {"item in wall", "item inside a wall", [] { itemField.pool.slots[0].y = 0; }},
    {"effect kind", "field out of range: effect[0].kind 46",
     [] { effects.pool.slots[0].kind = EffectKinds; }},
    {"effect alpha", "field out of range: effect[0].alpha 300",
     [] { effects.pool.slots[0].alpha = 300; }},
    {"effect tick", "effect animation out of range", [] { effects.pool.slots[0].tick = 17; }},
    {"effect far", "field out of range: effect[0].x 5000", [] { effects.pool.slots[0].x = 5000; }},
    {"stage event", "field out of range: event[0].eventPhase 3, allowed 0 to 2",
     [] { eventBoard.pool.slots[0].eventPhase = 3; }},
    // Fields nothing but the description names: the settings, an array
    // element, a flag byte, what only shows, and a clock that is no number.
    {"menu choice", "field out of range: menu.seconds 200, allowed 90 to 180",
     [] { match.menu.seconds = 200; }},
    {"cell array", "field out of range: stage.tiles[40] 64, allowed 0 to 63",
     [] { stage.tiles[40] = 64; }},
    {"flag byte", "field out of range: fighter[1].holding 2, allowed 0 to 1",
     [] { playerAt(1)->holding = 2; }},
    {"bomb direction", "field out of range: bomb[2].direction 4",
     [] { shell().direction = 4; }},
    {"show", "field out of range: music.played[5] 3", [] { show.music.played[5] = 3; }},
    {"clock not a number", "field out of range: timeLeft nan",
     [] { timeLeft = std::nanf(""); }},
    // What is kept for look-ups against the same made afresh.
    {"bomb list", "bombs by cell astray: list 18", [] { bombPool.cellFirst[18] = 0; }},
    {"pool words", "a pool's used words astray: bomb -1 item -1 effect 31 event -1",
     [] { effects.pool.usedWords |= 1u << 31; }},
    {"item list", "items by cell astray: list 20", [] { itemField.cellFirst[20] = 0; }},
    {"danger layer", "danger layer marked fresh but astray: cell (5, 1)",
     [] {
       // The layer is compared only while it is marked fresh, so it is computed first and then one
       // cell is put off by 1.
       computeDanger();
       stage.danger[StageColumns + 5] += 1;
     }},
};

class SoakInvariantBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SoakInvariantBroken, TheCheckNamesIt) {
  buildSoundRound();
  LookBack last;
  // This look does two jobs: it proves the round sound before anything is broken, and it fills the
  // look-back that the clock cases need, such as a rise from 100 to 100.5.
  ASSERT_EQ(checkInvariants(last), "");
  GetParam().breakIt();
  const std::string found = checkInvariants(last);
  // rfind with position 0 matches only at the very start, so this is a "begins with" test and a
  // case may leave out the end of the line.
  EXPECT_EQ(found.rfind(GetParam().named, 0), 0u) << found;
}

INSTANTIATE_TEST_SUITE_P(EachRule, SoakInvariantBroken, ::testing::ValuesIn(brokenCases),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param.name;
                           // Test names may hold only letters, digits and underscores: "clock
                           // below 0" becomes "clock_below_0". The cast matters because isalnum is
                           // undefined for negative values.
                           for (char& c : name) c = std::isalnum((unsigned char)c) ? c : '_';
                           return name;
                         });

// Only used slots hold records: what an empty slot keeps is never read.
TEST(SoakInvariants, AnEmptySlotsLeftoversAreNotChecked) {
  buildSoundRound();
  for (int slot : {200, 201}) {
    // Guards the premise: were these slots in use, a fuse of -5, below the allowed 60, would
    // rightly be reported.
    ASSERT_FALSE(slotInUse(bombPool.pool, slot));
    bombIn(slot).kind = 99;
    bombIn(slot).fuse = -5;
  }
  ASSERT_FALSE(match.players.filled[3]);
  match.players.fighter[3].speed = 0;
  LookBack last;
  EXPECT_EQ(checkInvariants(last), "");
}

TEST(SoakInvariants, ASoundRoundPassesLookAfterLook) {
  buildSoundRound();
  LookBack last;
  for (int look = 0; look < 3; ++look) {
    EXPECT_EQ(checkInvariants(last), "") << look;
    // About one frame at 60 a second: 100, 99.984, 99.968. A drop of a whole second between looks
    // would count as too fast.
    timeLeft -= 0.016f;
  }
}

// The pick-up finds a bomb by its cell and motion, spent or not: a fighter
// may lift a bomb that went off earlier in the step, and the pool frees it
// on its next pass. Carrying nothing after that is the rules' doing.
TEST(SoakInvariants, ABombLiftedAfterItWentOffMayLeaveItsCarrierEmptyHanded) {
  buildSoundRound();
  Bomb& carried = carriedBomb();
  // Undoes the lift of the sound round, so that the bomb lies on fighter 1's cell again and can go
  // off before it is picked up.
  carried.motion = BombMotion::Resting;
  playerAt(1)->holding = 0;
  explodeBomb(carried);
  liftUnderFighter1();
  LookBack last;
  EXPECT_EQ(checkInvariants(last), "");
  updateBombs();
  // Makes sure the pass really freed the slot while heldBomb still names it. The "bomb lost" case
  // frees a live bomb instead, and there the check must complain.
  ASSERT_FALSE(slotInUse(bombPool.pool, playerAt(1)->heldBomb));
  EXPECT_EQ(checkInvariants(last), "");
}

// A fighter who has just died may still carry its bomb: the pool's next
// pass drops it on the fighter's cell.
TEST(SoakInvariants, ACarrierThatHasJustDiedStillHasItsBombOverhead) {
  buildSoundRound();
  // Fighters 0 and 2 stay alive, so the round still has the two fighters it needs.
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
  // The clock goes from 100 up to 180, which within one round would be reported as a rise; the new
  // round number is what allows it.
  roundNumber = 2;
  timeLeft = 180;
  EXPECT_EQ(checkInvariants(last), "");
  // Likewise the fall from 180 to 0 passes only because the phase is no longer play.
  phase = PhaseJudge;
  timeLeft = 0;
  EXPECT_EQ(checkInvariants(last), "");
}

}  // namespace
