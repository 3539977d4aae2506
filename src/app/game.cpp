#include "app/game.h"
#include "app/settings.h"

#include <cstdio>

#include "panel/side_panel.h"
#include "arena/stage.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "music/music.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "items/items.h"
#include "bombs/bombs.h"
#include "hazards/stage_events.h"

void createSharedObjects() {
  loadImageBank();
  loadSoundBank();
  music = MusicState{};
  for (int& source : playerSetup.source) source = -1;
  itemField.sheet = images.itempanel;
  itemField.glintTimer = 0;
  clearItems();
  bombPool.sheet = images.bomb;
  clearBombs();
  stage = StageGrid{};
  clearEffects();
  const int sheets[6] = {images.bombEff_00, images.READY_GO, images.windraw,
                         images.flame_num,  images.effectM,  images.Star};
  for (int i = 0; i < 6; ++i) effects.sheets[i] = sheets[i];
  hud = Hud{images.flame_main, images.flame_num};
  clearStageEvents();
  deleteAllFighters();
  resetSceneLocals();
}

void runFrame() {
  clearScreen();
  const int sceneBefore = scene;
  switch (scene) {
    case SceneTitle: runTitleScene(); break;
    case SceneMenu: runSetupMenu(); break;
    case SceneStandard: runBattleScene(); break;
    case SceneFullPower: runFullPowerScene(); break;
    case SceneEvent: runEventBattleScene(); break;
    default: break;
  }
  // A battle starts only from the menu; the choices it starts with are kept.
  if (sceneBefore == SceneMenu && scene != SceneMenu) saveSettingsOnMatchStart();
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

int runGame(const GameOptions& options) {
  setWindowed(true);
  setLogFile(false);
  setScreenMode(ScreenWidth, ScreenHeight, 32, 60);
  setWindowCaption("QUENTARISO");
  if (platformInit() == -1) {
    std::fprintf(stderr, "quentariso: cannot start: %s\n", platformError());
    return -1;
  }
  const int clockSeed = clockMs();
  seedMatchRandom(options.seeded ? options.seed : clockSeed);
  seedShowRandom(clockSeed ^ 0x2545F491);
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
