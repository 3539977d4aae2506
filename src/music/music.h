// The shuffled cycle of battle tracks.
#pragma once

#include <cstdint>

struct MusicState {
  uint8_t played[8];
};

extern MusicState music;
extern const char* const musicTracks[8];

void updateMusic();
