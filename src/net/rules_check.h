// The rules' fingerprint for networked play: machines whose rules differ
// would drift apart frame by frame, so the host refuses a machine whose
// check differs from its own. The check is the match digest of a kept
// replay (tests/replays/standard.replay, built into the program) played
// through the frame loop: any change of the rules that replay meets
// changes it.
#pragma once

#include <cstdint>

// The replay's text, as kept in the source tree.
extern const char* const rulesTapeText;

// Plays the built-in replay and returns the digest of the match it played;
// 0 when the text cannot be read (a broken build). The platform must be up
// (in a window too: nothing is shown or heard) and the shared objects made
// (startFromSeeds). Afterwards the match
// and the show are as the program starts them, the input is the devices'
// and the remembered choices (and where they are kept) are as before; only
// the generators are left where the replay took them, for the caller to
// seed again. Nothing is written.
uint64_t rulesCheck();
