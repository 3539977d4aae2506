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
// Where the title names the help page's keys, under its prompt.
constexpr int TitleHelpX = 176, TitleHelpY = 364;
