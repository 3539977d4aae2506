// The frame loop's schedule: step n is due at start + n x 16.67 ms. A late
// step shortens the waits after it; a loop that has fallen more than a few
// steps behind runs the missed steps unshown before the one it shows; after
// a long stall (a suspended machine, a debugger) it starts a new schedule
// instead of racing through everything it missed.
#pragma once

#include <cstdint>

constexpr double FrameMs = 1000.0 / 60.0;
// Up to this many steps behind, the loop only stops waiting.
constexpr int LateStepsTolerated = 2;
// The most unshown steps run before one shown frame.
constexpr int MaxUnshownSteps = 4;
// Further behind than this, the schedule starts again from now.
constexpr int StallSteps = 30;

struct FramePacer {
  int64_t startMs = 0;  // clockMs() when the schedule began
  int64_t done = 0;  // steps run on this schedule
};

void startPacing(FramePacer& pacer, int64_t nowMs);
// The steps to run before the next wait, at least 1: the last one is shown,
// the ones before it are not. It may start a new schedule.
int stepsDue(FramePacer& pacer, int64_t nowMs);
// Waits until the step after the last one run is due (at once when late).
void waitForNextStep(const FramePacer& pacer);
