// The command line of file_fuzz.
#pragma once

#include <string>
#include <vector>

struct FuzzOptions {
  std::vector<std::string> targets;  // every target when --target all (the default)
  double seconds = 0;                // per target; 0 with no --runs either means 5
  long long runs = 0;                // per target; 0 is no limit on the count
  int seed = 1;
  std::string corpus;                 // holds one folder per target
  std::string out = "fuzz-failures";  // where a failing input is written
  bool roundTrip = true;              // an accepted replay must write back byte for byte
  std::string check;                  // one file to read once instead of fuzzing
};

// False after printing a one-line message and the usage on stderr.
bool parseFuzzOptions(int argc, char** argv, const std::vector<std::string>& known, FuzzOptions& o);
