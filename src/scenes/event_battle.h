// The event battle's own parts: its counters, the shown power and the
// choice of the items that drop onto the stage.
#pragma once

#include "core/match.h"

struct Player;

// The event battle's fast-forward state and pause-menu frames, kept apart
// from the other battles' pair and with the same meaning.
inline int& eventSkipState = match.counters.eventSkipState;
inline int& eventPauseFrames = match.counters.eventPauseFrames;

// Moves the shown power toward the power by at most 2 per call, so the
// side panel counts up to a new power instead of jumping.
void easeShownPower(Player& p);
// The kind of the item dropped every 120 steps of play.
int chooseDropKind();
void runEventPlayPhase();
