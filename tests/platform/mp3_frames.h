// Where the frames of a generated track begin. The game's tracks are MPEG-1
// layer III at 44.1 kHz, frame after frame from the first byte, so a frame's
// length follows from its bit rate and padding bit alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

inline std::vector<size_t> mp3FrameStarts(const std::vector<uint8_t>& mp3) {
  static const int kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  std::vector<size_t> starts;
  for (size_t p = 0; p + 4 <= mp3.size();) {
    const int index = mp3[p + 2] >> 4;
    if (mp3[p] != 0xFF || index == 0 || index == 15) break;
    starts.push_back(p);
    p += (size_t)(144 * kbps[index] * 1000 / 44100 + ((mp3[p + 2] >> 1) & 1));
  }
  return starts;
}

// The same track with every frame's header kept and all that follows it
// replaced by noise: the outline is whole, the sound inside is not.
inline std::vector<uint8_t> noiseInFrames(std::vector<uint8_t> mp3, uint32_t seed) {
  std::mt19937 random(seed);
  const std::vector<size_t> starts = mp3FrameStarts(mp3);
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t end = i + 1 < starts.size() ? starts[i + 1] : mp3.size();
    for (size_t p = starts[i] + 4; p < end; ++p) mp3[p] = (uint8_t)(random() & 0xFF);
  }
  return mp3;
}
