// The setup menu's choices. They live for the whole run and are set from the
// remembered setup (the defaults, unless a settings file was read) each time
// the menu is entered.
#pragma once

#include "core/match.h"
#include "core/setup_choices.h"
#include "platform/platform.h"

inline int& menuMode = match.menu.mode;
inline int (&menuControls)[4] = match.menu.controls;
inline int& menuSpeedLimit = match.menu.speedLimit;
inline int& menuFallingBombs = match.menu.fallingBombs;
inline int& menuSeconds = match.menu.seconds;
inline int& menuRow = match.menu.row;
inline int& menuLastPad = match.menu.lastPad;
inline int& menuGoal = match.menu.goal;
inline int (&menuStrength)[4] = match.menu.strength;
inline float& menuSlide = show.menuSlide;

// Options-page rows. The goal row comes after the start row, where the
// presses of recordings made before it never led.
constexpr int MenuRowSpeed = 4, MenuRowFallingBombs = 5, MenuRowLength = 6, MenuRowStart = 7,
              MenuRowGoal = 8;
// The last row of the options page the menu shows (MenuBeforeGoal or MenuWithGoal).
constexpr int lastMenuRow(int menuVersion) { return menuVersion == MenuBeforeGoal ? MenuRowStart : MenuRowGoal; }

// The key help under the option rows: one line of the `select` sheet's
// help strips (core/key_help.h) drawn at x = HintX, HintBelowRows pixels
// under the last row: y 432 once the page has settled (400 on the page
// without the goal row).
constexpr int HintX = 64, HintBelowRows = 16;
// The mode page's key line, centred under the panels: y 416 once the page
// has settled.
constexpr int ModeKeysX = 176, ModeKeysBelowTop = 288;
// The letters of a fighter's marker without its pointer, as the fighter
// rows show them, this far under the row's top.
// (MarkerLetterH: core/screen_words.h)
constexpr int MarkerLetterDy = 2;
// A computer fighter's strength stands after the word COMPUTER.
constexpr int StrengthX = 624, StrengthW = 160;
// The help line shown while `row` is highlighted.
int menuHintLine(int row);
// What the options row `row` does, in one line of text for the bottom of the
// page: it begins with the row's name ("" for no row).
const char* menuRowWords(int row);
// That line's place: centred, RowWordsPitch pixels a letter, RowWordsBelowRows
// under the last row (y 456 once the page has settled).
constexpr int RowWordsPitch = 10, RowWordsBelowRows = 40;

void drawSetupMenu(int t);
// The options page's warning line, "" when all is well: two fighters given
// the same key set or joypad, or a joypad that is not plugged in.
struct MenuWarning {
  char text[96];
};
MenuWarning optionsWarning();
// Where the warning stands: centred over the page, above the battle's name
// (the foot of the page holds the row's own words).
constexpr int MenuWarningY = 44;
// The menu's choices as they stand.
SetupChoices menuChoices();
// The options page at once, settled, with `choices` and START highlighted:
// a networked game's lobby after its match, ready for the next.
void openOptionsPage(const SetupChoices& choices);
// Writes the menu's choices into the match settings and starts the chosen battle.
void startChosenMatch();
// The same fighters with the same choices again, from the first round's
// countdown: wins and the results' figures start from nothing.
void startRematch();
void startStandardMatch();
void startFullPowerMatch();
void startEventMatch();
