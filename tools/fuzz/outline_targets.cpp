// The outline checks of the game's own files. Each input is copied into a
// heap block of exactly its size, so that a read one byte past the end is an
// AddressSanitizer report rather than a read of the string's spare room.
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/game_file.h"
#include "targets.h"

namespace {

struct Bytes {
  std::unique_ptr<uint8_t[]> data;
  size_t size;
};

Bytes exactCopy(const std::string& input) {
  Bytes b{std::unique_ptr<uint8_t[]>(new uint8_t[input.size()]), input.size()};
  if (!input.empty()) std::memcpy(b.data.get(), input.data(), input.size());
  return b;
}

Verdict outcomeOf(const char* fault) { return {fault ? fault : "whole", ""}; }

Verdict picture(const std::string& input, const FuzzChecks&) {
  const Bytes b = exactCopy(input);
  return outcomeOf(fileFault(b.data.get(), b.size, FileKind::Picture));
}

Verdict sound(const std::string& input, const FuzzChecks&) {
  const Bytes b = exactCopy(input);
  return outcomeOf(fileFault(b.data.get(), b.size, FileKind::Sound));
}

Verdict font(const std::string& input, const FuzzChecks&) {
  const Bytes b = exactCopy(input);
  return outcomeOf(fileFault(b.data.get(), b.size, FileKind::Font));
}

// The MP3 check is also called on its own, empty input included.
Verdict track(const std::string& input, const FuzzChecks&) {
  const Bytes b = exactCopy(input);
  const char* alone = mp3Fault(b.data.get(), b.size);
  Verdict v = outcomeOf(fileFault(b.data.get(), b.size, FileKind::Track));
  const std::string aloneText = alone ? alone : "whole";
  if (b.size > 0 && aloneText != v.outcome) {
    v.broken = "the track check says '" + v.outcome + "' and the MP3 check '" + aloneText + "'";
  }
  return v;
}

}  // namespace

std::vector<FuzzTarget> outlineTargets() {
  return {{"picture", "png", false, {"IHDR", "IDAT", "IEND", "tEXt"}, nullptr, picture},
          {"sound", "wav", false, {"RIFF", "WAVE", "fmt ", "data", "LIST"}, nullptr, sound},
          {"track", "mp3", false, {"ID3", "Info", "Xing", "TAG"}, nullptr, track},
          {"font", "ttf", false, {"true", "OTTO", "ttcf", "head", "glyf"}, nullptr, font}};
}
