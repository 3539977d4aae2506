/*
 * Gives the frame state its starting values and restores them: zero, except fallingBombs at 1 and
 * speedLimit at 4.
 */
#include "core/match_state.h"

int scene = 0;
int phase = 0;
int phaseTimer = 0;
int roundNumber = 0;
int pauseState = 0;
float timeLeft = 0.0f;
float matchSeconds = 0.0f;
int fallingBombs = 1;
int speedLimit = 4;

void resetFrameState() {
  scene = phase = phaseTimer = roundNumber = pauseState = 0;
  timeLeft = matchSeconds = 0.0f;
  fallingBombs = 1;
  speedLimit = 4;
}
