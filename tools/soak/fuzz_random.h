// The soak's own random numbers for the menu choices and the fuzzed input,
// and file_fuzz's for its mutations. The game's generators belong to the
// matches: a draw from them here would make a soak run with a given --seed
// play different matches.
#pragma once

#include <cstdint>

struct FuzzRandom {
  uint64_t state;
};

// Any seed gives a usable generator, 0 included.
FuzzRandom fuzzRandom(int seed);
// A uniform integer from 0 to n - 1 (0 when n <= 1).
int below(FuzzRandom& r, int n);
// True once in `n` draws on average.
bool oneIn(FuzzRandom& r, int n);
