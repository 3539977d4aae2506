// Short-lived pictures' records and their pool.
#pragma once

#include "core/pool.h"

constexpr int EffectSlots = 1024;

// Indices into pictures.effects (core/assets.h).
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
  Pool<Effect, EffectSlots> pool;
};
