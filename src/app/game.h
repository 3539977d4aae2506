// Start-up of the game on this machine alone: the window, the seeds, a
// recording or a replay, the frame loop, shut-down.
#pragma once

#include "app/options.h"

// Start-up, the frame loop until Escape or a closed window, shut-down.
// Returns 0 after a normal end, -1 when the platform cannot start, 2 when
// the recording cannot be written, and after a replay 0 when it ended as
// recorded or the player left it, 1 when it went otherwise.
int runGame(const GameOptions& options = {});
