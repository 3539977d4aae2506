// Scene 1: the mode page, the options page that slides in from above, and
// the fade-out into the chosen battle.
#include "scenes/menu.h"

#include "effects/effects.h"
#include "fighters/controls.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "core/net_view.h"
#include "core/setup_choices.h"
#include "platform/platform.h"
#include "scenes/keys_page.h"
#include "scenes/scenes.h"

namespace {

// Enter confirms as Z does; the pause bit is Enter's.
constexpr int Confirm = PadButton1 | PadButton2 | PadPause;
constexpr int Cancel = PadButton3 | PadButton4;

// What the menu reads: the keyboard with joypad 1, but back only from the
// joypad's buttons 3 and 4 and from Backspace, which is no fighter's key
// (the keyboard's C and A, which also set those bits, are keyboard 2's bomb
// and left). A recording made before plays with the back it was made with.
int menuPad() {
  if (rememberedSetup.menuVersion < MenuOwnBack) return padState(PadKeyboardAndPad1);
  const int pad = padState(PadKeyboardAndPad1) & ~Cancel;
  return pad | (padState(1) & Cancel) | (keyHeld(Key::Backspace) ? PadButton3 : 0);
}

int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void glide(float step) { menuSlide = 0.9f * menuSlide + step; }

void playOk() { playSound(sounds.ok, PlayBackground); }

// Left and right step a value by `step`; every press is heard, even when
// the value is already at its limit.
int stepByPress(int value, int pressed, int step) {
  if (pressed & PadLeft) {
    value -= step;
    playOk();
  }
  if (pressed & PadRight) {
    value += step;
    playOk();
  }
  return value;
}

void flipFallingBombs() {
  menuFallingBombs += 1;
  if (menuFallingBombs > 1) menuFallingBombs = 0;
  playOk();
}

// The choices start as the player last left them: the defaults unless a
// remembered setup was read at start-up.
void setChoices(const SetupChoices& c) {
  timeLeft = 0;
  matchSeconds = 0;
  for (int i = 0; i < 4; ++i) menuControls[i] = c.controls[i];
  roundNumber = 0;
  phaseTimer = 0;
  menuSpeedLimit = c.speedLimit;
  menuFallingBombs = c.fallingBombs;
  menuSeconds = c.seconds;
  menuMode = c.mode;
  menuGoal = c.goal;
  for (int i = 0; i < 4; ++i) menuStrength[i] = c.strength[i];
}

void enterMenu() {
  takePadWordsAsSent(false);
  setChoices(rememberedSetup);
  menuSlide = 0;
  menuRow = 0;
  playSound(sounds.title, PlayTune);
  phase = MenuFadeIn;
}

void runFadeIn(int t) {
  glide(12.8f);
  if (t > 64) {
    phase = MenuModePage;
    phaseTimer = 0;
  }
}

// The length a mode starts with: the one last chosen for it, else the mode's own.
int lengthFor(int mode) { return lengthOf(rememberedSetup, mode); }

void runModePage(int pressed) {
  glide(12.8f);
  const int before = menuMode;
  menuMode = clampTo(stepByPress(menuMode, pressed, 1), 0, 2);
  // Another mode brings its own length; coming back to the same mode from
  // the options page keeps the length chosen there.
  if (menuMode != before) menuSeconds = lengthFor(menuMode);
  if (pressed & Confirm) {
    playOk();
    phase = MenuOptionsPage;
    phaseTimer = 0;
  }
}

// Easy, normal, hard and round again.
int harder(int strength) {
  if (strength == StrengthEasy) return StrengthNormal;
  return strength == StrengthNormal ? StrengthHard : StrengthEasy;
}

// Left and right choose who plays the fighter; on today's page, Z or Enter
// on a computer fighter's row changes its strength.
void applyFighterRow(int pressed) {
  int& source = menuControls[menuRow];
  source = stepByPress(source, pressed, 1);
  if (source > 8) source = 0;
  if (source < 0) source = 8;
  if (rememberedSetup.menuVersion == MenuBeforeGoal || source != SourceComputer) return;
  if (pressed & Confirm) {
    menuStrength[menuRow] = harder(menuStrength[menuRow]);
    playOk();
  }
}

int goalIndex(int goal) {
  for (int i = 0; i < GoalChoiceCount; ++i) {
    if (goalChoices[i] == goal) return i;
  }
  return GoalChoiceCount - 1;
}

void applyRow(int pressed) {
  // Only the machine that plays a fighter chooses how it is played.
  if (slotPlayedElsewhere(netView, menuRow)) return;
  if (menuRow <= 3) {
    applyFighterRow(pressed);
  } else if (menuRow == MenuRowGoal) {
    menuGoal = goalChoices[clampTo(stepByPress(goalIndex(menuGoal), pressed, 1), 0, GoalChoiceCount - 1)];
  } else if (menuRow == MenuRowSpeed) {
    menuSpeedLimit = clampTo(stepByPress(menuSpeedLimit, pressed, 1), 1, 6);
  } else if (menuRow == MenuRowFallingBombs) {
    // Both directions flip the choice; both in one frame flip it twice.
    if (pressed & PadLeft) flipFallingBombs();
    if (pressed & PadRight) flipFallingBombs();
  } else if (menuRow == MenuRowLength) {
    menuSeconds = clampTo(stepByPress(menuSeconds, pressed, 30), 90, 180);
  } else if (menuRow == MenuRowStart && (pressed & Confirm)) {
    stopSound(sounds.title);
    playOk();
    phase = MenuFadeOut;
    phaseTimer = 0;
  }
}

void runOptionsPage(int pressed) {
  glide(51.2f);
  // Going back still lets this frame's other presses act, on row 0.
  if (pressed & Cancel) {
    playSound(sounds.bombset, PlayBackground);
    phase = MenuModePage;
    menuRow = 0;
    phaseTimer = 0;
  }
  if (pressed & PadUp) {
    menuRow -= 1;
    playOk();
  }
  if (pressed & PadDown) {
    menuRow += 1;
    playOk();
  }
  menuRow = clampTo(menuRow, 0, lastMenuRow(rememberedSetup.menuVersion));
  applyRow(pressed);
}

}  // namespace

SetupChoices menuChoices() {
  // What the menu does not show (the page's version, the other modes'
  // lengths) stays as remembered.
  SetupChoices c = rememberedSetup;
  c.mode = menuMode;
  for (int i = 0; i < 4; ++i) c.controls[i] = menuControls[i];
  c.speedLimit = menuSpeedLimit;
  c.fallingBombs = menuFallingBombs;
  c.seconds = menuSeconds;
  c.lengths[menuMode] = menuSeconds;
  c.goal = menuGoal;
  for (int i = 0; i < 4; ++i) c.strength[i] = menuStrength[i];
  return c;
}

void openOptionsPage(const SetupChoices& choices) {
  enterScene(SceneMenu);
  setChoices(choices);
  clearEffects();
  // Where the page settles as it slides in.
  menuSlide = 512;
  menuRow = MenuRowStart;
  // A key still down from the match does not act on the page.
  menuLastPad = padState(PadKeyboardAndPad1);
  playSound(sounds.title, PlayTune);
  phase = MenuOptionsPage;
}

void runSetupMenu() {
  // The keys page stands in front of the options page while it is open.
  if (runKeysPage(phase == MenuOptionsPage)) {
    menuLastPad = menuPad();
    return;
  }
  if (showRandom(10) == 0) spawnDecorations();
  phaseTimer += 1;
  int t = phaseTimer;
  int pad = menuPad();
  int pressed = pad & ~menuLastPad;
  switch (phase) {
    case MenuEntry:
      enterMenu();
      runFadeIn(phaseTimer);
      break;
    case MenuFadeIn:
      runFadeIn(t);
      break;
    case MenuModePage:
      runModePage(pressed);
      break;
    case MenuOptionsPage:
      runOptionsPage(pressed);
      break;
    case MenuFadeOut:
      // The frame that starts the match draws nothing.
      if (t > 64) {
        startChosenMatch();
        return;
      }
      break;
    default:
      break;
  }
  // A page that has just begun is drawn with its fresh timer: the fade-out
  // starts clear instead of flashing black for one frame, and the blink
  // restarts with the page.
  drawSetupMenu(phaseTimer);
  menuLastPad = pad;
}
