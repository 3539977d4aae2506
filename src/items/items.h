// The power-up panels on the arena floor: the item field, what each kind
// gives a fighter, and the drop of a defeated fighter's power-ups.
#pragma once

#include "core/item_table.h"
#include "core/match.h"
#include "core/names.h"

struct Player;

inline ItemField& itemField = match.items;

// Empties every slot (a round set-up); the glint timer runs on.
void clearItems();
// checkFree: refuse a cell whose tile is not floor.
void spawnItem(int x, int y, int kind, bool checkFree);
// Kind of the lowest-slot item lying exactly on the cell of (x, y), or -1.
int itemKindAt(int x, int y);
// Removes the item in the centre cell of the fighter-sized box at (x, y),
// whatever its age, and gives its kind; -1 when there is none.
int takeItem(int x, int y);
// Removes the first item older than 20 steps in the cell of (x + 16, y + 16).
bool crushItem(int x, int y);
void ageItems();
void drawItems(const Match& m);
// Plays powerup, gives the fighter what the kind gives and counts the item
// as taken for the results.
void applyItem(Player& p, int kind);
// A fighter carries one weapon at a time: the weapon of item `kind` (a
// UseWeapon row) grows by the row's amount and the other two are emptied.
void giveWeapon(Player& p, int kind);
// A random item kind: a first draw of FirstItemDraw + 1 gives one of the
// strongest kinds or nothing; then a kind is drawn from every kind until one
// that is not first-draw-only passes its gate, `gate` naming which of the
// table's gates (ItemRow::dropGate or ItemRow::rainGate).
int drawItemKind(int ItemRow::*gate);
// An item of `kind` on a random free floor cell, with the itemset sound.
void dropItemAtRandom(int kind);
// One loot drop of a defeated fighter: its next power-up back onto the floor.
void dropLoot(Player& p);
