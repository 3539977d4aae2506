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
#include "fighters/player.h"
#include "fighter_step/fighter_update.h"
#include "scenes/net_screens.h"
#include "scenes/scenes.h"

namespace {

// The two choices: the chosen one bright with the menu's pointer before it,
// the other dimmer. Nothing blinks, so the chosen one always looks chosen.
constexpr int UnchosenBrightness = 140;

void drawChoice(int state, bool chosen) {
  const int x = state == 1 ? 224 : 176, y = state == 1 ? 224 : 256;
  if (!chosen) setDrawBrightness(UnchosenBrightness, UnchosenBrightness, UnchosenBrightness);
  if (state == 1) drawRect(x, y, 0, 416, 96, 32, images.select, true);
  if (state == 2) drawRect(x, y, 0, 448, 192, 32, images.select, true);
  if (!chosen) setDrawBrightness(255, 255, 255);
  if (chosen) drawRect(x - 36, y, 192, 0, 32, 32, images.select, true);
}

void drawPauseMenu() {
  showBattle(0);
  drawFadeVeil(128);
  drawRect(208, 160, 0, 384, 128, 32, images.select, true);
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
  drawChoice(1, pauseState == 1);
  drawChoice(2, pauseState == 2);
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
