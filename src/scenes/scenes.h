// The scene handlers the frame loop dispatches to, and what the battle
// scenes share with the frame loop.
#pragma once

void runTitleScene();
void runSetupMenu();
void runBattleScene();
void runFullPowerScene();
void runEventBattleScene();

void setupStandardRound();
void setupFullPowerRound();
void setupEventRound();
void endMatch();

// The help page the title opens with H or F1: the keys of the key sets and
// joypads, what the two buttons do and every item with its icon.
void drawHelpPage();
// Where the title puts its prompt, the online entry under it (when a game of
// this machine alone offers it), the pointer before the chosen one, and the
// line naming the help page's keys.
constexpr int TitlePromptY = 320, TitleOnlineX = 176, TitleOnlineY = 354, TitlePointerX = 252;
constexpr int TitleHelpX = 176, TitleHelpY = 392;
// The title a page goes back to (the help page, the online pages) shows its
// prompt at once.
constexpr int TitleAfterPage = 330;
