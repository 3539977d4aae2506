// The shuffled cycle of battle tracks.
#pragma once

#include "core/match.h"

inline MusicState& music = show.music;
extern const char* const musicTracks[8];

void updateMusic();
