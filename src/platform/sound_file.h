// A sound of the game read, checked and, when it is plain 16-bit PCM (as
// the game's own sounds are), its samples taken out; touching nothing
// shared, so it may be done on a second thread. Any other kind of WAV is
// left whole for SDL's decoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PreparedSound {
  std::string fault;             // why it cannot be used; empty when it can
  std::vector<int16_t> samples;  // interleaved, when the file is plain PCM
  int channels = 0;              // of `samples`: 1 or 2
  int rate = 0;                  // of `samples`, frames a second
  std::vector<uint8_t> file;     // the whole file, when its samples are left to SDL
};

PreparedSound prepareSound(const char* path);
