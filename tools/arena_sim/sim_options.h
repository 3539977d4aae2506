// The command line of arena_sim.
#pragma once

enum class SimMode { Standard, Full, Event };

struct SimOptions {
  SimMode mode = SimMode::Standard;
  int rounds = 10;
  int seed = 1;
  int fighters = 4;
  bool csv = false;
};

// False after printing a one-line message on stderr.
bool parseSimOptions(int argc, char** argv, SimOptions& o);
