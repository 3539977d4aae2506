// The state step of a computer fighter: what each aiState does at the start
// of an update, and which state it leaves the fighter in.
#include "actions/action_parts.h"
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "computer/computer_parts.h"
#include "fighters/player.h"
#include "platform/platform.h"

namespace {

// An idle fighter looks for a way to go only every so many updates.
constexpr int IdleLookEvery = 15;

int stepLength(const Player& p) { return p.speed + p.speedBonus; }

void idle(Player& p) {
  if (p.cycle % IdleLookEvery == 0) turnToSafeSide(p);
}

void walk(Player& p) {
  if (p.lockTimer <= 0) {
    p.facing = facingOfWalk(p.aiState);
    stepToward(p, p.facing, stepLength(p));
  }
  if (dangerAround(p) || dangerAt(p.x + 16, p.y + 16) >= 1) {
    p.aiState = Flee;
    return;
  }
  // Slow fighters turn at random less often than fast ones; both numbers are drawn
  // whatever the speed, so the sequence of draws does not depend on it.
  const bool slowTurn = matchRandom(120) == 0;
  if (slowTurn && p.speed <= 2) turnToSafeSide(p);
  const bool fastTurn = matchRandom(60) == 0;
  if (fastTurn && p.speed >= 3) turnToSafeSide(p);
  // An item next to the fighter wins over an enemy in sight.
  chaseVisibleEnemy(p);
  goForAdjacentItem(p);
  if (wantsToLob(p)) p.aiState = Lob;
}

// Blocked while fleeing, it takes a crossing lane three times in four and
// keeps to its own axis otherwise.
void turnWhileFleeing(Player& p) {
  const bool horizontal = acrossSide(p.facing);
  const bool keepAxis = matchRandom(3) == 0;
  const bool vertical = horizontal ? !keepAxis : keepAxis;
  if (vertical) {
    turnVertical(p);
  } else {
    turnHorizontal(p);
  }
}

void fleeStep(Player& p) {
  stepToward(p, p.facing, stepLength(p));
  const Probe ahead = cellAheadProbe(p);
  const int code = tileAt(ahead.x, ahead.y).code;
  if (code == bombCell) {
    // Now and then it runs back past where it came from instead.
    if (matchRandom(5) == 0) {
      p.aiState = walkStateOf(oppositeFacing(p.facing));
    } else {
      turnWhileFleeing(p);
    }
  } else if (code != TileFloor) {
    turnWhileFleeing(p);
  }
}

void flee(Player& p) {
  if (p.lockTimer <= 0) fleeStep(p);
  if (tileAt(p.x + 16, p.y + 16).code == bombCell) {
    if ((p.abilities & AbilityCarry) != 0) {
      pickUpBombUnderfoot(p);
    } else if (matchRandom(15) == 0) {
      turnToOpenSide(p);
    }
  }
  if (matchRandom(15) == 0) turnToSafeSide(p);
}

void stayWaiting(Player& p) {
  if (p.lockTimer > 0) return;
  turnToSafeSide(p);
  // The rest of this update must not re-decide what was just decided.
  p.aiWaited = 1;
  if (dangerAt(p.x + 16, p.y + 16) == 1) p.aiState = Flee;
}

// Lays, lifts and (in this same update's throw) hurls a bomb the way the
// fighter faces. A fighter with every bomb out lays none; it would
// otherwise keep laying bombs far past its capacity while it stays here.
void lob(Player& p) {
  if (p.lockTimer > 0) return;
  if (p.bombCapacity > p.bombsOut) layOwnBomb(p);
  pickUpBombUnderfoot(p);
  turnToOpenSide(p);
}

}  // namespace

void runStateStep(Player& p) {
  switch (p.aiState) {
    case Idle: idle(p); break;
    case WalkUp:
    case WalkDown:
    case WalkRight:
    case WalkLeft: walk(p); break;
    case Flee: flee(p); break;
    case Wait: stayWaiting(p); break;
    case Lob: lob(p); break;
    default: break;
  }
}
