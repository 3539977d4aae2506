// The command line of soak.
#pragma once

#include <vector>

enum class SoakMode { Standard, Full, Event };
enum class SoakInput { Computer, Random };

struct SoakOptions {
  std::vector<SoakMode> modes = {SoakMode::Standard, SoakMode::Full, SoakMode::Event};
  long long steps = 100000;  // update steps per mode
  int seed = 1;
  SoakInput input = SoakInput::Computer;
  // Play the run twice: straight, then saving the match at random frames,
  // playing a few frames with other input, restoring and playing on; every
  // frame must be the straight run's, byte for byte.
  bool rewind = false;
  // Each slot's computer strength (StrengthNormal, StrengthEasy, StrengthHard).
  int strength[4] = {0, 0, 0, 0};
};

const char* modeName(SoakMode mode);
const char* inputName(SoakInput input);
// False after printing a one-line message on stderr.
bool parseSoakOptions(int argc, char** argv, SoakOptions& o);
