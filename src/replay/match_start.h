// A networked match begins alike on every machine, and so does its replay
// (version 2), which starts at the match itself.
#pragma once

#include <cstdint>

#include "core/setup_choices.h"

// From a fresh match: both generators seeded, the setup chosen and the match
// started as the setup menu starts it. The next frame is the match's first.
void startNetMatch(int matchSeed, int showSeed, const SetupChoices& setup);
// The computer plays the slots in `slots` from now on (their machine left).
// Played again from an earlier frame, the match takes them over again there.
void takeOverSlots(uint8_t slots);
// Each slot in `changed` is played otherwise than the match began: by the
// computer where a machine's joypad began (its machine left), by the slot's
// own joypad where the computer began (a machine joined late). Every other
// slot is played as it began (a leaver came back, or a late joiner left).
// Only for a networked match: a slot's hands change only there.
void handOverSlots(uint8_t changed);
