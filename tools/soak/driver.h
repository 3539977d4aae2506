// What the soak presses each frame: its way through the title and the setup
// menu into a match, the pause menu, and in battle the fuzzed hands of the
// human fighters. Escape is never pressed: it ends the program.
#pragma once

#include <cstddef>
#include <vector>

#include "fuzz_random.h"
#include "soak_options.h"

// The presses that take the setup menu from its mode page into a match,
// one frame held and one released each, so every one is a new press.
struct MenuPlan {
  std::vector<int> keys;
  std::size_t next = 0;
  int frame = 0;
  bool built = false;
};

// One hand on one key set or joypad: a pattern held for a while.
struct FuzzHand {
  int pattern = 0;
  int word = 0;
  int framesLeft = 0;
  int age = 0;
};

struct Driver {
  SoakInput input = SoakInput::Computer;
  FuzzRandom random{1};
  SoakMode mode = SoakMode::Standard;  // the battle the next match is chosen in
  bool leaving = false;                // leave this match through the pause menu
  int roundsWanted = 0;                // rounds of this match before leaving it
  MenuPlan plan;
  FuzzHand hands[7];  // key sets 1 to 3, joypads 1 to 4
  FuzzHand space;     // the fast-forward key
  int pauseKeyFrames = 0;
  bool pauseSeen = false;
  int pauseWait = 0;
};

Driver makeDriver(SoakInput input, SoakMode firstMode, int seed);
// Sets headless.keys and headless.pads for the frame about to run.
void driveFrame(Driver& d);
// The mode of the battle running now; only meaningful inside a battle.
SoakMode battleMode();
