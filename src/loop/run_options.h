// What the command line tells a run of the game, whether it plays on this
// machine alone or over the network: its seed, no window, a recording.
#pragma once

struct RunOptions {
  bool seeded = false;  // --seed N: the match generator starts from N
  int seed = 0;
  bool unseen = false;  // --headless: no window, no sound, no waiting
  const char* recordPath = nullptr;  // --record FILE
};
