// What each effect kind shows and how it moves, fades and ends.
#include "effects/effects.h"
#include "arena/geometry.h"
#include "core/assets.h"
#include "platform/platform.h"

namespace {
// An animation strip: `frames` cells side by side, each shown `ticks` steps.
void strip(Effect& e, int sheet, int row, int frames, int ticks, int size) {
  e.sheet = pictures.effects[sheet];
  e.row = row;
  e.frameCount = frames;
  e.ticksPerFrame = ticks;
  e.tick = 0;
  e.width = size;
  e.height = size;
}

// A fixed picture.
void still(Effect& e, int sheet, int cellX, int cellY, int width, int height) {
  e.sheet = pictures.effects[sheet];
  e.frameCount = 0;
  e.cellX = cellX;
  e.cellY = cellY;
  e.width = width;
  e.height = height;
}

// Slow smoke clouds start at a random point of their loop so that a burst
// of them does not pulse in step.
void smoke(Effect& e, int row) {
  strip(e, SheetLargeFx, row, 8, 4, 128);
  e.alpha = 128;
  e.cycles = 6;
  e.tick = showRandom(e.frameCount * e.ticksPerFrame);
}

// The factors are single-precision constants; the product is taken wider so
// that 0.95f's shortfall truncates exactly as the banners were tuned to.
void fade(Effect& e, float factor) {
  e.alpha = static_cast<int>(e.alpha * static_cast<double>(factor));
}

// Banners glide in quickly and slow down near where they settle.
int ease(int x, int target) { return static_cast<int>(0.75 * x + target); }

void end(Effect& e) { e.cycles = -1; }

void sinkAndFade(Effect& e) {
  e.y = static_cast<int>(static_cast<double>(0.9f) * e.y + static_cast<double>(54.4f));
  fade(e, 0.95f);
}

// Echoes of a banner drift one pixel a step in one of four directions.
void echo(Effect& e, int dx, int dy) {
  fade(e, 0.95f);
  e.x += dx;
  e.y += dy;
  if (e.age > 60) end(e);
}

void slideOutLeft(Effect& e, int settleSteps, int target) {
  if (e.age < settleSteps) {
    e.x = ease(e.x, target);
  } else {
    e.x -= 16;
  }
  if (e.x < -512) end(e);
}

void slideOutRight(Effect& e, int settleSteps, int target) {
  if (e.age < settleSteps) {
    e.x = ease(e.x, target);
  } else {
    e.x += 16;
  }
  if (e.x > ArenaWidth + e.width / 2) end(e);
}
}  // namespace

void initEffectKind(Effect& e) {
  switch (e.kind) {
    case 0: strip(e, SheetSmallFx, 0, 8, 2, 32); break;
    case 1: strip(e, SheetSmallFx, 1, 8, 3, 32); break;
    case 2: strip(e, SheetSmallFx, 2, 8, 3, 32); break;
    case 3: strip(e, SheetSmallFx, 3, 8, 2, 32); break;
    case 4:
    case 5: still(e, SheetReadyGo, 0, 0, 512, 128); break;
    case 6: still(e, SheetReadyGo, 0, 128, 128, 128); break;
    case 7: still(e, SheetReadyGo, 128, 128, 128, 128); break;
    case 8: still(e, SheetReadyGo, 256, 128, 128, 128); break;
    case 9: case 10: case 11: case 12: case 13:
      still(e, SheetReadyGo, 0, 256, 256, 128);
      break;
    case 14: still(e, SheetResult, 0, 0, 512, 128); break;
    case 16: case 17: case 18: case 19: case 20:
      still(e, SheetResult, 0, 384, 512, 128);
      break;
    case 21: case 22: case 23: case 24: case 25:
      still(e, SheetResult, 0, 256, 512, 128);
      break;
    case 26: case 27: case 28: case 29:
      still(e, SheetResult, 128 * (e.kind - 26), 128, 128, 128);
      break;
    case 30: strip(e, SheetSmallFx, 4, 8, 3, 32); break;
    case 31: strip(e, SheetSmallFx, 5, 4, 1, 32); e.cycles = 20; break;
    case 32: strip(e, SheetSmallFx, 6, 2, 8, 32); e.cycles = 2; break;
    case 33: strip(e, SheetSmallFx, 7, 2, 4, 32); e.cycles = 5; break;
    case 34:
      e.sheet = pictures.effects[SheetDigits];
      e.frameCount = 0;
      e.cycles = 0;
      break;
    case 35: strip(e, SheetLargeFx, 0, 8, 1, 128); break;
    case 36: strip(e, SheetLargeFx, 1, 8, 3, 128); break;
    case 37: strip(e, SheetLargeFx, 2, 8, 4, 128); break;
    case 38: smoke(e, 3); break;
    case 39: strip(e, SheetSmallFx, 0, 8, 1, 32); e.tick = showRandom(4); break;
    case 40: strip(e, SheetSmallFx, 0, 8, 1, 32); break;
    case 41: strip(e, SheetLargeFx, 5, 8, 3, 128); break;
    case 42: strip(e, SheetLargeFx, 6, 8, 3, 128); break;
    case 43: smoke(e, 4); break;
    default: break;  // 44 and 45 come ready-made from spawnDecorations
  }
}

int applyEffectRule(Effect& e) {
  switch (e.kind) {
    case 4: slideOutLeft(e, 90, 64); break;
    case 5: slideOutRight(e, 90, 64); break;
    case 6: case 7: case 8:
      fade(e, 0.95f);
      if (e.age > 30) end(e);
      break;
    case 9:
      fade(e, 0.97f);
      if (e.age > 90) end(e);
      break;
    case 10: case 17: case 22: echo(e, -1, 0); break;
    case 11: case 18: case 23: echo(e, 1, 0); break;
    case 12: case 19: case 24: echo(e, 0, -1); break;
    case 13: case 20: case 25: echo(e, 0, 1); break;
    case 14: slideOutLeft(e, 120, 54); break;
    case 16: case 21:
      if (e.age > 120) sinkAndFade(e);
      if (e.age > 180) end(e);
      break;
    case 26: case 27: case 28: case 29: slideOutRight(e, 120, 124); break;
    // The defeat animation hands over strip by strip: 31 -> 32 -> 33 -> 30.
    case 31:
      if (e.cycles == 0) {
        end(e);
        return 32;
      }
      break;
    case 32:
      if (e.cycles == 0) {
        end(e);
        return 33;
      }
      break;
    case 33:
      if (e.cycles == 0) return 30;  // a puff on each of its last steps
      break;
    case 34:
      e.y -= 1;
      fade(e, 0.97f);
      if (e.age >= 90) end(e);
      break;
    case 38: case 43:
      e.y -= 1;
      fade(e, 0.999f);
      break;
    case 44:
      e.y += 2;
      if (e.y > 544) end(e);
      break;
    default: break;
  }
  return -1;
}
