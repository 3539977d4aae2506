// Drawing bombs from the bomb sheet, and the giant bomb as a large sprite
// that bobs, shakes harder and reddens as its fuse runs out.
#include <cmath>

#include "bombs/bombs.h"
#include "core/assets.h"
#include "platform/platform.h"

namespace {

void drawGiant(const Bomb& b) {
  const int c = (int)(b.elapsed / 300.0 * 255);  // 0 when laid, 254 in the last step
  setDrawBrightness(255, 255 - c, 255 - c);
  // The jitter comes from the presentation's generator: a redraw or a
  // skipped draw must never shift the match's.
  const int spread = (int)(c * 0.025);
  const int gy = showRandom(spread);
  const int gx = showRandom(spread);
  const int half = (int)(c * 0.0125);
  // Phase and sine in single precision: a bob of about 120 steps.
  const float phase = (float)b.elapsed / 60.0f * 3.14f;
  const int bob = (int)(16.0f * std::sin(phase));
  drawRect(b.x + gx - half - 48, b.y + gy - half + bob - 48, 0, 896, 128, 128, images.effectM,
           true);
  setDrawBrightness(255, 255, 255);
}

}  // namespace

void drawBomb(int sheet, const Bomb& b) {
  if (sheet != 0 && b.animFrames != 0) {
    // A bomb whose ticks are not set yet shows its first frame.
    const int frame = b.animTicks > 0 ? b.animCounter / b.animTicks : 0;
    drawRect(b.x - b.width / 2 + 16, b.y - b.height / 2 + 16, b.width * frame,
             b.height * b.animRow, b.width, b.height, sheet, true);
  }
  if (b.kind == Giant) drawGiant(b);
}

void drawBombs() {
  forEachUsed(bombPool.pool, [](int, Bomb& b) { drawBomb(pictures.bombs, b); });
}
