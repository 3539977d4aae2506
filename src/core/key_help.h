// The key help of the options page: lines of words the asset generator
// draws on the `select` sheet, one under the other below its other labels,
// and the menu shows one of under the rows. Both read this table, so the
// picture the game picks always says what the generator was told; a test
// holds the words to the key sets and joypad buttons the fighters are read
// from.
#pragma once

// Lines 0 to 8 explain control sources 0 to 8 (keyboards, joypads, the
// computer, nobody); the next two the rows of the match settings and the
// start row; the last a fighter row that another machine of a networked
// game plays.
constexpr int HelpSettingsLine = 9, HelpStartLine = 10, HelpElsewhereLine = 11, HelpLineCount = 12;

inline constexpr const char* helpLineWords[HelpLineCount] = {
    "KEYBOARD 1: ARROWS MOVE, Z BOMB, X PUNCH",
    "KEYBOARD 2: W A S D MOVE, C BOMB, V PUNCH",
    "KEYBOARD 3: O K L ; MOVE, / BOMB, \\ PUNCH",
    "JOYPAD 1: STICK MOVES, BUTTON 3 BOMB, BUTTON 4 PUNCH",
    "JOYPAD 2: STICK MOVES, BUTTON 3 BOMB, BUTTON 4 PUNCH",
    "JOYPAD 3: STICK MOVES, BUTTON 3 BOMB, BUTTON 4 PUNCH",
    "JOYPAD 4: STICK MOVES, BUTTON 3 BOMB, BUTTON 4 PUNCH",
    "COMPUTER: PLAYS BY ITSELF",
    "NO FIGHTER",
    "LEFT/RIGHT CHANGES, F2 KEYS, BACKSPACE GOES BACK",
    "Z OR ENTER STARTS THE MATCH, BACKSPACE GOES BACK",
    "PLAYED ON ANOTHER MACHINE",
};

// Where line n lies on the sheet: full-width strips from y = 480, under the
// pause words, so they share no pixel with any other label.
constexpr int HelpLineTop = 480, HelpLineW = 448, HelpLineH = 20;
constexpr int helpLineY(int line) { return HelpLineTop + HelpLineH * line; }
