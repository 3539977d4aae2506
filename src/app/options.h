// The command line: the run's seed, window and recording, a replay to play,
// and networked play's choices, each in a record of its own.
#pragma once

#include "loop/run_options.h"
#include "net/net_options.h"
#include "settings/settings.h"

struct ReplayTape;

struct GameOptions {
  RunOptions run;
  int window = WindowAsLeft;  // --fullscreen or --windowed (WindowRequest)
  bool answered = false;      // --help or --version was answered: nothing to run
  const char* replayPath = nullptr;  // --replay FILE (main reads it into `replay`)
  const ReplayTape* replay = nullptr;
  NetOptions net;
};

// Reads the command line into `options`. Returns 0, or 2 after printing a
// one-line message on stderr for an option it does not know or a bad value.
// --help and --version print their answer on stdout and set `answered`.
int parseOptions(int argc, char** argv, GameOptions& options);
