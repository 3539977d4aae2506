// Walks over the field description (core/match_fields.h): the digests of a
// match and the first difference between two.
#pragma once

#include <cstdint>
#include <string>

#include "core/match.h"


// FNV-1a over the four bytes of each InReplay field as an int, a set of
// slots as SlotFolding says: the replays' digest (replay/match_digest.h).
uint64_t foldReplayFields(uint64_t digest, const Match& m);
// FNV-1a over every byte of every field, empty slots and the random
// generator's state included: two saves with the same digest are the same
// save, byte for byte.
uint64_t fullDigest(const MatchSave& save);
uint64_t fullDigest(const ShowSave& save);
// "bomb[3].fuse 120 / 119" for the first field, in the order described, in
// which the two differ; "" when none does.
std::string firstDifference(const Match& a, const Match& b);
// Every field of the save, one "name value" line each (floats as numbers,
// slots only while used): what a machine writes when the machines disagree.
std::string matchDump(const MatchSave& save);
std::string firstDifference(const Show& a, const Show& b);
