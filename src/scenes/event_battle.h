// The event battle's own parts: its counters and the choice of the items
// that drop onto the stage.
#pragma once

#include "core/match.h"

// The event battle's fast-forward state and pause-menu frames, kept apart
// from the other battles' pair and with the same meaning.
inline int& eventSkipState = match.counters.eventSkipState;
inline int& eventPauseFrames = match.counters.eventPauseFrames;

// The kind of the item dropped every 120 steps of play.
int chooseDropKind();
void runEventPlayPhase();
