#include "core/draw.h"

#include "core/assets.h"
#include "platform/platform.h"

void drawFadeVeil(int alpha) {
  setBlendMode(BlendAlpha, alpha);
  drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 576, 0, 32, 32, images.Title, true);
  setBlendMode(BlendNone, 0);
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
