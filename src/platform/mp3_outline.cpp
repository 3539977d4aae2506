// An MP3 track is an optional ID3v2 tag and a chain of MPEG audio frames,
// each header giving the length of its frame. Tags or stray bytes may follow
// the last frame; a frame that runs past the end of the file means the file
// was cut. A cut that falls exactly between two frames leaves a shorter but
// whole track, which only an Info (or Xing) frame at the start can reveal:
// it names the number of frames the track had.
#include "platform/game_file.h"

namespace {

constexpr const char* CutShort = "the file is cut short";
// A track may begin with a few stray bytes; two frames in a row after them
// tell audio from noise, four make sure of it.
constexpr size_t MaxLeadIn = 4096;
constexpr int FramesToTrust = 4;

// Bit rates in kbps by index 1 to 14: MPEG-1 layers I, II and III, then
// MPEG-2 and 2.5 layer I, and their layers II and III.
constexpr uint16_t kbps[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
constexpr uint32_t mpeg1Rates[3] = {44100, 48000, 32000};

uint32_t big32(const uint8_t* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The length of the frame whose 4-byte header starts at h, or 0 when these
// bytes are no frame header (free-format frames included: their length is
// written nowhere).
size_t frameLength(const uint8_t* h) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
  const int version = (h[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  const int layer = (h[1] >> 1) & 3;    // 3 layer I, 2 layer II, 1 layer III
  const int index = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
  if (version == 1 || layer == 0 || index == 0 || index == 15 || rateIndex == 3) return 0;
  const bool mpeg1 = version == 3;
  const int row = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
  const uint32_t bitrate = kbps[row][index] * 1000u;
  const uint32_t rate = mpeg1Rates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
  if (layer == 3) return (12 * bitrate / rate + (uint32_t)padding) * 4;
  const uint32_t perSlot = (layer == 1 && !mpeg1) ? 72 : 144;
  return perSlot * bitrate / rate + (uint32_t)padding;
}

// The length of a leading ID3v2 tag (0 without one); it may exceed `size`.
size_t id3Length(const uint8_t* d, size_t size) {
  if (size < 10 || d[0] != 'I' || d[1] != 'D' || d[2] != '3') return 0;
  const size_t body = (size_t)(d[6] & 0x7F) << 21 | (size_t)(d[7] & 0x7F) << 14 |
                      (size_t)(d[8] & 0x7F) << 7 | (size_t)(d[9] & 0x7F);
  return 10 + body + ((d[5] & 0x10) ? 10 : 0);
}

// Whether audio frames start at p: FramesToTrust of them in a row, or at
// least two that run on to the end of the file (a short or cut track).
bool framesStartAt(const uint8_t* d, size_t size, size_t p) {
  for (int i = 0; i < FramesToTrust; ++i) {
    if (p >= size) return i >= 2;
    if (size - p < 4) return i >= 2;
    const size_t length = frameLength(d + p);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

// The frame count an Info or Xing frame at p names, or 0 when there is none.
uint32_t statedFrames(const uint8_t* d, size_t size, size_t p) {
  const uint8_t* h = d + p;
  const bool mpeg1 = ((h[1] >> 3) & 3) == 3, mono = (h[3] >> 6) == 3;
  const size_t at = p + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
  if (size < at + 12 || frameLength(h) < at + 12 - p) return 0;
  const bool tag = (d[at] == 'X' && d[at + 1] == 'i' && d[at + 2] == 'n' && d[at + 3] == 'g') ||
                   (d[at] == 'I' && d[at + 1] == 'n' && d[at + 2] == 'f' && d[at + 3] == 'o');
  if (!tag || (big32(d + at + 4) & 1) == 0) return 0;
  return big32(d + at + 8);
}

}  // namespace

const char* mp3Fault(const uint8_t* d, size_t size) {
  const size_t tag = id3Length(d, size);
  if (tag > size) return CutShort;
  size_t p = tag;
  while (p < size && p - tag < MaxLeadIn && !framesStartAt(d, size, p)) ++p;
  if (p >= size || p - tag >= MaxLeadIn) return "not an MP3 track";
  const size_t first = p;
  uint32_t frames = 0;
  while (size - p >= 4) {
    const size_t length = frameLength(d + p);
    if (length == 0) break;  // a closing tag, or stray bytes
    if (size - p < length) return CutShort;
    p += length;
    ++frames;
  }
  if (p < size && size - p < 4 && d[p] == 0xFF) return CutShort;  // cut inside a header
  // The Info frame counts the frames after itself.
  const uint32_t stated = statedFrames(d, size, first);
  if (stated != 0 && frames - 1 < stated) return CutShort;
  return nullptr;
}
