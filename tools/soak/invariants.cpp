// The checks, each walking one kind of thing in the arena and naming the
// first thing it finds out of place, with the values that show it.
#include "invariants.h"

#include <climits>
#include <cstdarg>
#include <cstdio>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "hazards/stage_events.h"
#include "items/items.h"

namespace {

[[gnu::format(printf, 1, 2)]] std::string say(const char* format, ...) {
  char text[320];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

bool inBattle() { return scene == SceneStandard || scene == SceneFullPower || scene == SceneEvent; }

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A fighter's corner stays inside the hard walls round the border: no
// walk, push or lane pull can carry it into them.
constexpr int FighterLeft = 32, FighterRight = 480, FighterTop = 32, FighterBottom = 416;
// Thrown bombs leave one edge and come back in at the other; with the arc
// they reach up to a cell beyond the playfield.
constexpr int FlightLeft = -32, FlightRight = 560, FlightTop = -32, FlightBottom = 496;
// Shells and shots go off in the wall that stops them.
constexpr int ShotLeft = 0, ShotRight = 512, ShotTop = 0, ShotBottom = 448;
// Effects drift, slide and rise well past the screen, but not without end.
constexpr int EffectLeft = -1024, EffectRight = 1824, EffectTop = -1024, EffectBottom = 1504;

int tileOfCell(int column, int row) { return stage.tiles[row * StageColumns + column]; }

bool onCellCorner(int x, int y) {
  return x % CellSize == 0 && y % CellSize == 0 && within(x, 0, (StageColumns - 1) * CellSize) &&
         within(y, 0, (StageRows - 1) * CellSize);
}

bool liveBomb(int slot) {
  return slotInUse(bombPool.pool, slot) && bombPool.pool.slots[slot].kind != Spent;
}

struct Range {
  const char* field;
  int value;
  int lo;
  int hi;
};

std::string fieldRanges(const Player& p, int slot) {
  const int mostHp = scene == SceneEvent ? 10000 : 1;
  const Range ranges[] = {
      {"hp", p.hp, INT_MIN, mostHp},
      {"dead", p.dead, 0, 1},
      {"holding", p.holding, 0, 1},
      {"aiming", p.aiming, 0, 1},
      {"bombCapacity", p.bombCapacity, 1, 8},
      {"bombKind", p.bombKind, Plain, Heavy},
      {"speed", p.speed, 1, speedLimit},
      {"speedBonus", p.speedBonus, 0, 10},
      {"fuse", p.fuse, 60, 180},
      {"abilities", p.abilities, 0, AbilityCarry | AbilityPunch | AbilityKick},
      {"facing", p.facing, 0, 3},
      {"cycle", p.cycle, 0, 60},
      {"hurtTimer", p.hurtTimer, 0, 180},
      {"lockTimer", p.lockTimer, 0, 60},
      {"invincibleTimer", p.invincibleTimer, 0, INT_MAX},
      {"rockets", p.rockets, 0, INT_MAX},
      {"sprayFuel", p.sprayFuel, 0, INT_MAX},
      {"sniperShots", p.sniperShots, 0, INT_MAX},
      {"power", p.power, 0, INT_MAX},
      {"wins", p.wins, 0, roundNumber},
  };
  for (const Range& r : ranges) {
    if (!within(r.value, r.lo, r.hi)) {
      return say("fighter field out of range: fighter %d %s %d, allowed %d to %d", slot, r.field,
                 r.value, r.lo, r.hi);
    }
  }
  if (p.bombKind == Shell) {
    return say("fighter lays a kind no fighter lays: fighter %d bombKind 2", slot);
  }
  if (!within(p.blastRange, 3, 9) && p.blastRange != 16) {
    return say("fighter field out of range: fighter %d blastRange %d, allowed 3 to 9 or 16", slot,
               p.blastRange);
  }
  return {};
}

// Only the box is checked, not the cell under it: the collision rules look
// at one cell ahead on the centre's lane, which for a fighter more than half
// way into its cell is its own cell. When that cell is marked (a falling
// bomb lands under the fighter) the fighter is set back a whole cell, into
// whatever lies there, soft block or pillar.
std::string fighterPlace(const Player& p, int slot) {
  if (!within(p.x, FighterLeft, FighterRight) || !within(p.y, FighterTop, FighterBottom)) {
    return say(
        "fighter outside the arena: fighter %d at (%d, %d), corner allowed in (%d..%d, %d..%d)",
        slot, p.x, p.y, FighterLeft, FighterRight, FighterTop, FighterBottom);
  }
  return {};
}

std::string fighterRecord(const Player& p, int slot) {
  if (p.slot != slot) {
    return say("fighter in the wrong slot: slot %d holds fighter %d", slot, p.slot);
  }
  if (p.dead == 1 && p.hp != 0) {
    return say("dead fighter with hit points: fighter %d hp %d", slot, p.hp);
  }
  const int weapons = (p.rockets > 0) + (p.sprayFuel > 0) + (p.sniperShots > 0);
  if (weapons > 1) {
    return say("fighter with two weapons: fighter %d rockets %d sprayFuel %d sniperShots %d", slot,
               p.rockets, p.sprayFuel, p.sniperShots);
  }
  std::string found = fieldRanges(p, slot);
  // A full-power match starts with its fighters reset to (0, 0); the round
  // set-up of its first frame puts them in their corners before anything
  // moves or is drawn.
  if (found.empty() && phase != PhaseRoundSetup) found = fighterPlace(p, slot);
  return found;
}

int aliveInPlay() {
  int count = 0;
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = playerAt(slot);
    if (p == nullptr || p->dead == 1) continue;
    if (scene == SceneEvent && p->hp <= 0) continue;
    ++count;
  }
  return count;
}

// Where a bomb may be: the box its motion (or, in flight, its kind) keeps it in.
std::string bombPlace(const Bomb& b, int slot) {
  int left = FlightLeft, right = FlightRight, top = FlightTop, bottom = FlightBottom;
  if (b.kind == Shell || b.kind == Shot) {
    left = ShotLeft;
    right = ShotRight;
    top = ShotTop;
    bottom = ShotBottom;
  } else if (b.kind != Spent && b.motion == Resting) {
    if (!onCellCorner(b.x, b.y)) {
      return say("resting bomb off the grid: slot %d at (%d, %d)", slot, b.x, b.y);
    }
    const int tile = tileOfCell(b.x / CellSize, b.y / CellSize);
    if (tile == TileWall || tile == TileSoft) {
      return say("resting bomb inside a block: slot %d at (%d, %d) tile %d", slot, b.x, b.y, tile);
    }
    return {};
  } else if (b.kind != Spent && b.motion == Sliding) {
    const bool across = b.direction == 0 || b.direction == 1;
    if ((across ? b.y : b.x) % CellSize != 0) {
      return say("sliding bomb off its lane: slot %d at (%d, %d) direction %u", slot, b.x, b.y,
                 b.direction);
    }
    left = FighterLeft;
    right = FighterRight;
    top = FighterTop;
    bottom = FighterBottom;
  }
  if (!within(b.x, left, right) || !within(b.y, top, bottom)) {
    return say(
        "bomb outside the arena: slot %d kind %d motion %d at (%d, %d), allowed (%d..%d, %d..%d)",
        slot, b.kind, b.motion, b.x, b.y, left, right, top, bottom);
  }
  return {};
}

bool knownBombKind(int kind) { return kind == Spent || within(kind, Plain, Shot) || kind == Giant; }
bool knownMotion(int m) {
  return m == Resting || m == Held || m == Launching || m == Flying || m == Sliding;
}
bool layableKind(int kind) {
  return kind == Plain || kind == Pierce || kind == Area || kind == Heavy;
}

std::string bombRecord(const Bomb& b, int slot) {
  if (!knownBombKind(b.kind)) return say("bomb of no kind: slot %d kind %d", slot, b.kind);
  if (!knownMotion(b.motion)) return say("bomb in no motion: slot %d motion %d", slot, b.motion);
  if (b.owner != NO_OWNER) {
    if (playerAt(b.owner) == nullptr) {
      return say("bomb owned by nobody there: slot %d owner %d", slot, b.owner);
    }
    if (b.kind != Spent && !layableKind(b.kind)) {
      return say("owned bomb of a kind nobody lays: slot %d kind %d owner %d", slot, b.kind,
                 b.owner);
    }
  }
  if ((b.kind == Shell || b.kind == Shot) && b.motion != Flying) {
    return say("shell or shot not flying: slot %d kind %d motion %d", slot, b.kind, b.motion);
  }
  if (b.kind != Spent && (!within(b.fuse, 60, 300) || !within(b.elapsed, 0, b.fuse - 1))) {
    return say("bomb fuse out of range: slot %d kind %d fuse %d elapsed %d", slot, b.kind, b.fuse,
               b.elapsed);
  }
  return bombPlace(b, slot);
}

std::string heldBombSide() {
  for (int slot = 0; slot < BombSlots; ++slot) {
    if (!liveBomb(slot) || bombPool.pool.slots[slot].motion != Held) continue;
    const Bomb& b = bombPool.pool.slots[slot];
    const Player* p = playerAt(b.carrier);
    if (p == nullptr) {
      return say("held bomb without a carrier: slot %d carrier %d", slot, b.carrier);
    }
    // A carrier that has just died drops the bomb on the pool's next pass.
    if (p->dead == 1) continue;
    if (p->holding != 1 || p->heldBomb != slot) {
      return say("held bomb its carrier does not hold: slot %d carrier %d holding %d heldBomb %d",
                 slot, b.carrier, p->holding, p->heldBomb);
    }
  }
  return {};
}

// The pick-up finds a bomb by its cell and motion, spent or not, so a
// fighter may lift a bomb that went off earlier in the step; the pool frees
// it on its next pass and the fighter carries nothing. Such a hold is first
// seen without its bomb. A hold first seen with its bomb must keep it until
// the throw: carried bombs neither burn nor go off.
std::string carrierSide(HoldWatch& watch) {
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = playerAt(slot);
    if (p == nullptr || p->dead == 1 || p->holding != 1) {
      watch.slot[slot] = -1;
      continue;
    }
    const int held = p->heldBomb;
    if (!within(held, 0, BombSlots - 1)) {
      return say("carrier holding a slot outside the pool: fighter %d heldBomb %d", slot, held);
    }
    const Bomb& b = bombPool.pool.slots[held];
    const bool real = liveBomb(held) && b.motion == Held && b.carrier == slot;
    const bool sameHold = watch.slot[slot] == held && watch.round == roundNumber;
    if (sameHold && watch.real[slot] && !real) {
      return say(
          "carrier lost its bomb before the throw: fighter %d heldBomb %d, slot used %d kind %d "
          "motion %d carrier %d",
          slot, held, (int)slotInUse(bombPool.pool, held), b.kind, b.motion, b.carrier);
    }
    watch.slot[slot] = held;
    watch.real[slot] = sameHold ? watch.real[slot] && real : real;
  }
  watch.round = roundNumber;
  return {};
}

}  // namespace

std::string checkFrameState() {
  if (!within(scene, SceneTitle, SceneEvent)) return say("no such scene: scene %d", scene);
  if (!inBattle()) return {};
  if (!within(phase, PhaseRoundSetup, PhaseNoWinner)) {
    return say("no such battle phase: phase %d", phase);
  }
  if (!within(pauseState, 0, 4)) return say("no such pause state: pauseState %d", pauseState);
  if (phase != PhaseRoundSetup && roundNumber < 1) {
    return say("round under way without a round number: phase %d roundNumber %d", phase,
               roundNumber);
  }
  const int seconds = (int)matchSeconds;
  if ((float)seconds != matchSeconds || !within(seconds, 90, 180) || seconds % 30 != 0) {
    return say("match length no menu offers: matchSeconds %.3f", (double)matchSeconds);
  }
  if (timeLeft < 0.0f || timeLeft > matchSeconds) {
    return say("round time out of range: timeLeft %.3f, matchSeconds %.0f", (double)timeLeft,
               (double)matchSeconds);
  }
  return {};
}

std::string checkNothingOutsideBattle() {
  if (inBattle()) return {};
  for (int slot = 0; slot < 4; ++slot) {
    if (playerAt(slot) != nullptr) {
      return say("fighter left over outside a battle: scene %d slot %d", scene, slot);
    }
  }
  const int bombs = usedSlots(bombPool.pool);
  const int items = usedSlots(itemField.pool);
  if (bombs != 0 || items != 0) {
    return say("bombs or items left over outside a battle: scene %d bombs %d items %d", scene,
               bombs, items);
  }
  return {};
}

std::string checkStageGrid() {
  if (!inBattle()) return {};
  for (int row = 0; row < StageRows; ++row) {
    for (int column = 0; column < StageColumns; ++column) {
      const int tile = tileOfCell(column, row);
      const bool border =
          row == 0 || column == 0 || row == StageRows - 1 || column == StageColumns - 1;
      if (tile != TileFloor && tile != TileWall && tile != TileSoft && tile != bombCell) {
        return say("no such cell code: cell (%d, %d) tile %d", column, row, tile);
      }
      if (border && tile != TileWall) {
        return say("hole in the border wall: cell (%d, %d) tile %d", column, row, tile);
      }
    }
  }
  return {};
}

std::string checkFighters() {
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = playerAt(slot);
    if (p == nullptr) continue;
    std::string found = fighterRecord(*p, slot);
    if (!found.empty()) return found;
  }
  return {};
}

std::string checkRoundHasFighters() {
  if (!inBattle() || phase != PhasePlay) return {};
  const int alive = aliveInPlay();
  if (alive < 2) return say("round in play with fewer than two fighters: alive %d", alive);
  return {};
}

std::string checkBombs() {
  for (int slot = 0; slot < BombSlots; ++slot) {
    if (!slotInUse(bombPool.pool, slot)) continue;
    std::string found = bombRecord(bombPool.pool.slots[slot], slot);
    if (!found.empty()) return found;
  }
  return {};
}

// A bomb is out from the lay until it goes off, wherever it is carried,
// thrown or kicked: the explosion gives it back to its owner as it turns
// Spent, so a spent bomb still waiting for the pool's next pass is no
// longer out. The count must match exactly.
std::string checkBombsOut() {
  int out[4] = {};
  for (int slot = 0; slot < BombSlots; ++slot) {
    const Bomb& b = bombPool.pool.slots[slot];
    if (liveBomb(slot) && within(b.owner, 0, 3)) ++out[b.owner];
  }
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = playerAt(slot);
    if (p == nullptr) continue;
    if (p->bombsOut < 0) return say("bombsOut below 0: fighter %d bombsOut %d", slot, p->bombsOut);
    if (p->bombsOut > out[slot]) {
      return say("bombsOut above the bombs out: fighter %d bombsOut %d, bombs out %d", slot,
                 p->bombsOut, out[slot]);
    }
    // Nor below: only a lay that made a bomb counts one up.
    if (p->bombsOut < out[slot]) {
      return say("bombsOut below the bombs out: fighter %d bombsOut %d, bombs out %d", slot,
                 p->bombsOut, out[slot]);
    }
    // Capacity only grows while a fighter lives, and no lay passes it.
    if (p->dead != 1 && p->bombsOut > p->bombCapacity) {
      return say("more bombs out than the capacity: fighter %d bombsOut %d bombCapacity %d", slot,
                 p->bombsOut, p->bombCapacity);
    }
  }
  return {};
}

std::string checkCarriers(HoldWatch& watch) {
  // The carrier side runs first whatever it finds, to keep its watch fresh.
  const std::string carrier = carrierSide(watch);
  const std::string held = heldBombSide();
  return held.empty() ? carrier : held;
}

std::string checkItems() {
  for (int slot = 0; slot < ItemSlots; ++slot) {
    if (!slotInUse(itemField.pool, slot)) continue;
    const Item& item = itemField.pool.slots[slot];
    if (!within(item.kind, 0, ItemKinds - 1)) {
      return say("item of no kind: slot %d kind %d", slot, item.kind);
    }
    if (item.age < 0) return say("item younger than new: slot %d age %d", slot, item.age);
    if (!onCellCorner(item.x, item.y)) {
      return say("item outside the arena: slot %d at (%d, %d)", slot, item.x, item.y);
    }
    if (tileOfCell(item.x / CellSize, item.y / CellSize) == TileWall) {
      return say("item inside a wall: slot %d at (%d, %d)", slot, item.x, item.y);
    }
  }
  return {};
}

std::string checkEffects() {
  for (int slot = 0; slot < EffectSlots; ++slot) {
    if (!slotInUse(effects.pool, slot)) continue;
    const Effect& e = effects.pool.slots[slot];
    if (!within(e.kind, 0, 45)) return say("effect of no kind: slot %d kind %d", slot, e.kind);
    if (e.cycles < 0 || !within(e.alpha, 0, 255) || e.frameCount < 0) {
      return say("effect state out of range: slot %d kind %d cycles %d alpha %d frameCount %d",
                 slot, e.kind, e.cycles, e.alpha, e.frameCount);
    }
    // Smoke starts anywhere from 0 to a whole loop, the end included: a
    // cloud spawned after the effects' pass shows that one tick once.
    if (e.frameCount > 0 &&
        (e.ticksPerFrame <= 0 || !within(e.tick, 0, e.frameCount * e.ticksPerFrame))) {
      return say(
          "effect animation out of range: slot %d kind %d tick %d ticksPerFrame %d frameCount %d",
          slot, e.kind, e.tick, e.ticksPerFrame, e.frameCount);
    }
    if (!within(e.x, EffectLeft, EffectRight) || !within(e.y, EffectTop, EffectBottom)) {
      return say("effect far off the screen: slot %d kind %d at (%d, %d)", slot, e.kind, e.x, e.y);
    }
  }
  return {};
}

std::string checkStageEvents() {
  for (int slot = 0; slot < EventBoardSlots; ++slot) {
    if (!slotInUse(eventBoard.pool, slot)) continue;
    const StageEvent& e = eventBoard.pool.slots[slot];
    if (!within(e.kind, BazookaGift, RainBombs) || !within(e.eventPhase, Warning, Delivery) ||
        e.timer < 0) {
      return say("stage event out of range: slot %d kind %d eventPhase %d timer %d", slot, e.kind,
                 e.eventPhase, e.timer);
    }
  }
  return {};
}

std::string checkMatchClock(ClockWatch& watch) {
  const bool playing = inBattle() && phase == PhasePlay;
  std::string found;
  if (playing && watch.playing && watch.scene == scene && watch.round == roundNumber) {
    if (timeLeft > watch.timeLeft) {
      found = say("round time rose during play: round %d timeLeft %.3f -> %.3f", roundNumber,
                  (double)watch.timeLeft, (double)timeLeft);
    } else if (watch.timeLeft - timeLeft > MostClockFallPerLook) {
      found = say("round time fell faster than a frame runs: round %d timeLeft %.3f -> %.3f",
                  roundNumber, (double)watch.timeLeft, (double)timeLeft);
    }
  }
  watch = ClockWatch{playing, scene, roundNumber, timeLeft};
  return found;
}

std::string checkInvariants(LookBack& last) {
  std::string (*const checks[])() = {
      checkFrameState,       checkNothingOutsideBattle,
      checkStageGrid,        checkFighters,
      checkRoundHasFighters, checkBombs,
      checkBombsOut,         checkItems,
      checkEffects,          checkStageEvents,
  };
  std::string found;
  for (auto check : checks) {
    found = check();
    if (!found.empty()) break;
  }
  // The two that remember run every time, so that what they keep stays fresh.
  const std::string clock = checkMatchClock(last.clock);
  const std::string carried = checkCarriers(last.holds);
  if (found.empty()) found = clock;
  return found.empty() ? carried : found;
}
