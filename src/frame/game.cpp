#include "frame/game.h"

#include <cstdio>

#include "arena/side_panel.h"
#include "arena/stage.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "frame/assets.h"
#include "frame/frame_state.h"
#include "frame/music.h"
#include "platform/platform.h"
#include "scenes/scenes.h"

void createSharedObjects() {
  loadImageBank();
  loadSoundBank();
  music = MusicState{};
  for (int& source : playerSetup.source) source = -1;
  // item field and bomb pool are created here
  stage = StageGrid{};
  clearEffects();
  const int sheets[6] = {images.bombEff_00, images.READY_GO, images.windraw,
                         images.flame_num,  images.effectM,  images.Star};
  for (int i = 0; i < 6; ++i) effects.sheets[i] = sheets[i];
  hud = Hud{images.flame_main, images.flame_num};
  // event board is created here
  deleteAllFighters();
}

void drawFadeVeil(int alpha) {
  setBlendMode(BlendAlpha, alpha);
  drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 576, 0, 32, 32, images.Title, true);
  setBlendMode(BlendNone, 0);
}

namespace {

// The full-power battle builds its round in the frame loop and hands over
// to the battle handler from the next frame on.
void runFullPowerScene() {
  if (phase == 0) {
    setupFullPowerRound();
    drawStage();
    drawSidePanel();
    timeLeft = matchSeconds;
    phase = 1;
  } else if (phase >= 1 && phase <= 5) {
    runBattleScene();
  }
}

}  // namespace

void runFrame() {
  clearScreen();
  switch (scene) {
    case 0: runTitleScene(); break;
    case 1: runSetupMenu(); break;
    case 2: runBattleScene(); break;
    case 3: runFullPowerScene(); break;
    default: break;  // the event battle joins here
  }
  presentScreen();
}

void paceFrame(int frameStartMs) {
  constexpr double FrameMs = 16.666666;
  for (;;) {
    const double elapsed = (double)((clockMs() - frameStartMs) & 0x7fffffff);
    if (elapsed >= FrameMs) return;
    const double remaining = FrameMs - elapsed;
    // Sleep through most of the frame instead of spinning a core; the last
    // two milliseconds are waited out in short naps so the frame ends on time.
    if (remaining > 2.0) {
      sleepMicroseconds((int)((remaining - 1.5) * 1000.0));
    } else {
      sleepMicroseconds(200);
    }
  }
}

int runGame() {
  setWindowed(true);
  setLogFile(false);
  setScreenMode(ScreenWidth, ScreenHeight, 32, 60);
  setWindowCaption("QUENTARISO");
  if (platformInit() == -1) {
    std::fprintf(stderr, "quentariso: cannot start: %s\n", platformError());
    return -1;
  }
  seedRandom(clockMs());
  setDrawTargetBack();
  setRunWhileInactive(true);
  createSharedObjects();
  // Enter becomes the pause key; Escape stays reserved for quitting.
  bindPadKeys(1, PadPause, Key::Enter, -1, -1, -1);
  for (;;) {
    if (processMessages() != 0) break;
    if (keyHeld(Key::Escape)) break;
    const int start = clockMs();
    runFrame();
    paceFrame(start);
  }
  platformShutdown();
  return 0;
}
