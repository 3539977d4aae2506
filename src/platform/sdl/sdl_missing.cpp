// A file of the game that will not load is worth a line on stderr: the game
// plays on without it, silent or blank where it belonged.
#include <cstdio>

#include "platform/internal.h"

void noteMissingFile(const char* path, const char* reason) {
  std::fprintf(stderr, "quentariso: cannot load %s: %s\n", path, reason);
}
