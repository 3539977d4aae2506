// WAV and MP3 writers.
#include "media_out.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Turns float samples into 16-bit ones and stores them as WAV, with a header built byte by byte,
// or as MP3 through LAME. Samples outside -1 to 1 are clamped, so 1.5 becomes 32767. Both writers
// collect the whole file in memory and hand it to writeAll at the end, so a failed encoding never
// touches the target file.
int16_t toPcm(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

// Low byte first on any host: 0x1234 is stored as 0x34, 0x12.
void le16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v & 255));
  out.push_back(uint8_t((v >> 8) & 255));
}

void le32(std::vector<uint8_t>& out, uint32_t v) {
  le16(out, v & 0xFFFF);
  le16(out, v >> 16);
}

void tag(std::vector<uint8_t>& out, const char* t) { out.insert(out.end(), t, t + 4); }

bool writeAll(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  // Buffered bytes may fail to reach the disk until the close, so its result counts too. Closing
  // comes first in the expression so that it also happens after a short write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

bool writeWav(const std::string& path, const Samples& mono) {
  const uint32_t dataBytes = uint32_t(mono.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  tag(out, "RIFF");
  // The size leaves out the first 8 of the 44 header bytes. 100 samples take 200 bytes, giving 236
  // here and a file of 244.
  le32(out, 36 + dataBytes);
  tag(out, "WAVE");
  tag(out, "fmt ");
  le32(out, 16);
  le16(out, 1);  // PCM
  le16(out, 1);  // mono
  le32(out, SampleRate);
  le32(out, SampleRate * 2);
  le16(out, 2);
  le16(out, 16);
  tag(out, "data");
  le32(out, dataBytes);
  for (float v : mono) le16(out, uint16_t(toPcm(v)));
  return writeAll(path, out.data(), out.size());
}

bool writeMp3(const std::string& path, const Samples& left, const Samples& right, int kbps) {
  lame_global_flags* lame = lame_init();
  if (!lame) return false;
  lame_set_in_samplerate(lame, SampleRate);
  lame_set_out_samplerate(lame, SampleRate);
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  lame_set_brate(lame, kbps);
  lame_set_quality(lame, 7);  // fast: the tunes are simple waveforms
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return false;
  }
  const size_t n = std::min(left.size(), right.size());
  std::vector<int16_t> l(n), r(n);
  for (size_t i = 0; i < n; ++i) {
    l[i] = toPcm(left[i]);
    r[i] = toPcm(right[i]);
  }
  std::vector<uint8_t> out;
  constexpr size_t Chunk = 8192;
  // LAME's worst case, 1.25 bytes per sample plus 7200: 17440 for a full chunk.
  std::vector<uint8_t> buf(Chunk * 5 / 4 + 7200);
  bool ok = true;
  for (size_t at = 0; at < n && ok; at += Chunk) {
    const int count = int(std::min(Chunk, n - at));
    const int got = lame_encode_buffer(lame, &l[at], &r[at], count, buf.data(), int(buf.size()));
    // Zero is a normal result, as the encoder holds samples back until a frame is full; only
    // negative values are errors.
    if (got < 0) ok = false;
    else out.insert(out.end(), buf.begin(), buf.begin() + got);
  }
  // Draws out the held samples; without it the end of the tune would be lost.
  const int tail = lame_encode_flush(lame, buf.data(), int(buf.size()));
  if (tail < 0) ok = false;
  else out.insert(out.end(), buf.begin(), buf.begin() + tail);
  lame_close(lame);
  return ok && writeAll(path, out.data(), out.size());
}
