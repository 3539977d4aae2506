// The command line: everything the game needs it can do without one; a seed
// plays a match again.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game.h"

namespace {

bool readInt(const char* text, int& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < -2147483647L - 1 || value > 2147483647L) return false;
  out = (int)value;
  return true;
}

}  // namespace

int parseOptions(int argc, char** argv, GameOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--seed") == 0) {
      if (i + 1 >= argc || !readInt(argv[i + 1], options.seed)) {
        std::fprintf(stderr, "quentariso: --seed needs a whole number\n");
        return 2;
      }
      options.seeded = true;
      ++i;
      continue;
    }
    std::fprintf(stderr, "quentariso: unknown option '%s' (known: --seed N)\n", arg);
    return 2;
  }
  return 0;
}
