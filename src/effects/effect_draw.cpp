// Drawing the effect pool: sprites first, rising numbers on top of them all.
#include "effects/effects.h"

#include "core/assets.h"
#include "core/draw.h"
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
  if (e.kind == EffectFallingPanel) {
    // A falling panel is centred on its own position.
    drawRect(e.x - 16, e.y - 16, 32 * (e.panel % 8), 32 * (e.panel / 8), 32, 32, images.itempanel,
             true);
  }
}

void drawEffects(const Show& s) {
  forEachUsed(s.effects.pool, [](int, const Effect& e) {
    if (e.kind != EffectNumber) drawEffect(e);
  });
  forEachUsed(s.effects.pool, [](int, const Effect& e) {
    if (e.kind != EffectNumber || e.sheet == 0) return;
    if (e.alpha != 255) setBlendMode(BlendAlpha, e.alpha);
    drawNumber(e.value, e.x, e.y, 20, e.sheet);
    setBlendMode(BlendNone, 0);
  });
}
