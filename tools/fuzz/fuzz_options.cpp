/*
 * Turns the command line into a FuzzOptions, taking arguments in pairs: an option, then its value.
 * Each pair is written straight into the caller's options, so a failure can leave earlier pairs
 * applied, and a repeated option keeps its last value. Rules that span several options wait until
 * all pairs are read, so their order does not matter.
 */
#include "fuzz_options.h"

#include <cstdio>
#include <cstring>

#include "whole_number.h"

namespace {

constexpr const char* Usage =
    "usage: file_fuzz [--target replay|settings|picture|sound|track|font|all] [--seconds N] "
    "[--runs N] [--seed S] [--corpus DIR] [--out DIR] [--round-trip on|off] [--check FILE]";

// Returns false so that a caller can report and give up in one statement; a null `value` drops the
// ": value" part.
bool fail(const char* what, const char* value) {
  std::fprintf(stderr, "file_fuzz: %s%s%s\n%s\n", what, value ? ": " : "", value ? value : "",
               Usage);
  return false;
}

bool readTarget(const char* value, const std::vector<std::string>& known, FuzzOptions& o) {
  // strcmp must not get a null pointer, so a missing value ends here.
  if (value == nullptr) return false;
  if (std::strcmp(value, "all") == 0) {
    o.targets = known;
    return true;
  }
  for (const std::string& name : known) {
    if (name == value) {
      o.targets = {name};
      return true;
    }
  }
  return false;
}

// One option and its value; false after the message.
bool readOption(const char* arg, const char* value, const std::vector<std::string>& known,
                FuzzOptions& o) {
  long long n = 0;
  if (std::strcmp(arg, "--target") == 0) {
    if (!readTarget(value, known, o)) return fail("--target takes a target's name or all", value);
  } else if (std::strcmp(arg, "--seconds") == 0) {
    if (!readWholeNumber(value, 1, 1000000000LL, n))
      return fail("--seconds takes 1 or more", value);
    o.seconds = (double)n;
  } else if (std::strcmp(arg, "--runs") == 0) {
    if (!readWholeNumber(value, 1, 1000000000000LL, o.runs))
      return fail("--runs takes 1 or more", value);
  } else if (std::strcmp(arg, "--seed") == 0) {
    if (!readWholeNumber(value, -2147483647LL - 1, 2147483647LL, n)) {
      return fail("--seed takes a whole number", value);
    }
    o.seed = (int)n;
  } else if (std::strcmp(arg, "--round-trip") == 0) {
    if (value == nullptr || (std::strcmp(value, "on") != 0 && std::strcmp(value, "off") != 0)) {
      return fail("--round-trip takes on or off", value);
    }
    o.roundTrip = std::strcmp(value, "on") == 0;
  } else if (value != nullptr && std::strcmp(arg, "--corpus") == 0) {
    o.corpus = value;
  } else if (value != nullptr && std::strcmp(arg, "--out") == 0) {
    o.out = value;
  } else if (value != nullptr && std::strcmp(arg, "--check") == 0) {
    o.check = value;
  } else {
    // A trailing --corpus, --out or --check lands here too, since those branches need a value.
    return fail("unknown option or missing value", arg);
  }
  return true;
}

}  // namespace

bool parseFuzzOptions(int argc, char** argv, const std::vector<std::string>& known,
                      FuzzOptions& o) {
  o.targets = known;
  for (int i = 1; i < argc; i += 2) {
    // With "--runs 10 --seed", argc is 4 and the pass at i = 3 hands over null.
    if (!readOption(argv[i], i + 1 < argc ? argv[i + 1] : nullptr, known, o)) return false;
  }
  if (!o.check.empty() && o.targets.size() != 1) return fail("--check needs one --target", nullptr);
  // --runs alone leaves seconds at 0, so only the count ends the fuzzing.
  if (o.seconds == 0 && o.runs == 0) o.seconds = 5;
  return true;
}
