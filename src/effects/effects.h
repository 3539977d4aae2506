// Short-lived pictures that belong to no game object: flames, puffs, banners,
// rising numbers, title decorations.
#pragma once

#include "core/match.h"
#include "core/names.h"

inline EffectPool& effects = show.effects;

// A new effect: every field 0 but kind -1 and alpha 255.
Effect blankEffect();
void spawnEffect(int x, int y, int kind);
void spawnNumber(int x, int y, int value);
void updateEffects();
void drawEffects(const Show& s);
void clearEffects();
void spawnDecorations();
int effectCount();

// A kind's own rule of each step; true when the effect hands over to the
// kind's `next` this step.
using EffectRule = bool (*)(Effect& e);

// A picture's cell on its sheet.
struct EffectCell {
  int x, y, width, height;
};

constexpr int NoSheet = -1;

// One row of the effect kinds' table: what a kind shows from its spawn on
// and how each step moves it.
struct EffectKindRow {
  int kind;           // the row's own kind, in table order
  int sheet;          // index into pictures.effects; NoSheet draws no sprite
  int row;            // strip row
  int frames;         // cells of a strip; 0 shows the still cell
  int ticksPerFrame;
  EffectCell cell;    // a strip's cells are width x height from the sheet's left edge
  int cycles;         // loops of a strip after the first; -1 at a step ends it
  int alpha;
  int randomTick;     // a start tick drawn from 0 to this; 0 starts at tick 0
  EffectRule rule;    // nullptr: nothing moves
  int next;           // the kind the rule hands over to, or NoEffect
};
extern const EffectKindRow effectKindTable[EffectKinds];

// Per kind: the values set at spawn and the rule of each step.
void initEffectKind(Effect& e);
// Steps the kind's own rule; returns the kind of the effect that this step
// hands over to (spawned at the same place), or -1.
int applyEffectRule(Effect& e);
// Whether the kind has a rule of its own to step (most have none).
bool kindHasRule(int kind);
void stepEffect(Effect& e);
void drawEffect(const Effect& e);
