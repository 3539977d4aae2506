// Who drives each fighter slot, and the input word of one update.
#pragma once

#include "core/names.h"

constexpr int InputDown = 0x01, InputLeft = 0x02, InputRight = 0x04, InputUp = 0x08,
              InputA = 0x40, InputB = 0x80;


struct PlayerSetup {
  int source[4];
};

extern PlayerSetup playerSetup;

// The input word for sources 0 to 6; -1 for the computer (7); 0 otherwise.
int readControls(int source);
