// The words of the match goal: the options page's goal row and computer
// strengths, and the results screen's choices. The asset generator draws
// them as strips at the foot of the `select` sheet, under the online pages'
// cells; both read this table, so a strip always holds the words it means.
// The results' figures are plain text.
#pragma once

#include "core/online_words.h"

enum GoalWord {
  GoalWordMatchGoal,  // the goal row's label
  GoalWordFirstTo3,   // its values, in the order of goalChoices (core/setup_choices.h)
  GoalWordFirstTo5,
  GoalWordFirstTo10,
  GoalWordEndless,
  GoalWordNormal,     // a computer fighter's strength, by its number (StrengthNormal...)
  GoalWordEasy,
  GoalWordHard,
  GoalWordRematch,    // the results screen's two choices
  GoalWordBackToMenu,
  GoalWordWinsTheMatch,  // under the winner's picture
  GoalWordCount
};

struct GoalWordLine {
  const char* words;
  bool centred;  // centred in the strip; otherwise from its left edge, as the option rows' words
};

inline constexpr GoalWordLine goalWordLines[GoalWordCount] = {
    {"MATCH GOAL", false}, {"FIRST TO 3", false}, {"FIRST TO 5", false},   {"FIRST TO 10", false},
    {"ENDLESS", false},    {"NORMAL", false},     {"EASY", false},         {"HARD", false},
    {"REMATCH", true},     {"BACK TO MENU", true}, {"WINS THE MATCH!", true},
};

// The key help of a computer fighter's row, in the key help's lettering.
inline constexpr const char* computerHelpWords = "COMPUTER: PLAYS BY ITSELF; Z OR ENTER CHANGES ITS STRENGTH";

// The strips: a menu row high and the sheet's width, then the help line.
constexpr int GoalWordTop = OnlineWordEnd, GoalWordW = 448, GoalWordH = 32;
constexpr int goalWordY(int word) { return GoalWordTop + GoalWordH * word; }
constexpr int ComputerHelpY = goalWordY(GoalWordCount);
constexpr int SelectSheetH = ComputerHelpY + HelpLineH;

constexpr int goalChoiceWord(int choiceIndex) { return GoalWordFirstTo3 + choiceIndex; }
