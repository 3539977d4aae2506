// Short-lived pictures that belong to no game object: flames, puffs, banners,
// rising numbers, title decorations.
#pragma once

#include "core/pool.h"

constexpr int EffectSlots = 1024;

// Indices into EffectPool::sheets.
constexpr int SheetSmallFx = 0;   // bombEff_00: 32 x 32 strips
constexpr int SheetReadyGo = 1;   // READY_GO: round-start banners
constexpr int SheetResult = 2;    // windraw: round-result banners
constexpr int SheetDigits = 3;    // flame_num: digits 0 to 9
constexpr int SheetLargeFx = 4;   // effectM: 128 x 128 strips
constexpr int SheetStar = 5;      // Star: twinkling stars

struct Effect {
  int sheet;
  int x, y;
  int width, height;
  int cellX, cellY;
  int kind;
  int panel;
  int age;
  int value;
  int alpha;
  int cycles;
  int row;
  int tick;
  int ticksPerFrame;
  int frameCount;
};

struct EffectPool {
  int sheets[6];
  Pool<Effect, EffectSlots> pool;
};

extern EffectPool effects;

// A new effect: every field 0 but kind -1 and alpha 255.
Effect blankEffect();
void spawnEffect(int x, int y, int kind);
void spawnNumber(int x, int y, int value);
void updateEffects();
void drawEffects();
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
