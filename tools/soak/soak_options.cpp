/*
 * Turns the soak's command line into a SoakOptions and gives modes and inputs the names that
 * reports print. Arguments are read left to right, each value going through a reader that returns
 * false for a word it doesn't know. The first bad argument ends the parse with a message and the
 * usage on stderr, and main then exits with code 2.
 */
#include "soak_options.h"

#include <cstdio>
#include <cstring>

#include "strength_list.h"
#include "whole_number.h"

namespace {

constexpr const char* Usage =
    "usage: soak [--steps N] [--mode standard|full|event|all] [--seed S] "
    "[--input computer|random] [--strength easy|normal|hard,...] [--rewind]";

// Returns false every time, so a caller can report and give up in one statement; a null value
// leaves out the colon and the value.
bool fail(const char* what, const char* value) {
  std::fprintf(stderr, "soak: %s%s%s\n%s\n", what, value ? ": " : "", value ? value : "", Usage);
  return false;
}

// Replaces the list rather than adding to it, so the last --mode wins. The list's order is the
// order of play, and success leaves at least one mode, which playRun needs for modes[0].
bool readModes(const char* value, std::vector<SoakMode>& modes) {
  if (value == nullptr) return false;
  if (std::strcmp(value, "all") == 0) {
    modes = {SoakMode::Standard, SoakMode::Full, SoakMode::Event};
  } else if (std::strcmp(value, "standard") == 0) {
    modes = {SoakMode::Standard};
  } else if (std::strcmp(value, "full") == 0) {
    modes = {SoakMode::Full};
  } else if (std::strcmp(value, "event") == 0) {
    modes = {SoakMode::Event};
  } else {
    return false;
  }
  return true;
}

bool readInput(const char* value, SoakInput& input) {
  if (value == nullptr) return false;
  if (std::strcmp(value, "computer") == 0) {
    input = SoakInput::Computer;
  } else if (std::strcmp(value, "random") == 0) {
    input = SoakInput::Random;
  } else {
    return false;
  }
  return true;
}

}  // namespace

const char* modeName(SoakMode mode) {
  switch (mode) {
    case SoakMode::Standard: return "standard";
    case SoakMode::Full: return "full";
    case SoakMode::Event: return "event";
  }
  return "?";
}

const char* inputName(SoakInput input) {
  return input == SoakInput::Random ? "random" : "computer";
}

bool parseSoakOptions(int argc, char** argv, SoakOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--rewind") == 0) {
      o.rewind = true;
      continue;
    }
    // Steps onto the option's value, so in "--steps 500 --rewind" the loop goes on at --rewind;
    // null when the line ends here.
    const char* value = ++i < argc ? argv[i] : nullptr;
    long long n = 0;
    if (std::strcmp(arg, "--steps") == 0) {
      if (!readWholeNumber(value, 1, 1000000000000LL, o.steps)) {
        return fail("--steps takes 1 or more", value);
      }
    } else if (std::strcmp(arg, "--mode") == 0) {
      if (!readModes(value, o.modes)) {
        return fail("--mode takes standard, full, event or all", value);
      }
    } else if (std::strcmp(arg, "--seed") == 0) {
      // The bounds are those of a 32-bit int, so the cast below loses nothing.
      if (!readWholeNumber(value, -2147483647LL - 1, 2147483647LL, n)) {
        return fail("--seed takes a whole number", value);
      }
      o.seed = (int)n;
    } else if (std::strcmp(arg, "--input") == 0) {
      if (!readInput(value, o.input)) return fail("--input takes computer or random", value);
    } else if (std::strcmp(arg, "--strength") == 0) {
      if (!readStrengths(value, o.strength)) {
        return fail("--strength takes up to four of easy, normal, hard, with commas", value);
      }
    } else {
      return fail("unknown option", arg);
    }
  }
  return true;
}
