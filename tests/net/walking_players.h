// The players of the in-process networked matches: what each holds in a
// frame, the same on every run.
#pragma once

#include <cstdint>
#include <random>

#include "fighters/controls.h"
#include "net/net_session.h"

// What a player at machine `machine` holds in frame f: a walk that changes
// now and then, and a bomb every so often.
inline MachineFrame walkingInput(const NetSession& s, int machine, int f) {
  MachineFrame in{};
  const int dirs[4] = {InputUp, InputDown, InputLeft, InputRight};
  for (int slot = 0; slot < NetSlots; ++slot) {
    if (s.owners[slot] != machine) continue;
    std::mt19937 rng((uint32_t)(f / 12 * 131 + slot * 7 + machine));
    in.pads[slot] = (uint8_t)(dirs[rng() % 4] | (rng() % 5 == 0 ? InputA : 0));
  }
  return in;
}
