// One number for everything the rules decided: two runs that fold the same
// digest frame after frame played the same match. What only shows (effects,
// shake, music) is left out, so a run without a sound device or a window
// folds the same digest as one with them.
#pragma once

#include <cstdint>

constexpr uint64_t MatchDigestStart = 1469598103934665603ULL;

// `digest` with the rules' state of this moment folded in.
uint64_t foldMatchState(uint64_t digest);

// "0123456789abcdef"
void digestText(uint64_t digest, char out[17]);
