// The outline of each kind of file the game reads: enough structure walked
// to tell a whole file from an empty, cut or foreign one. The decoders
// check the content itself; this only makes sure they are never handed a
// file that ends where it should not.
#include <cstring>

#include "platform/game_file.h"

namespace {

constexpr const char* CutShort = "the file is cut short";

uint32_t big32(const uint8_t* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
uint32_t little32(const uint8_t* p) {
  return (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
}
bool tagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// No sheet of the game comes near this; a header that claims more is damaged,
// and decoding it would only ask for memory that is not there.
constexpr uint32_t MaxPictureSide = 16384;

bool sensibleSize(uint32_t width, uint32_t height) {
  return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide;
}

// A PNG is its signature and a chain of chunks (length, type, data, CRC)
// that must reach IEND inside the file.
const char* pngFault(const uint8_t* d, size_t size) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (std::memcmp(d, signature, size < 8 ? size : 8) != 0) return "not a PNG picture";
  if (size < 8) return CutShort;
  for (size_t p = 8;;) {
    if (size - p < 12) return CutShort;
    const uint32_t length = big32(d + p);
    if (length > 0x7FFFFFFFu) return "a damaged PNG picture";
    if (p == 8 && (!tagIs(d + p + 4, "IHDR") || length != 13)) return "a damaged PNG picture";
    if (size - p - 12 < length) return CutShort;
    if (p == 8 && !sensibleSize(big32(d + 16), big32(d + 20))) return "a picture of no sensible size";
    if (tagIs(d + p + 4, "IEND")) return nullptr;
    p += 12 + (size_t)length;
  }
}

// A WAV is a RIFF list of chunks; the sound is whole when its format and
// all of its data chunk lie inside the file.
const char* wavFault(const uint8_t* d, size_t size) {
  if (std::memcmp(d, "RIFF", size < 4 ? size : 4) != 0) return "not a WAV sound";
  if (size < 12) return CutShort;
  if (!tagIs(d + 8, "WAVE")) return "not a WAV sound";
  bool format = false;
  for (size_t p = 12; p < size;) {
    if (size - p < 8) return CutShort;
    const uint32_t length = little32(d + p + 4);
    if (size - p - 8 < length) return CutShort;
    if (tagIs(d + p, "fmt ")) format = length >= 16;
    if (tagIs(d + p, "data")) return format ? nullptr : "a WAV sound without its format";
    p += 8 + (size_t)length + (length & 1);
  }
  // No data chunk: missing from a whole file, or in the part cut off.
  return little32(d + 4) > size - 8 ? CutShort : "a WAV sound without sound data";
}

// A TrueType or OpenType font: a table directory whose tables all lie inside
// the file. A collection of fonts is left to the font library.
const char* fontFault(const uint8_t* d, size_t size) {
  static const char* const versions[] = {"\0\1\0\0", "true", "OTTO", "ttcf"};
  bool known = false;
  for (const char* v : versions) known = known || std::memcmp(d, v, size < 4 ? size : 4) == 0;
  if (!known) return "not a font";
  if (size >= 4 && tagIs(d, "ttcf")) return nullptr;
  if (size < 12) return CutShort;
  const size_t tables = (size_t)d[4] << 8 | d[5];
  if (size < 12 + 16 * tables) return CutShort;
  for (size_t t = 0; t < tables; ++t) {
    const uint8_t* record = d + 12 + 16 * t;
    const uint64_t end = (uint64_t)big32(record + 8) + big32(record + 12);
    if (end > size) return CutShort;
  }
  return nullptr;
}

}  // namespace

const char* fileFault(const uint8_t* data, size_t size, FileKind kind) {
  if (size == 0) return "the file is empty";
  switch (kind) {
    case FileKind::Picture: return pngFault(data, size);
    case FileKind::Sound: return wavFault(data, size);
    case FileKind::Track: return mp3Fault(data, size);
    case FileKind::Font: return fontFault(data, size);
  }
  return nullptr;
}
