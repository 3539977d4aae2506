// Who drives each fighter slot, and the input word of one update.
#pragma once

#include "core/match.h"
#include "core/names.h"

constexpr int InputDown = 0x01, InputLeft = 0x02, InputRight = 0x04, InputUp = 0x08,
              InputA = 0x40, InputB = 0x80;


// The keys of one keyboard set, as scan codes; `a` lays bombs, `b` punches.
struct KeySet {
  int up, down, left, right, a, b;
};

// A joypad's buttons that give InputA and InputB (the pad's button n sets
// bit 0x10 << (n - 1), and the pad state is the input word as it is).
constexpr int PadButtonA = 3, PadButtonB = 4;

inline PlayerSetup& playerSetup = match.playerSetup;

// The key set of a keyboard source (0 to 2); nullptr for any other source.
const KeySet* keySetOf(int source);
// The input word for sources 0 to 6; -1 for the computer (7); 0 otherwise.
int readControls(int source);
