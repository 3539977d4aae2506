// Drawing bombs from the bomb sheet, and the giant bomb as a large sprite
// that bobs, shivers harder and reddens as its fuse runs out.
#include <cmath>

#include "bombs/bombs.h"
#include "core/assets.h"
#include "platform/platform.h"

namespace {

// 0 when laid, 254 in the last step: how red the giant bomb is.
int giantHeat(const Bomb& b) { return (int)(b.elapsed / 300.0 * 255); }

void drawGiant(const Bomb& b, int shiverX, int shiverY) {
  const int c = giantHeat(b);
  setDrawBrightness(255, 255 - c, 255 - c);
  const int half = (int)(c * 0.0125);
  // Phase and sine in single precision: a bob of about 120 steps.
  const float phase = (float)b.elapsed / 60.0f * 3.14f;
  const int bob = (int)(16.0f * std::sin(phase));
  drawRect(b.x + shiverX - half - 48, b.y + shiverY - half + bob - 48, 0, 896, 128, 128,
           images.effectM, true);
  setDrawBrightness(255, 255, 255);
}

}  // namespace

void shiverGiantBombs(const BombPool& bombs, Show& s) {
  forEachUsed(bombs.pool, [&s](int slot, const Bomb& b) {
    if (b.kind != BombKind::Giant) return;
    const int spread = (int)(giantHeat(b) * 0.025);
    s.shiverY[slot] = (uint8_t)showRandom(spread);
    s.shiverX[slot] = (uint8_t)showRandom(spread);
  });
}

void drawBomb(int sheet, const Bomb& b, int shiverX, int shiverY) {
  if (sheet != 0 && b.animFrames != 0) {
    // A bomb whose ticks are not set yet shows its first frame.
    const int frame = b.animTicks > 0 ? b.animCounter / b.animTicks : 0;
    drawRect(b.x - b.width / 2 + 16, b.y - b.height / 2 + 16, b.width * frame,
             b.height * b.animRow, b.width, b.height, sheet, true);
  }
  if (b.kind == BombKind::Giant) drawGiant(b, shiverX, shiverY);
}

void drawBombs(const Match& m, const Show& s) {
  forEachUsed(m.bombs.pool, [&s](int slot, const Bomb& b) {
    if (b.motion != BombMotion::Held) drawBomb(pictures.bombs, b, s.shiverX[slot], s.shiverY[slot]);
  });
}

void drawHeldBombs(const Match& m, const Show& s) {
  forEachUsed(m.bombs.pool, [&s](int slot, const Bomb& b) {
    if (b.motion == BombMotion::Held) drawBomb(pictures.bombs, b, s.shiverX[slot], s.shiverY[slot]);
  });
}
