#include "replay/match_start.h"

#include "core/match.h"
#include "core/names.h"
#include "fighters/controls.h"
#include "platform/platform.h"
#include "scenes/menu.h"

void startNetMatch(int matchSeed, int showSeed, const SetupChoices& setup) {
  resetMatch();
  resetShow();
  seedMatchRandom(matchSeed);
  seedShowRandom(showSeed);
  menuMode = setup.mode;
  for (int slot = 0; slot < 4; ++slot) menuControls[slot] = setup.controls[slot];
  menuSpeedLimit = setup.speedLimit;
  menuFallingBombs = setup.fallingBombs;
  menuSeconds = setup.seconds;
  menuGoal = setup.goal;
  for (int slot = 0; slot < 4; ++slot) menuStrength[slot] = setup.strength[slot];
  // Every machine remembers the match's own choices while it runs, so that
  // no machine's settings file makes its match differ.
  rememberedSetup = setup;
  startChosenMatch();
  // Each machine read its own joypad's buttons before sending the word.
  takePadWordsAsSent(true);
}

void takeOverSlots(uint8_t slots) {
  for (int slot = 0; slot < 4; ++slot) {
    const int source = playerSetup.source[slot];
    if ((slots & (1 << slot)) && source != SourceComputer && source != SourceAbsent) {
      playerSetup.source[slot] = SourceComputer;
    }
  }
}

void handOverSlots(uint8_t changed) {
  for (int slot = 0; slot < 4; ++slot) {
    const int began = menuControls[slot];
    const int now = playerSetup.source[slot];
    const bool beganJoypad = began >= SourcePad1 && began < SourceComputer;
    if (now == SourceAbsent || (!beganJoypad && began != SourceComputer)) continue;
    const bool joypad = beganJoypad != ((changed & (1 << slot)) != 0);
    playerSetup.source[slot] = !joypad ? SourceComputer : beganJoypad ? began : SourcePad1 + slot;
  }
}
