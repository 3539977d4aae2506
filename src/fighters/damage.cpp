// Taking hit points: the one rule every blast, shot and flame goes through,
// and the note attack that strikes every fighter but its user at once.
#include "fighters/damage.h"

#include <cmath>

#include "arena/stage.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "platform/platform.h"

void hurtFighter(Player& p, int amount, int by) {
  if (p.invincibleTimer > 0) return;
  if (p.hp > 0 && p.hp <= amount && p.slot >= 0 && p.slot <= 3) tally.downedBy[p.slot] = by;
  // The gauge counts only the hit points there were to lose; a fighter
  // already down to nothing adds nothing more.
  if (p.hp > 0) p.damageTaken += amount < p.hp ? amount : p.hp;
  p.hp -= amount;
  p.hurtTimer = 180;
  if (battleRules.damageNumbers == 1) spawnNumber(p.x, p.y, amount);
}

void countFall(const Player& p) {
  if (p.slot < 0 || p.slot > 3) return;
  const int by = tally.downedBy[p.slot];
  if (by == p.slot) {
    tally.ownBombDeaths[p.slot] += 1;
  } else if (by >= 0 && by <= 3) {
    tally.kills[by] += 1;
    tally.fallsToOthers[p.slot] += 1;
  } else {
    tally.fallsToStage[p.slot] += 1;
  }
  tally.downedBy[p.slot] = NobodyToBlame;
}

namespace {

// A ring of notes around (x, y): `count` of them, `radius` pixels out,
// starting at angle `start` (radians, in single precision like the rest).
void spawnNoteRing(int x, int y, int count, float step, float start, float radius) {
  for (int i = 0; i < count; ++i) {
    const float a = (float)i * step * 6.28f + start;
    const int noteX = (int)((float)x + radius * std::sin(a));
    const int noteY = (int)((float)y + radius * std::cos(a));
    spawnEffect(noteX, noteY, EffectNotesCyan + matchRandom(1));
  }
}

}  // namespace

void noteAttack(int power, int userSlot) {
  const int q = (int)((float)power * 0.25f);
  for (int slot = 0; slot < 4; ++slot) {
    Player* p = playerAt(slot);
    if (p == nullptr || p->dead == 1) continue;
    p->lockTimer = 60;  // the user stands still too
    if (p->slot == userSlot) {
      spawnNoteRing(p->x, p->y, 8, 0.125f, 0.0f, 128.0f);
      continue;
    }
    hurtFighter(*p, matchRandom(q) + q, userSlot);
    spawnEffect(p->x, p->y, EffectRingBurst);
    spawnNoteRing(p->x, p->y, 4, 0.25f, 1.57f, 96.0f);
  }
  show.shake = 24;
  playEffect(sounds.onpuattack);
}
