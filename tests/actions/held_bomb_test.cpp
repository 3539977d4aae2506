// Which bomb a throw may move. heldBomb can outlive the bomb it named (a
// bomb picked up just after it went off leaves its slot, and a new bomb may
// take it), so both throws move only a bomb Held by the thrower, and still
// play their sound and end the carrying.
#include <ostream>
#include <string>

#include "action_fixture.h"

namespace {

using ActionHeldBombTest = ActionFixture;

TEST_F(ActionHeldBombTest, NamesOnlyTheBombHeldByThisFighter) {
  Player& carrier = fighter(0, 3, 3);
  carrier.abilities = AbilityCarry;
  Player& other = fighter(1, 9, 9);
  const int slot = lay(3, 3, BombKind::Plain, 3);
  EXPECT_EQ(bombHeldBy(carrier), nullptr) << "nothing picked up yet";
  press(carrier, InputA);
  EXPECT_EQ(bombHeldBy(carrier), &bomb(slot));
  other.heldBomb = slot;
  EXPECT_EQ(bombHeldBy(other), nullptr);
}

enum class Stale { EmptySlot, OutsidePool, RestingBomb, HeldByAnother, GoneOff };

struct StaleCase {
  const char* name;
  Stale what;
};

enum class Throw { Release, Invincible };

// Puts the stale record in place and returns the slot of the bomb it left
// there, or -1 when there is none.
int makeStale(Player& thrower, Stale what) {
  thrower.holding = 1;
  thrower.heldBomb = what == Stale::OutsidePool ? BombSlots : 7;
  if (what == Stale::EmptySlot || what == Stale::OutsidePool) return -1;
  // An unrelated bomb far from the thrower, taking the slot heldBomb names.
  const int slot = ActionFixture::lay(12, 11, BombKind::Plain, 3);
  setTile(12, 11, bombCell);
  thrower.heldBomb = slot;
  Bomb& b = ActionFixture::bomb(slot);
  if (what == Stale::HeldByAnother) {
    b.motion = BombMotion::Held;
    b.carrier = 1;
  }
  if (what == Stale::GoneOff) {
    b.motion = BombMotion::Held;
    b.carrier = thrower.slot;
    b.kind = BombKind::Spent;
  }
  return slot;
}

TEST_F(ActionHeldBombTest, StaleHeldBombIsLeftAloneByBothThrows) {
  const StaleCase cases[] = {
      {"emptySlot", Stale::EmptySlot},         {"outsidePool", Stale::OutsidePool},
      {"restingBomb", Stale::RestingBomb},     {"heldByAnother", Stale::HeldByAnother},
      {"goneOffWhileHeld", Stale::GoneOff},
  };
  for (const Throw how : {Throw::Release, Throw::Invincible}) {
    for (const StaleCase& c : cases) {
      const std::string label =
          std::string(c.name) + (how == Throw::Release ? " release" : " invincible");
      resetActionArena();
      Player& thrower = fighter(0, 3, 3);
      thrower.abilities = AbilityCarry;
      fighter(1, 9, 9);
      const int slot = makeStale(thrower, c.what);
      const Bomb before = slot >= 0 ? bomb(slot) : Bomb{};
      EXPECT_EQ(bombHeldBy(thrower), nullptr) << label;

      if (how == Throw::Release) {
        thrower.prevInput = InputA;
        press(thrower, 0);
      } else {
        thrower.invincibleTimer = 10;  // no trail bomb on this step
        runInvincibleStep(thrower);
      }
      EXPECT_EQ(thrower.holding, 0) << label;
      EXPECT_EQ(timesPlayed(SoundThrow), 1) << label;
      if (slot < 0) {
        EXPECT_EQ(usedSlots(bombPool.pool), 0) << label;
        continue;
      }
      const Bomb& after = bomb(slot);
      EXPECT_EQ(after.motion, before.motion) << label;
      EXPECT_EQ(after.x, before.x) << label;
      EXPECT_EQ(after.y, before.y) << label;
      EXPECT_EQ(after.direction, before.direction) << label;
      EXPECT_EQ(after.flightCells, before.flightCells) << label;
      EXPECT_EQ(after.launchX, before.launchX) << label;
      EXPECT_EQ(after.launchY, before.launchY) << label;
      EXPECT_EQ(after.carrier, before.carrier) << label;
      EXPECT_EQ(tile(12, 11), bombCell) << "its cell stays marked, " << label;
    }
  }
}

}  // namespace
