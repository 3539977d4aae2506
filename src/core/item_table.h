// Every item kind in one row: what it gives, how often the event battle's
// drops and the item rain bring it, how many each battle hides under its
// soft blocks, where it stands in a defeated fighter's loot and where its
// icon lies on the item sheet. Adding a kind is a name in ItemKind
// (core/names.h) and a row here; CONTRIBUTING.md, "Adding an item kind",
// names the rest. A kind left without its row stops the build here.
#pragma once

#include <iterator>

#include "core/battle_rules.h"
#include "core/fighter_record.h"
#include "core/kind_rows.h"
#include "core/names.h"

// What walking onto a panel does; `amount` says how much or which.
enum ItemUse {
  UseRangeStep,   // blast range one longer, up to 9
  UseBombStep,    // one bomb more at a time, up to 8
  UseSpeedStep,   // one step faster, up to the match's speed limit
  UseAbility,     // the ability bit `amount`
  UseFullRange,   // blast range `amount`
  UseBombKind,    // bombs of kind `amount` (a piercing bomb keeps an area or heavy one)
  UsePower,       // `amount` power more, and a random 0 to `spread` on top
  UseQuickFuse,   // the fuse `amount` shorter, down to 60
  UseWeapon,      // `amount` of the weapon this kind is; the other weapons go
  UseInvincible,  // `amount` steps more of invincibility
  UseHeal,        // `amount` hit points back, up to 10000
  UseNoteAttack,  // the note attack with the fighter's power
};

constexpr int NoLoot = -1;    // never given back by a defeated fighter
constexpr int NotHidden = -1; // left out of a stage's soft blocks

struct ItemRow {
  int use;            // an ItemUse
  int amount;
  int spread;
  // The random item draw (drawItemKind): the strongest kinds come only from
  // the first, wide draw; the others from the second, where a kind with a
  // gate must also pass matchRandom(gate) == 0. One gate for the event
  // battle's drops and one for the item rain.
  int firstDrawOnly;
  int dropGate;
  int rainGate;
  int hidden[HiddenItemColumns];  // per HiddenItems column, or NotHidden
  int lootOrder;  // the place in a defeated fighter's loot, 0 first, or NoLoot
  int lootDrops;  // the kind dropped for it
  int iconColumn, iconRow;  // the cell on the item sheet
};

// The first draw of the random item draw is matchRandom(FirstItemDraw);
// the second draws from every kind.
constexpr int FirstItemDraw = 180;
constexpr int LootPlaces = 13;

// clang-format off
inline constexpr ItemRow itemTable[] = {
  //  use            amount        spread first drop rain hidden   loot    drops            icon
  /* RangeUp     */ {UseRangeStep,  1,           0, 0, 0, 0, {10, 12},  5, ItemRangeUp,      0, 0},
  /* BombUp      */ {UseBombStep,   1,           0, 0, 0, 0, {10, 12},  3, ItemBombUp,       1, 0},
  /* SpeedUp     */ {UseSpeedStep,  1,           0, 0, 0, 0, {10,  8},  6, ItemSpeedUp,      2, 0},
  /* Carry       */ {UseAbility,    AbilityCarry,0, 0, 0, 0, { 2,  2}, 10, ItemCarry,        3, 0},
  /* Punch       */ {UseAbility,    AbilityPunch,0, 0, 0, 0, { 2,  2}, 12, ItemPunch,        4, 0},
  /* Kick        */ {UseAbility,    AbilityKick, 0, 0, 0, 0, { 4,  4}, 11, ItemKick,         5, 0},
  /* FullRange   */ {UseFullRange,  16,          0, 1, 0, 0, { 1,  1},  4, ItemFullRange,    6, 0},
  /* PierceBomb  */ {UseBombKind,   BombKind::Pierce,      0, 0, 4, 4, {-1, -1},  0, ItemPierceBomb,   7, 0},
  /* Power       */ {UsePower,      100,       250, 0, 0, 0, {-1, 12},  7, ItemPower,        0, 1},
  /* QuickFuse   */ {UseQuickFuse,  30,          0, 0, 0, 0, {-1,  2},  8, ItemQuickFuse,    1, 1},
  /* Bazooka     */ {UseWeapon,     10,          0, 0, 5, 6, {-1, -1},  9, ItemBazooka,      2, 1},
  // A defeated fighter's area and heavy bombs come back as the carry and
  // punch panels.
  /* AreaBomb    */ {UseBombKind,   BombKind::Area,        0, 1, 0, 0, {-1, -1},  1, ItemCarry,        3, 1},
  /* HeavyBomb   */ {UseBombKind,   BombKind::Heavy,       0, 1, 0, 0, {-1, -1},  2, ItemPunch,        4, 1},
  /* Invincible  */ {UseInvincible, 300,         0, 0, 5, 6, {-1, -1}, NoLoot, ItemInvincible, 5, 1},
  /* BigPower    */ {UsePower,      1000,        0, 1, 0, 0, {-1, -1}, NoLoot, ItemBigPower,   6, 1},
  /* Heal        */ {UseHeal,       1000,        0, 0, 0, 0, {-1,  1}, NoLoot, ItemHeal,       7, 1},
  /* Sniper      */ {UseWeapon,     1,           0, 0, 4, 6, {-1, -1}, NoLoot, ItemSniper,     0, 2},
  /* Spray       */ {UseWeapon,     300,         0, 0, 5, 6, {-1, -1}, NoLoot, ItemSpray,      1, 2},
  /* NoteAttack  */ {UseNoteAttack, 0,           0, 0, 5, 6, {-1, -1}, NoLoot, ItemNoteAttack, 2, 2},
};
// clang-format on
static_assert(oneRowPerKind<std::size(itemTable), ItemKinds>(),
              "itemTable (core/item_table.h): one row per ItemKind, in its order");
