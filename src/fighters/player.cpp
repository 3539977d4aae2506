// The four fighter slots and the start values of a fighter.
#include "fighters/player.h"

#include "core/assets.h"
#include "core/item_table.h"
#include "core/match_state.h"

Player* createFighter(int sheet, int slot) {
  if (slot < 0 || slot > 3) return nullptr;
  Player& p = players.fighter[slot];
  p = Player{};
  pictures.fighters[slot] = sheet;
  p.slot = slot;
  p.hp = 1;
  p.bombCapacity = 1;
  p.blastRange = 3;
  p.speed = 1;
  p.animTicks = 12;
  p.animFrames = 4;
  p.x = 32;
  p.y = 32;
  p.fuse = 180;
  p.facing = Facing::Down;
  p.cellWidth = 32;
  p.cellHeight = 32;
  players.filled[slot] = true;
  return &p;
}

void deleteFighter(int slot) {
  if (slot < 0 || slot > 3) return;
  players.fighter[slot] = Player{};
  // Sheet 0 is what makes drawFighter skip the slot.
  pictures.fighters[slot] = 0;
  players.filled[slot] = false;
}

void deleteAllFighters() {
  for (int slot = 0; slot < 4; ++slot) deleteFighter(slot);
}

namespace {

// What every round starts from. wins, sheet, slot, prevInput, heldBomb and
// aiWaited carry over from round to round, so they are left alone.
void resetRoundCommon(Player& p) {
  p.aiState = 0;
  p.holding = 0;
  p.aiming = 0;
  p.damageTaken = 0;
  p.lockTimer = 0;
  p.dead = 0;
  p.bombKind = 0;
  p.bombsOut = 0;
  p.rockets = 0;
  p.invincibleTimer = 0;
  p.speedBonus = 0;
  p.sprayFuel = 0;
  p.sniperShots = 0;
  p.hurtTimer = 0;
  p.updateCount = 0;
  p.cycle = 0;
  p.animCounter = 0;
  p.x = 0;
  p.y = 0;
  p.fuse = 180;
  p.facing = Facing::Down;
  p.animFrames = 4;
  p.cellWidth = 32;
  p.cellHeight = 32;
}

}  // namespace

void resetFighterStandard(Player& p) {
  resetRoundCommon(p);
  p.hp = 1;
  p.power = 1;
  p.bombCapacity = 1;
  p.blastRange = 3;
  p.speed = 1;
  p.abilities = 0;
  p.animTicks = 12;
}

void resetFighterFullPower(Player& p) {
  resetRoundCommon(p);
  p.hp = 1;
  p.power = 1;
  p.bombCapacity = 8;
  p.blastRange = 16;
  p.speed = speedLimit;
  p.abilities = AbilityCarry | AbilityPunch | AbilityKick;
  // A walk cycle then takes 8 * 4 = 32 pictures instead of the standard 48.
  p.animTicks = 8;
}

void resetFighterEvent(Player& p) {
  resetRoundCommon(p);
  p.hp = 10000;
  p.power = 250;
  p.shownPower = 0;
  p.bombCapacity = 1;
  p.blastRange = 3;
  p.speed = 1;
  p.abilities = 0;
  p.animTicks = 12;
}

// Slots 0 and 1 get the top corners, 2 and 3 the bottom ones; slot 1 starts at (480, 32), which is
// column 15, row 1.
void placeAtStartCorner(Player& p) {
  static const int cornerX[4] = {32, 480, 32, 480};
  static const int cornerY[4] = {32, 32, 416, 416};
  if (p.slot < 0 || p.slot > 3) return;
  p.x = cornerX[p.slot];
  p.y = cornerY[p.slot];
}

// Returns a reference so that callers change the stock in place. Any kind other than the bazooka
// and the rifle ends up at the spray fuel, so pass weapon kinds only.
int& weaponStock(Player& p, int kind) {
  if (kind == ItemBazooka) return p.rockets;
  if (kind == ItemSniper) return p.sniperShots;
  return p.sprayFuel;
}

namespace {

// What a fighter starts a round with; loot never takes it below.
constexpr int StartRange = 3, StartPower = 250, StartFuse = 180;

bool takeAbility(Player& p, int bit) {
  if ((p.abilities & bit) == 0) return false;
  p.abilities &= ~bit;
  return true;
}

// Refuses at the floor: with least 3, a value of 4 becomes 3 and counts as taken, while 3 stays
// and gives false.
bool takeStep(int& value, int least) {
  if (value <= least) return false;
  --value;
  return true;
}

// Takes back what item `kind` gave, if the fighter still has it.
bool takeBack(Player& p, int kind) {
  const ItemRow& row = itemTable[kind];
  switch (row.use) {
    case UseBombKind:
      if (p.bombKind != row.amount) return false;
      p.bombKind = BombKind::Plain;
      return true;
    case UseBombStep: return takeStep(p.bombCapacity, 1);
    case UseFullRange:
      if (p.blastRange != row.amount) return false;
      p.blastRange = StartRange;
      return true;
    case UseRangeStep: return takeStep(p.blastRange, StartRange);
    case UseSpeedStep: return takeStep(p.speed, 1);
    case UsePower:
      if (p.power <= StartPower) return false;
      p.power = p.power - StartPower < StartPower ? StartPower : p.power - StartPower;
      return true;
    case UseQuickFuse:
      if (p.fuse >= StartFuse) return false;
      p.fuse += row.amount;
      return true;
    case UseWeapon: {
      int& stock = weaponStock(p, kind);
      if (stock <= 0) return false;
      stock = stock - row.amount < 0 ? 0 : stock - row.amount;
      return true;
    }
    case UseAbility: return takeAbility(p, row.amount);
    default: return false;
  }
}

// The kinds in the order a defeated fighter gives them back: by loot place,
// and within a place by kind. Made once, when the program is built.
struct LootOrder {
  int kinds[ItemKinds];
  int count;
};

constexpr LootOrder makeLootOrder() {
  LootOrder order{};
  for (int place = 0; place < LootPlaces; ++place) {
    for (int kind = 0; kind < ItemKinds; ++kind) {
      if (itemTable[kind].lootOrder == place) order.kinds[order.count++] = kind;
    }
  }
  return order;
}

constexpr LootOrder lootOrder = makeLootOrder();

}  // namespace

int takeLoot(Player& p) {
  for (int k = 0; k < lootOrder.count; ++k) {
    const int kind = lootOrder.kinds[k];
    if (takeBack(p, kind)) return itemTable[kind].lootDrops;
  }
  return -1;
}
