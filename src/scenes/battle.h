// What the battle scene's files share: the fast-forward and pause counters
// and the walks over the fighter slots.
#pragma once

struct Player;

// During play: alive human fighters (1 or more), 0 when there are none and
// fast-forward has not been chosen, -1 once Space has chosen it.
extern int skipState;
// Frames shown in the pause menu; drives the blink and the fade-out.
extern int pauseFrames;

// The one text the game draws, shown while a round may be fast-forwarded.
inline constexpr const char* SkipText = " Press \"space\" to skip ";

int aliveFighters();
int aliveHumanFighters();
// The first alive fighter in slot order, or nullptr.
Player* firstAliveFighter();
void updateFighters();
void drawFighters();

void runReadyPhase();
void runPlayPhase();
void runJudgePhase();
void runResultPhase();
void runPauseMenu();
