// The command line of arena_sim.
#pragma once

enum class SimMode { Standard, Full, Event };

struct SimOptions {
  SimMode mode = SimMode::Standard;
  int rounds = 10;
  int seed = 1;
  int fighters = 4;
  bool csv = false;
  // Each slot's computer strength (StrengthNormal, StrengthEasy, StrengthHard).
  int strength[4] = {0, 0, 0, 0};
  // With firstTo above 0, whole matches are played instead of --rounds: a
  // match ends when a fighter has won firstTo of its rounds.
  int firstTo = 0;
  int matches = 1;
};

// False after printing a one-line message on stderr.
bool parseSimOptions(int argc, char** argv, SimOptions& o);
