// Which scene runs, in which phase, for how long: read and written by every
// scene handler. The names are references into the match record.
#pragma once

#include "core/match.h"

inline int& scene = match.round.scene;
inline int& phase = match.round.phase;
inline int& phaseTimer = match.round.phaseTimer;
inline int& roundNumber = match.round.roundNumber;
inline int& pauseState = match.round.pauseState;
inline float& timeLeft = match.round.timeLeft;
inline float& matchSeconds = match.round.matchSeconds;
inline int& fallingBombs = match.round.fallingBombs;
inline int& speedLimit = match.round.speedLimit;

// The scene changes, and the rules the match plays by with it.
inline void enterScene(int id) {
  scene = id;
  match.rules = rulesOfScene(id);
}
