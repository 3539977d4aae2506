// Writing audio files: 16-bit PCM WAV and MP3 (through libmp3lame).
#pragma once

#include <string>

#include "synth.h"

bool writeWav(const std::string& path, const Samples& mono);
// Interleaved stereo in -1..1, encoded at a constant bit rate.
bool writeMp3(const std::string& path, const Samples& left, const Samples& right, int kbps);
