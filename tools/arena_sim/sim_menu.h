// The way into a match of computer fighters through the game's own menu,
// shared by arena_sim and the whole-match benchmark.
#pragma once

#include <vector>

#include "sim_options.h"

struct Press {
  int frame;
  int key;
};

// The menu path from program start into a match: skip both logos, confirm
// the title, choose the mode, set the sources.
std::vector<Press> menuPresses(const SimOptions& o);
bool inBattle();
// The keys of frame `frame`: each press held for two frames, and Space in a
// battle, which fast-forwards a round with no human fighter (eight steps a frame).
void holdSimKeys(const std::vector<Press>& presses, int frame);
