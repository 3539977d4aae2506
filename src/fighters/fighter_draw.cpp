// A fighter on screen: walking animation, hurt blink, invincible flash and
// the weapon it carries.
#include "fighters/fighter_draw.h"

#include "fighters/player.h"
#include "core/assets.h"
#include "platform/platform.h"

namespace {

int sheetOf(const Player& p) { return p.slot >= 0 && p.slot < 4 ? pictures.fighters[p.slot] : 0; }

void drawBody(const Player& p) {
  const int w = p.cellWidth;
  const int h = p.cellHeight;
  const int frame = p.animTicks > 0 ? p.animCounter / p.animTicks : 0;
  drawRect(p.x - (int)(w * 0.5) + 16, p.y - (int)(h * 0.5) + 16, w * frame, h * p.facing, w, h,
           sheetOf(p), true);
}

// Two frames on, two frames off.
bool blinkPhase(int timer) { return timer > 0 && timer % 4 >= 2; }

void drawHurtBlink(const Player& p) {
  if (!blinkPhase(p.hurtTimer)) return;
  setBlendMode(BlendSub, 200);
  drawBody(p);
  setBlendMode(BlendNone, 0);
}

void drawInvincibleFlash(const Player& p) {
  if (!blinkPhase(p.invincibleTimer)) return;
  setBlendMode(BlendAlpha, 200);
  setDrawBrightness(255, 0, 0);
  drawBody(p);
  setDrawBrightness(255, 255, 255);
  setBlendMode(BlendNone, 0);
}

// The bomb sheet keeps the bazooka in row 2 and the flame spray in row 7,
// one cell per facing and two spray frames per facing; the rifle is drawn
// from 64-pixel cells and held off the body differently for each facing.
void drawWeapon(const Player& p) {
  if (p.rockets > 0) drawRect(p.x, p.y, 32 * p.facing, 64, 32, 32, images.bomb, true);
  if (p.sprayFuel > 0) {
    const int sx = 64 * p.facing + (p.animCounter % 4 < 2 ? 32 : 0);
    drawRect(p.x, p.y - 16, sx, 224, 32, 32, images.bomb, true);
  }
  if (p.sniperShots > 0) {
    static const int offsetX[4] = {0, -32, -24, -8};
    static const int offsetY[4] = {-16, -16, 0, -32};
    drawRect(p.x + offsetX[p.facing], p.y + offsetY[p.facing], 64 * p.facing, 0, 64, 64,
             images.WeaponM, true);
  }
}

}  // namespace

// The walk cycle runs once a picture, moving or not, dead or alive.
void stepWalkCycle(Player& p) {
  ++p.animCounter;
  if (p.animCounter >= p.animTicks * p.animFrames) p.animCounter = 0;
}

void drawFighter(const Player& p) {
  if (sheetOf(p) == 0 || p.dead == 1) return;
  drawBody(p);
  drawHurtBlink(p);
  drawInvincibleFlash(p);
  drawWeapon(p);
}
