// Scene 0: two logos, a dark pause, the title with its blinking prompt and a
// closing message, then the setup menu.
#include "effects/effects.h"
#include "frame/assets.h"
#include "frame/frame_state.h"
#include "frame/game.h"
#include "platform/platform.h"
#include "scenes/pulse.h"
#include "scenes/scenes.h"

namespace {

constexpr int LogoFadeFrames = 64;
constexpr int LogoHoldUntil = 300;
constexpr int LogoEnd = 364;

// The logos fade in over 64 frames, hold until frame 300 and fade out; a
// press after the fade-in jumps straight to the fade-out.
void runLogo(int t, bool press) {
  drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 256, 160, 32, 32, images.logo, true);
  if (phase == 1) {
    drawRect(240, 160, 0, 0, 320, 160, images.logo, false);
  } else {
    drawRect(272, 192, 0, 160, 256, 96, images.logo, false);
  }
  if (t >= 0) drawFadeVeil(255 - 4 * t);
  if (phase == 1 && t >= LogoHoldUntil) drawFadeVeil(4 * t - 1200);
  if (press && t >= LogoFadeFrames && t <= LogoHoldUntil) {
    phaseTimer = LogoHoldUntil;
    t = LogoHoldUntil;
  }
  if (phase == 2 && t >= LogoHoldUntil) drawFadeVeil(4 * t - 1200);
  if (t >= LogoEnd) {
    phaseTimer = 0;
    if (phase == 2) playSound(sounds.title, PlayLoop);
    phase += 1;
  }
}

void runDarkPause(int t) {
  drawEffects();
  if (t > 120) {
    phaseTimer = 0;
    phase = 4;
  }
}

void drawTitleScreen(int t) {
  drawEffects();
  setBlendMode(BlendAlpha, t);
  drawRect(112, 64, 0, 0, 576, 96, images.Title, true);
  if (t >= 301 && t <= 329) {
    setBlendMode(BlendAdd, halfWave(t - 300, 255));
    drawRect(112, 64, 0, 0, 576, 96, images.Title, true);
  }
  setBlendMode(BlendNone, 0);
  if (t > 300) {
    setBlendMode(BlendAlpha, pulse(0.1f, t, 192));
    drawRect(304, 320, 0, 96, 192, 32, images.Title, true);
    setBlendMode(BlendNone, 0);
  }
}

// timeLeft doubles as the hand-over counter: 0 while waiting, then 2..65.
void runTitle(int t, bool press) {
  drawTitleScreen(t);
  float f = timeLeft;
  if (f >= 1) drawFadeVeil(static_cast<int>(4 * f));
  if (press && f <= 0) {
    timeLeft = 1;
    stopSound(sounds.title);
    playSound(sounds.oklong, PlayBackground);
  }
  if (timeLeft >= 1) {
    timeLeft += 1;
    if (timeLeft > 64) {
      phase = 5;
      timeLeft = 0;
      phaseTimer = 0;
    }
  }
}

void runClosingMessage(int t) {
  setBlendMode(BlendAlpha, pulse(0.05f, t, 255));
  drawRect(288, 224, 192, 96, 224, 32, images.Title, true);
  setBlendMode(BlendNone, 0);
  if (t > 120) {
    clearEffects();
    timeLeft = 0;
    phase = 0;
    matchSeconds = 0;
    phaseTimer = 0;
    scene = 1;
  }
}

}  // namespace

void runTitleScene() {
  // Holding a key counts in every frame: the title does not wait for a new press.
  bool press = padState(PadKeyboardAndPad1) != 0;
  if (randomInt(10) == 0 && phase >= 3) spawnDecorations();
  updateEffects();
  phaseTimer += 1;
  int t = phaseTimer;
  switch (phase) {
    case 0:
      timeLeft = 0;
      roundNumber = 0;
      matchSeconds = 0;
      phaseTimer = 0;
      phase = 1;
      runLogo(0, press);
      break;
    case 1:
    case 2:
      runLogo(t, press);
      break;
    case 3:
      runDarkPause(t);
      break;
    case 4:
      runTitle(t, press);
      break;
    case 5:
      runClosingMessage(t);
      break;
    default:
      break;
  }
}
