// The fighters: the fields bound by the match and every fighter where it may be.
#include "invariants.h"

#include <climits>

#include "check_parts.h"

namespace {

struct Range {
  const char* field;
  int value;
  int lo;
  int hi;
};

// The bounds that depend on the match: the described ranges
// (core/match_fields.h) hold the rest.
std::string fieldRanges(const Player& p, int slot) {
  const int mostHp = scene == SceneEvent ? 10000 : 1;
  const Range ranges[] = {
      {"hp", p.hp, INT_MIN, mostHp},
      {"speed", p.speed, 1, speedLimit},
      {"wins", p.wins, 0, roundNumber},
  };
  for (const Range& r : ranges) {
    if (!within(r.value, r.lo, r.hi)) {
      return say("fighter field out of range: fighter %d %s %d, allowed %d to %d", slot, r.field,
                 r.value, r.lo, r.hi);
    }
  }
  if (p.bombKind == BombKind::Shell) {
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

}  // namespace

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
