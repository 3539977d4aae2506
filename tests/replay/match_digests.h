// The digests of the whole match and of the whole show at this moment, for
// tests that compare the game's state between two runs.
#pragma once

#include <cstdint>

#include "core/match.h"
#include "core/match_walk.h"

struct Digests {
  uint64_t match, show;
  bool operator==(const Digests&) const = default;
};

inline Digests digestsNow() {
  static MatchSave m;  // too large for the stack
  static ShowSave s;
  saveMatch(m);
  saveShow(s);
  return {fullDigest(m), fullDigest(s)};
}
