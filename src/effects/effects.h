// Short-lived pictures that belong to no game object: flames, puffs, banners,
// rising numbers, title decorations.
#pragma once

#include "core/match.h"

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

// Per kind: the values set at spawn and the rule of each step.
void initEffectKind(Effect& e);
// Steps the kind's own rule; returns the kind of the effect that this step
// hands over to (spawned at the same place), or -1.
int applyEffectRule(Effect& e);
void stepEffect(Effect& e);
void drawEffect(const Effect& e);
