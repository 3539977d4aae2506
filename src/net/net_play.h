// Networked play from the command line: --host or --join. The host's title
// and setup menu are the lobby; a joined machine waits on its own page until
// the host starts. Each match is played by the rollback session; afterwards
// everyone is back in the lobby.
#pragma once

#include "loop/run_options.h"
#include "net/net_options.h"

// Returns 0 after a normal end, 1 when this machine was refused or lost the
// host before a match, -1 when the platform or the network cannot start.
int runNetGame(const NetOptions& options, const RunOptions& run);
