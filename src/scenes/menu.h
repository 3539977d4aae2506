// The setup menu's choices. They live for the whole run and are set from the
// remembered setup (the defaults, unless a settings file was read) each time
// the menu is entered.
#pragma once

extern int menuMode;         // 0 event, 1 standard, 2 full-power battle
extern int menuControls[4];  // control source of fighters 1 to 4 (0 to 8)
extern int menuSpeedLimit;   // 1 to 6
extern int menuFallingBombs; // 0 falling bombs on, 1 off
extern int menuSeconds;      // 90, 120, 150 or 180
extern int menuRow;          // highlighted row of the options page, 0 to 7
extern float menuSlide;      // vertical offset of the whole menu picture
extern int menuLastPad;      // pad state of the previous menu frame

// Options-page rows.
constexpr int MenuRowSpeed = 4, MenuRowFallingBombs = 5, MenuRowLength = 6, MenuRowStart = 7;

// The key help under the option rows: one line of the `select` sheet's
// help strips (core/key_help.h) drawn at x = HintX, HintBelowRows pixels
// under the last row: y 400 once the page has settled.
constexpr int HintX = 64, HintBelowRows = 16;
// The help line shown while `row` is highlighted.
int menuHintLine(int row);

void drawSetupMenu(int t);
// Writes the menu's choices into the match settings and starts the chosen battle.
void startChosenMatch();
void startStandardMatch();
void startFullPowerMatch();
void startEventMatch();
