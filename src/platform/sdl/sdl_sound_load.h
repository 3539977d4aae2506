// Sound files turned into samples for the game's mix (platform/sound_mix.h).
#pragma once

#include <string>

#include "platform/sound_file.h"

struct MixOutput {
  int rate = 44100;
  int channels = 2;
};

// Leaves in sound.samples what the mix plays: 16-bit at the output's rate,
// in the output's channels or, with `mono`, one channel heard on all. False,
// with the reason in `fault`, when the sound cannot be played.
bool samplesForMix(PreparedSound& sound, const MixOutput& output, bool& mono, std::string& fault);
