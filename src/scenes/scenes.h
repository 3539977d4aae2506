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
