// Which scene runs, in which phase, for how long: read and written by every
// scene handler.
#pragma once

extern int scene;
extern int phase;
extern int phaseTimer;
extern int roundNumber;
extern int pauseState;
extern float timeLeft;
extern float matchSeconds;
extern int fallingBombs;
extern int speedLimit;

// Back to the values the program starts with.
void resetFrameState();
