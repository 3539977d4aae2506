#include "replay/match_digest.h"

#include <cstdio>

#include "core/match.h"
#include "core/match_walk.h"

// The fields marked InReplay in core/match_fields.h, folded as the kept
// replays were recorded: every field but the picture handles and what the
// menu and the pause counters hold.
uint64_t foldMatchState(uint64_t digest) { return foldReplayFields(digest, match); }

void digestText(uint64_t digest, char out[17]) {
  std::snprintf(out, 17, "%016llx", (unsigned long long)digest);
}
