/*
 * Turns the command line into SimOptions: parseSimOptions walks the arguments in order, passes
 * numbers through readInt with their allowed range, and stops at the first one that does not fit,
 * where fail prints the reason and the usage.
 */
#include "sim_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "strength_list.h"

namespace {

constexpr const char* Usage =
    "usage: arena_sim --mode standard|full|event --rounds N --seed S [--fighters 2-4] [--csv]\n"
    "                 [--strength easy|normal|hard,...] [--first-to N [--matches M]]";

// Accepts only a whole text that is one number in range: "12x" stops at the x and an overflow sets
// errno, which is why it is cleared first. On failure out keeps its old value.
bool readInt(const char* text, long lo, long hi, int& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = (int)v;
  return true;
}

// Returns false so that callers can report and give up in one statement.
bool fail(const char* what, const char* value) {
  std::fprintf(stderr, "arena_sim: %s%s%s\n%s\n", what, value ? ": " : "", value ? value : "",
               Usage);
  return false;
}

}  // namespace

bool parseSimOptions(int argc, char** argv, SimOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Null after the last argument; readInt and the mode tests treat that as a bad value.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(arg, "--csv") == 0) {
      o.csv = true;
      continue;
    }
    if (std::strcmp(arg, "--mode") == 0) {
      if (value && std::strcmp(value, "standard") == 0) {
        o.mode = SimMode::Standard;
      } else if (value && std::strcmp(value, "full") == 0) {
        o.mode = SimMode::Full;
      } else if (value && std::strcmp(value, "event") == 0) {
        o.mode = SimMode::Event;
      } else {
        return fail("--mode takes standard, full or event", value);
      }
    } else if (std::strcmp(arg, "--rounds") == 0) {
      if (!readInt(value, 1, 1000000, o.rounds)) return fail("--rounds takes 1 to 1000000", value);
    } else if (std::strcmp(arg, "--seed") == 0) {
      // The lower limit is written as a subtraction because 2147483648 does not fit a 32-bit long.
      if (!readInt(value, -2147483647L - 1, 2147483647L, o.seed)) {
        return fail("--seed takes a whole number", value);
      }
    } else if (std::strcmp(arg, "--strength") == 0) {
      if (!readStrengths(value, o.strength)) {
        return fail("--strength takes up to four of easy, normal, hard, with commas", value);
      }
    } else if (std::strcmp(arg, "--first-to") == 0) {
      if (!readInt(value, 1, 1000, o.firstTo)) return fail("--first-to takes 1 to 1000", value);
    } else if (std::strcmp(arg, "--matches") == 0) {
      if (!readInt(value, 1, 100000, o.matches)) return fail("--matches takes 1 to 100000", value);
    } else if (std::strcmp(arg, "--fighters") == 0) {
      if (!readInt(value, 2, 4, o.fighters)) return fail("--fighters takes 2 to 4", value);
    } else {
      return fail("unknown option", arg);
    }
    // Skips the value just used; --csv takes none and has already continued.
    ++i;
  }
  return true;
}
