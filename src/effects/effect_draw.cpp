// Drawing the effect pool: sprites first, rising numbers on top of them all.
#include "effects/effects.h"
#include "frame/assets.h"
#include "platform/platform.h"

void drawEffect(const Effect& e) {
  if (e.sheet != 0) {
    if (e.alpha != 255) setBlendMode(BlendAlpha, e.alpha);
    int sx = e.cellX;
    int sy = e.cellY;
    if (e.frameCount != 0) {
      sx = e.width * (e.tick / e.ticksPerFrame);
      sy = e.row * e.height;
    }
    // Sprites of every size share the centre of their 32 x 32 cell.
    drawRect(e.x + 16 - e.width / 2, e.y + 16 - e.height / 2, sx, sy, e.width, e.height, e.sheet,
             true);
    setBlendMode(BlendNone, 0);
  }
  if (e.kind == 44) {
    // A falling panel is centred on its own position.
    drawRect(e.x - 16, e.y - 16, 32 * (e.panel % 8), 32 * (e.panel / 8), 32, 32, images.itempanel,
             true);
  }
}

void drawEffects() {
  for (int i = 0; i < EffectSlots; ++i) {
    if (effects.used[i] && effects.slots[i].kind != 34) drawEffect(effects.slots[i]);
  }
  for (int i = 0; i < EffectSlots; ++i) {
    const Effect& e = effects.slots[i];
    if (!effects.used[i] || e.kind != 34 || e.sheet == 0) continue;
    if (e.alpha != 255) setBlendMode(BlendAlpha, e.alpha);
    drawNumber(e.value, e.x, e.y, 20, e.sheet);
    setBlendMode(BlendNone, 0);
  }
}

void drawNumber(int value, int x, int y, int spacing, int sheet) {
  // n is the number of digits minus one; the block is centred on x.
  long long power = 10;
  int n = 0;
  while (value >= power) {
    power *= 10;
    n += 1;
  }
  int px = x + n * spacing - n * spacing / 2;
  for (int i = 0; i <= n; ++i) {
    drawRect(px, y, 32 * (value % 10), 0, 32, 32, sheet, true);
    px -= spacing;
    value /= 10;
  }
}
