// The bombs: kinds, motions and places, what each owner has out, and who
// carries what.
#include "invariants.h"

#include "check_parts.h"

namespace {

std::string bombPlace(const Bomb& b, int slot) {
  int left = FlightLeft, right = FlightRight, top = FlightTop, bottom = FlightBottom;
  if (b.kind == BombKind::Shell || b.kind == BombKind::Shot) {
    left = ShotLeft;
    right = ShotRight;
    top = ShotTop;
    bottom = ShotBottom;
  } else if (b.kind != BombKind::Spent && b.motion == BombMotion::Resting) {
    if (!onCellCorner(b.x, b.y)) {
      return say("resting bomb off the grid: slot %d at (%d, %d)", slot, b.x, b.y);
    }
    const int tile = tileOfCell(b.x / CellSize, b.y / CellSize);
    if (tile == TileWall || tile == TileSoft) {
      return say("resting bomb inside a block: slot %d at (%d, %d) tile %d", slot, b.x, b.y, tile);
    }
    return {};
  } else if (b.kind != BombKind::Spent && b.motion == BombMotion::Sliding) {
    const bool across = acrossSide(bombSide(b.direction));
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

bool knownBombKind(int kind) {
  return kind == BombKind::Spent || within(kind, BombKind::Plain, BombKind::Shot) || kind == BombKind::Giant;
}
bool knownMotion(int m) {
  return m == BombMotion::Resting || m == BombMotion::Held || m == BombMotion::Launching ||
         m == BombMotion::Flying || m == BombMotion::Sliding;
}
bool layableKind(int kind) {
  return kind == BombKind::Plain || kind == BombKind::Pierce || kind == BombKind::Area ||
         kind == BombKind::Heavy;
}

std::string bombRecord(const Bomb& b, int slot) {
  if (!knownBombKind(b.kind)) return say("bomb of no kind: slot %d kind %d", slot, b.kind);
  if (!knownMotion(b.motion)) return say("bomb in no motion: slot %d motion %d", slot, b.motion);
  if (b.owner != NO_OWNER) {
    if (playerAt(b.owner) == nullptr) {
      return say("bomb owned by nobody there: slot %d owner %d", slot, b.owner);
    }
    if (b.kind != BombKind::Spent && !layableKind(b.kind)) {
      return say("owned bomb of a kind nobody lays: slot %d kind %d owner %d", slot, b.kind,
                 b.owner);
    }
  }
  if ((b.kind == BombKind::Shell || b.kind == BombKind::Shot) && b.motion != BombMotion::Flying) {
    return say("shell or shot not flying: slot %d kind %d motion %d", slot, b.kind, b.motion);
  }
  if (b.kind != BombKind::Spent && b.elapsed >= b.fuse) {
    return say("bomb fuse out of range: slot %d kind %d fuse %d elapsed %d", slot, b.kind, b.fuse,
               b.elapsed);
  }
  return bombPlace(b, slot);
}

std::string heldBombSide() {
  for (int slot = 0; slot < BombSlots; ++slot) {
    if (!liveBomb(slot) || bombPool.pool.slots[slot].motion != BombMotion::Held) continue;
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
    const bool real = liveBomb(held) && b.motion == BombMotion::Held && b.carrier == slot;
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
