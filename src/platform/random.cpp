// The game's two random generators, one for the match and one for the
// presentation: PCG32 (permuted congruential generator, XSH-RR output,
// 64-bit state), with rejection sampling so that every value of a range is
// equally likely.
#include <cstdint>

#include "platform/platform.h"

namespace {

constexpr uint64_t Increment = 1442695040888963407ULL;  // any odd constant

struct Stream {
  uint64_t state = 0x853c49e6748fea9bULL;
};
Stream matchStream;
Stream showStream;

uint32_t next32(uint64_t& state) {
  const uint64_t old = state;
  state = old * 6364136223846793005ULL + Increment;
  const uint32_t xorshifted = (uint32_t)(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = (uint32_t)(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

void seed(Stream& s, int value) {
  s.state = 0;
  next32(s.state);
  s.state += (uint64_t)(uint32_t)value;
  next32(s.state);
}

int draw(Stream& s, int n) {
  if (n <= 0) return 0;
  const uint32_t bound = (uint32_t)n + 1u;
  // Values below `threshold` would make the low results more likely.
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = next32(s.state);
    if (r >= threshold) return (int)(r % bound);
  }
}

}  // namespace

void seedMatchRandom(int value) { seed(matchStream, value); }
void seedShowRandom(int value) { seed(showStream, value); }
int matchRandom(int n) { return draw(matchStream, n); }
int showRandom(int n) { return draw(showStream, n); }
uint64_t matchRandomState() { return matchStream.state; }
void setMatchRandomState(uint64_t state) { matchStream.state = state; }
uint64_t showRandomState() { return showStream.state; }
void setShowRandomState(uint64_t state) { showStream.state = state; }
