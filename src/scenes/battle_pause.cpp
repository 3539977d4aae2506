// The pause menu of the battle scenes: continue or return to the title.
// The match stands still behind a half-dark veil while it is open.
#include "side_panel/side_panel.h"
#include "arena/stage.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "core/screen_words.h"
#include "core/draw.h"
#include "platform/platform.h"
#include "scenes/battle.h"
#include "core/pulse.h"
#include "fighters/player.h"
#include "fighter_step/fighter_update.h"
#include "scenes/net_screens.h"
#include "scenes/scenes.h"

namespace {

void drawChoice(int state) {
  if (state == 1) drawRect(224, 224, 0, 416, 96, 32, images.select, true);
  if (state == 2) drawRect(176, 256, 0, 448, 192, 32, images.select, true);
}

void drawPauseMenu() {
  showBattle(0);
  drawFadeVeil(128);
  drawRect(208, 160, 0, 384, 128, 32, images.select, true);
  drawChoice(1);
  drawChoice(2);
  drawRect(PauseKeysX, PauseKeysY, 0, screenLineY(LinePauseKeys), ScreenLineW, ScreenLineH, images.select, true);
  drawPausedBy();  // in networked play: whose pause it is
}

// Z or X held confirms, as ever. Enter confirms when it is let go after a
// press made in the menu: the press that opened the menu does not count,
// and a confirmed "resume" leaves no Enter down to pause the battle again.
constexpr int EnterArmed = 0x10000;

bool confirmPressed() {
  const int pad = padState(PadKeyboardAndPad1);
  const bool down = (pad & PadPause) != 0;
  bool armed = (pauseHeld & EnterArmed) != 0 || (down && (pauseHeld & PadPause) == 0);
  const bool enter = armed && !down;
  if (enter) armed = false;
  pauseHeld = pad | (armed ? EnterArmed : 0);
  return (pad & (PadButton1 | PadButton2)) != 0 || enter;
}

// Up and down act while held; only a change of choice is heard.
void moveChoice() {
  if ((padState(PadKeyboardAndPad1) & PadUp) && pauseState == 2) {
    pauseState = 1;
    playEffect(sounds.ok);
  }
  if ((padState(PadKeyboardAndPad1) & PadDown) && pauseState == 1) {
    pauseState = 2;
    playEffect(sounds.ok);
  }
}

void resumePlay() {
  for (int slot = 0; slot < 4; ++slot) {
    if (Player* p = playerAt(slot)) treatHeldButtonsAsHeld(*p);
  }
}

void leaveMatch() {
  endMatch();
  timeLeft = 0;
  enterScene(SceneTitle);
  matchSeconds = 0;
  roundNumber = 0;
  pauseState = 0;
  phase = PhaseRoundSetup;
  phaseTimer = 0;
}

}  // namespace

// `frames` is the calling battle's own count of pause-menu frames.
void runPauseMenu(int& frames) {
  frames += 1;
  drawPauseMenu();
  moveChoice();
  if (pauseState == 1 || pauseState == 2) {
    setBlendMode(BlendSub, pulse(0.2f, frames, 192));
    drawChoice(pauseState);
    setBlendMode(BlendNone, 0);
  }
  if (pauseState == 3) drawFadeVeil(4 * frames);
  if (confirmPressed()) {
    if (pauseState == 1) {
      pauseState = 0;
      resumePlay();
      return;
    }
    if (pauseState == 2) {
      frames = 0;
      pauseState = 3;
      playEffect(sounds.ok);
    }
  }
  if (pauseState == 3 && frames > 64) pauseState = 4;
  if (pauseState == 4) leaveMatch();
}
