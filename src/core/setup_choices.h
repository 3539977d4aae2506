// The setup menu's choices as the player last left them (rememberedSetup in
// core/match.h). The menu starts from these each time it opens. They hold the menu's defaults until the
// program's start-up reads remembered ones, and change only when a match
// starts while choices are being remembered, so a run without a settings
// file (every test) sees the menu exactly as it always was.
#pragma once

// Which options page the menu shows. Recordings made before the match goal
// existed pressed their way through the page without its goal row and
// strengths; they play with that page, every newer one with today's. Those
// made before MenuOwnBack went back from the options page on the keyboard's
// C and A too (keyboard 2's bomb and left), and play so.
constexpr int MenuBeforeGoal = 0, MenuWithGoal = 1, MenuOwnBack = 2;
// The wins that end a match, as the options page offers them; 0 is endless.
constexpr int GoalEndless = 0;
inline constexpr int goalChoices[] = {3, 5, 10, GoalEndless};
constexpr int GoalChoiceCount = 4;
constexpr bool validGoal(int wins) {
  for (int g : goalChoices) {
    if (g == wins) return true;
  }
  return false;
}

// The round time a mode starts with until the player chooses another for it.
constexpr int defaultLength(int mode) { return mode == 2 ? 120 : 180; }

struct SetupChoices {
  int mode = 1;                    // 0 event, 1 standard, 2 full-power battle
  int controls[4] = {0, 7, 7, 7};  // control source of fighters 1 to 4 (0 to 8)
  int speedLimit = 4;              // 1 to 6
  int fallingBombs = 0;            // 0 falling bombs on, 1 off
  int seconds = 180;               // 90, 120, 150 or 180
  int goal = GoalEndless;          // wins that end the match: 3, 5, 10 or 0 (endless)
  int strength[4] = {0, 0, 0, 0};  // each computer fighter's strength (StrengthNormal...)
  int menuVersion = MenuOwnBack;   // the options page these choices are made on
  // The round time last chosen for each mode; `seconds` is the one of `mode`
  // (lengthOf below reads it so).
  int lengths[3] = {defaultLength(0), defaultLength(1), defaultLength(2)};
};

// The round time remembered for `mode`: `seconds` for the mode the choices
// were made with, the per-mode memory for the others.
constexpr int lengthOf(const SetupChoices& c, int mode) { return mode == c.mode ? c.seconds : c.lengths[mode]; }
// Whether each mode but the chosen one has its own default length, as every
// choice made before the lengths were kept per mode reads.
constexpr bool defaultOtherLengths(const SetupChoices& c) {
  for (int mode = 0; mode < 3; ++mode) {
    if (mode != c.mode && c.lengths[mode] != defaultLength(mode)) return false;
  }
  return true;
}
