#include "platform/sound_file.h"

#include <cstring>
#include <utility>

#include "platform/game_file.h"

namespace {

uint16_t little16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t little32(const uint8_t* p) { return (uint32_t)little16(p) | (uint32_t)little16(p + 2) << 16; }

struct PcmFormat {
  int channels = 0;
  int rate = 0;
};

// The format chunk's word on a plain sound: 16-bit PCM in one or two
// channels at a usual rate, no extension. Anything else is SDL's to judge.
bool plainFormat(const uint8_t* chunk, uint32_t length, PcmFormat& out) {
  if (length < 16) return false;
  const int tag = little16(chunk), channels = little16(chunk + 2), align = little16(chunk + 12);
  const uint32_t rate = little32(chunk + 4);
  if (tag != 1 || little16(chunk + 14) != 16 || channels < 1 || channels > 2) return false;
  if (align != channels * 2 || rate < 8000 || rate > 192000) return false;
  out = {channels, (int)rate};
  return true;
}

// The samples of a file whose outline is known whole (readGameFile), when
// it is plain; false leaves it to SDL.
bool takePlainSamples(const std::vector<uint8_t>& file, PreparedSound& out) {
  const uint8_t* d = file.data();
  PcmFormat format;
  for (size_t p = 12; p + 8 <= file.size();) {
    const uint32_t length = little32(d + p + 4);
    if (std::memcmp(d + p, "fmt ", 4) == 0 && !plainFormat(d + p + 8, length, format)) return false;
    if (std::memcmp(d + p, "data", 4) == 0) {
      if (format.channels == 0) return false;
      const size_t frames = length / (size_t)(format.channels * 2);
      out.samples.resize(frames * (size_t)format.channels);
      std::memcpy(out.samples.data(), d + p + 8, out.samples.size() * 2);
      out.channels = format.channels;
      out.rate = format.rate;
      return true;
    }
    p += 8 + (size_t)length + (length & 1);
  }
  return false;
}

}  // namespace

PreparedSound prepareSound(const char* path) {
  PreparedSound sound;
  GameFile file = readGameFile(path, FileKind::Sound);
  if (!file.fault.empty()) {
    sound.fault = std::move(file.fault);
    return sound;
  }
  if (!takePlainSamples(file.bytes, sound)) sound.file = std::move(file.bytes);
  return sound;
}
