/*
 * Boils the running match down to one 64-bit number, so that two runs can be compared by their
 * digests. foldMatchState starts from the digest it is given, so calls can be chained from frame
 * to frame, and folds in the round's globals, the stage, the four player slots and the used
 * entries of the bomb, item and event pools. The result depends on the order of folding: digests
 * compare only between builds that fold the same fields in the same order. digestText turns the
 * number into text.
 */
#include "app/match_digest.h"

#include <cstdio>
#include <cstring>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/match_state.h"
#include "fighters/player.h"
#include "hazards/stage_events.h"
#include "items/items.h"

namespace {

// FNV-1a over the four bytes of each value.
struct Fold {
  uint64_t h;
  void operator()(int v) {
    for (int i = 0; i < 4; ++i) {
      // Shifting takes the low byte first whatever the machine's byte order; the cast makes -1
      // fold as four 0xFF bytes.
      h ^= ((uint32_t)v >> (8 * i)) & 0xFFu;
      h *= 1099511628211ULL;
    }
  }
};

void foldFloat(Fold& f, float v) {
  int bits = 0;
  // The exact bits are folded, so even the smallest difference in a float changes the digest.
  std::memcpy(&bits, &v, sizeof bits);
  f(bits);
}

// Every field but the picture handle, which depends on the files, not the match.
void foldFighter(Fold& f, const Player& p) {
  const int fields[] = {p.aiState, p.aiWaited, p.holding, p.aiming, p.hp, p.damageTaken,
                        p.wins, p.lockTimer, p.prevInput, p.cellWidth, p.cellHeight, p.x, p.y,
                        p.heldBomb, p.abilities, p.dead, p.bombCapacity, p.bombKind, p.bombsOut,
                        p.blastRange, p.speed, p.power, p.shownPower, p.rockets,
                        p.invincibleTimer, p.speedBonus, p.sprayFuel, p.sniperShots, p.fuse,
                        p.hurtTimer, p.slot, p.updateCount, p.cycle, p.facing, p.animCounter,
                        p.animTicks, p.animFrames};
  for (int v : fields) f(v);
}

void foldBomb(Fold& f, int slot, const Bomb& b) {
  const int fields[] = {slot, b.x, b.y, b.launchX, b.launchY, b.flownX, b.flownY, b.targetX,
                        b.targetY, b.flightCells, (int)b.direction, b.fuseRunning, b.pierce,
                        b.owner, b.carrier, b.kind, b.motion, b.fuse, b.range, b.damage,
                        b.elapsed, b.animRow, b.animCounter, b.animTicks, b.animFrames};
  for (int v : fields) f(v);
}

}  // namespace

uint64_t foldMatchState(uint64_t digest) {
  Fold f{digest};
  const int top[] = {scene, phase, phaseTimer, roundNumber, pauseState, fallingBombs, speedLimit};
  for (int v : top) f(v);
  foldFloat(f, timeLeft);
  foldFloat(f, matchSeconds);
  for (int t : stage.tiles) f(t);
  for (int t : stage.hiddenItem) f(t);
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = playerAt(slot);
    // The 1 or 0 goes in first, so an empty slot leaves its mark too.
    f(p ? 1 : 0);
    if (p) foldFighter(f, *p);
  }
  // The slot number is folded along, so the same bomb in another slot gives another digest.
  forEachUsed(bombPool.pool, [&](int slot, const Bomb& b) { foldBomb(f, slot, b); });
  forEachUsed(itemField.pool, [&](int slot, const Item& item) {
    const int fields[] = {slot, item.x, item.y, item.kind, item.age};
    for (int v : fields) f(v);
  });
  forEachUsed(eventBoard.pool, [&](int slot, const StageEvent& e) {
    const int fields[] = {slot, e.timer, e.kind, e.eventPhase};
    for (int v : fields) f(v);
  });
  return f.h;
}

void digestText(uint64_t digest, char out[17]) {
  // Sixteen digits, padded with zeros, and the terminator fill the 17 bytes exactly.
  std::snprintf(out, 17, "%016llx", (unsigned long long)digest);
}
