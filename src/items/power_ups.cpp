// What each power-up panel gives the fighter who walks onto it.
#include "core/assets.h"
#include "core/match_state.h"
#include "fighters/damage.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/platform.h"

namespace {

constexpr int RangeStepCap = 9;  // single steps stop here; the full-range panel goes past
constexpr int FullRange = 16;
constexpr int CapacityCap = 8;
constexpr int ShortestFuse = 60;
constexpr int MostHp = 10000;

// A fighter carries one weapon at a time: taking one empties the other two.
void giveWeapon(Player& p, int kind) {
  const int rockets = p.rockets, fuel = p.sprayFuel, shots = p.sniperShots;
  p.rockets = p.sprayFuel = p.sniperShots = 0;
  if (kind == ItemBazooka) p.rockets = rockets + 10;
  if (kind == ItemSniper) p.sniperShots = shots + 1;
  if (kind == ItemSpray) p.sprayFuel = fuel + 300;
}

void heal(Player& p) {
  p.hp += 1000;
  if (p.hp > MostHp) p.hp = MostHp;
  p.damageTaken -= 1000;
  if (p.damageTaken < 0) p.damageTaken = 0;
}

void quickenFuse(Player& p) {
  // Subtract first, then raise: a fuse of 70 becomes 60, not 40.
  p.fuse -= 30;
  if (p.fuse < ShortestFuse) p.fuse = ShortestFuse;
}

}  // namespace

void applyItem(Player& p, int kind) {
  playEffect(sounds.powerup);
  switch (kind) {
    case ItemRangeUp: if (p.blastRange < RangeStepCap) ++p.blastRange; break;
    case ItemBombUp: if (p.bombCapacity < CapacityCap) ++p.bombCapacity; break;
    case ItemSpeedUp: if (p.speed < speedLimit) ++p.speed; break;
    case ItemCarry: p.abilities |= AbilityCarry; break;
    case ItemPunch: p.abilities |= AbilityPunch; break;
    case ItemKick: p.abilities |= AbilityKick; break;
    case ItemFullRange: p.blastRange = FullRange; break;
    // The area and heavy bombs are worth more than piercing: keep them.
    case ItemPierceBomb: if (p.bombKind != Area && p.bombKind != Heavy) p.bombKind = Pierce; break;
    case ItemPower: p.power += matchRandom(250) + 100; break;
    case ItemQuickFuse: quickenFuse(p); break;
    case ItemBazooka: case ItemSniper: case ItemSpray: giveWeapon(p, kind); break;
    case ItemAreaBomb: p.bombKind = Area; break;
    case ItemHeavyBomb: p.bombKind = Heavy; break;
    case ItemInvincible: p.invincibleTimer += 300; break;
    case ItemBigPower: p.power += 1000; break;
    case ItemHeal: heal(p); break;
    case ItemNoteAttack: noteAttack(p.power, p.slot); break;
    default: break;  // an unknown panel only makes the sound
  }
}
