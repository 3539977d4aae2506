#include "fuzz_random.h"

FuzzRandom fuzzRandom(int seed) {
  // Mixed so that seeds 1 and 2 already give unlike first draws; a xorshift
  // generator stuck at 0 would give only zeros.
  uint64_t z = (uint64_t)(uint32_t)seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return FuzzRandom{z != 0 ? z : 1};
}

static uint64_t next(FuzzRandom& r) {
  // xorshift64*
  r.state ^= r.state >> 12;
  r.state ^= r.state << 25;
  r.state ^= r.state >> 27;
  return r.state * 0x2545F4914F6CDD1Dull;
}

int below(FuzzRandom& r, int n) {
  if (n <= 1) return 0;
  return (int)((next(r) >> 33) % (uint64_t)n);
}

bool oneIn(FuzzRandom& r, int n) { return below(r, n) == 0; }
