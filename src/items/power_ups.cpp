// What each power-up panel gives the fighter who walks onto it, by the use
// its row of the item table names.
#include "core/assets.h"
#include "core/item_table.h"
#include "core/match_state.h"
#include "fighters/damage.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/platform.h"

namespace {

constexpr int RangeStepCap = 9;  // single steps stop here; the full-range panel goes past
constexpr int CapacityCap = 8;
constexpr int ShortestFuse = 60;
constexpr int MostHp = 10000;

// The area and heavy bombs are worth more than piercing: keep them.
void setBombKind(Player& p, int kind) {
  if (kind == BombKind::Pierce && (p.bombKind == BombKind::Area || p.bombKind == BombKind::Heavy)) return;
  p.bombKind = kind;
}

void heal(Player& p, int amount) {
  p.hp += amount;
  if (p.hp > MostHp) p.hp = MostHp;
  p.damageTaken -= amount;
  if (p.damageTaken < 0) p.damageTaken = 0;
}

void quickenFuse(Player& p, int amount) {
  // Subtract first, then raise: a fuse of 70 becomes 60, not 40.
  p.fuse -= amount;
  if (p.fuse < ShortestFuse) p.fuse = ShortestFuse;
}

void addPower(Player& p, const ItemRow& row) {
  p.power += (row.spread > 0 ? matchRandom(row.spread) : 0) + row.amount;
}

}  // namespace

void giveWeapon(Player& p, int kind) {
  const int stock = weaponStock(p, kind);
  p.rockets = p.sprayFuel = p.sniperShots = 0;
  weaponStock(p, kind) = stock + itemTable[kind].amount;
}

void applyItem(Player& p, int kind) {
  playEffect(sounds.powerup);
  if (p.slot >= 0 && p.slot <= 3) tally.itemsTaken[p.slot] += 1;
  if (kind < 0 || kind >= ItemKinds) return;  // an unknown panel only makes the sound
  const ItemRow& row = itemTable[kind];
  switch (row.use) {
    case UseRangeStep: if (p.blastRange < RangeStepCap) p.blastRange += row.amount; break;
    case UseBombStep: if (p.bombCapacity < CapacityCap) p.bombCapacity += row.amount; break;
    case UseSpeedStep: if (p.speed < speedLimit) p.speed += row.amount; break;
    case UseAbility: p.abilities |= row.amount; break;
    case UseFullRange: p.blastRange = row.amount; break;
    case UseBombKind: setBombKind(p, row.amount); break;
    case UsePower: addPower(p, row); break;
    case UseQuickFuse: quickenFuse(p, row.amount); break;
    case UseWeapon: giveWeapon(p, kind); break;
    case UseInvincible: p.invincibleTimer += row.amount; break;
    case UseHeal: heal(p, row.amount); break;
    case UseNoteAttack: noteAttack(p.power, p.slot); break;
    default: break;
  }
}
