// The setup menu's choices as the player last left them (rememberedSetup in
// core/match.h). The menu starts from these each time it opens. They hold the menu's defaults until the
// program's start-up reads remembered ones, and change only when a match
// starts while choices are being remembered, so a run without a settings
// file (every test) sees the menu exactly as it always was.
#pragma once

struct SetupChoices {
  int mode = 1;                    // 0 event, 1 standard, 2 full-power battle
  int controls[4] = {0, 7, 7, 7};  // control source of fighters 1 to 4 (0 to 8)
  int speedLimit = 4;              // 1 to 6
  int fallingBombs = 0;            // 0 falling bombs on, 1 off
  int seconds = 180;               // 90, 120, 150 or 180
};
