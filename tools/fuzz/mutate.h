// The file fuzzer's mutations. Every target gets the byte-level ones (bit
// flips, interesting values, inserted, deleted and repeated ranges, cuts,
// splices with another corpus entry); the text targets also get line-aware
// ones (lines swapped, repeated or dropped, numbers changed, spaces, CRs and
// the target's own words put in).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "soak/fuzz_random.h"

struct MutationKit {
  bool text = false;                                 // the line-aware mutations too
  std::vector<std::string> words;                    // keys and values the target's reader knows
  const std::vector<std::string>* corpus = nullptr;  // splice partners
  size_t maxSize = 1 << 16;                          // inputs are cut to this
};

// Applies one to four mutations to `input`, in place. The same generator
// state, kit and input always give the same result.
void mutate(std::string& input, const MutationKit& kit, FuzzRandom& r);
