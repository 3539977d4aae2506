// The replay file's text: writing each line and reading a whole file back,
// refusing anything that is not a whole, unedited replay of this version.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/replay.h"

namespace {

// Turns a ReplayTape into lines of text and parses such text back into one. replayText joins four
// header lines, the runs, an end line and a check line that hashes all before it. Reading runs
// from loadReplay through readReplayText to readBody, and the version and the check line are
// tested before any field is parsed. The readers that report to the player return an empty string
// for success, otherwise the reason. Writers and readers must agree on field order and number
// bases.
const char* const FirstLine = "quentariso replay ";

// Each byte is xored in before the multiplication, which wraps at 64 bits. Both constants belong
// to the file format: changing either makes existing check lines fail.
uint64_t fnv(const std::string& text) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

std::string hex64(uint64_t v) {
  // Sixteen digits and the terminator fit. The zero padding matters, because hex64Word refuses any
  // other length.
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

// The upper bits of the code pick a 32-bit word and the low five the bit in it: code 37 is bit 5
// of keys[1].
bool keyIsHeld(const InputFrame& f, int code) { return (f.keys[code >> 5] >> (code & 31) & 1u) != 0; }

// A whole number in `base` that fills `word` and lies in [low, high].
bool number(const std::string& word, int base, long low, long high, long& out) {
  // strtol would accept a leading space or plus, which the writer doesn't produce. A minus passes,
  // since seeds may be negative.
  if (word.empty() || word[0] == '+' || word[0] == ' ') return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an older error would look like a
  // failure here.
  errno = 0;
  const long v = std::strtol(word.c_str(), &end, base);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

bool hex64Word(const std::string& word, uint64_t& out) {
  if (word.size() != 16) return false;
  char* end = nullptr;
  out = std::strtoull(word.c_str(), &end, 16);
  return *end == '\0';
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A lone "-" means no keys. Otherwise bits are only added to `f`, so it must arrive with its keys
// clear. "1d,20" sets bit 29 of keys[0] and bit 0 of keys[1].
bool readKeys(const std::string& word, InputFrame& f) {
  if (word == "-") return true;
  size_t start = 0;
  // Equality is let in so that a trailing comma yields an empty part, which number() refuses.
  while (start <= word.size()) {
    const size_t comma = word.find(',', start);
    const std::string part = word.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    long code = 0;
    if (!number(part, 16, 0, 255, code)) return false;
    f.keys[code >> 5] |= 1u << (code & 31);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
  return false;
}

bool readRun(const std::string& line, ReplayRun& run) {
  const std::vector<std::string> w = words(line);
  long v = 0;
  // Six words: the frame count, the keys and four pads. A run of zero frames is refused.
  if (w.size() != 6 || !number(w[0], 10, 1, 1L << 30, v)) return false;
  run.frames = (int)v;
  if (!readKeys(w[1], run.input)) return false;
  for (int pad = 0; pad < 4; ++pad) {
    if (!number(w[2 + pad], 16, 0, 0xFFFF, v)) return false;
    run.input.pads[pad] = (uint16_t)v;
  }
  return true;
}

bool readSetup(const std::vector<std::string>& w, SetupChoices& s) {
  long v[8] = {};
  // Limits in the order written: mode, four controls, speed limit, falling bombs, seconds.
  const long low[8] = {0, 0, 0, 0, 0, 1, 0, 90};
  const long high[8] = {2, 8, 8, 8, 8, 6, 1, 180};
  if (w.size() != 9 || w[0] != "setup") return false;
  for (int i = 0; i < 8; ++i) {
    if (!number(w[1 + i], 10, low[i], high[i], v[i])) return false;
  }
  // Leaves 90, 120, 150 and 180 seconds. Nothing is stored in `s` until every value has passed.
  if (v[7] % 30 != 0) return false;
  s.mode = (int)v[0];
  for (int i = 0; i < 4; ++i) s.controls[i] = (int)v[1 + i];
  s.speedLimit = (int)v[5];
  s.fallingBombs = (int)v[6];
  s.seconds = (int)v[7];
  return true;
}

bool readSeeds(const std::vector<std::string>& w, ReplayHeader& h) {
  long a = 0, b = 0;
  if (w.size() != 3 || w[0] != "seeds") return false;
  // The lowest int is spelled as a subtraction because 2147483648 does not fit a 32-bit long.
  if (!number(w[1], 10, -2147483647L - 1, 2147483647L, a)) return false;
  if (!number(w[2], 10, -2147483647L - 1, 2147483647L, b)) return false;
  h.matchSeed = (int)a;
  h.showSeed = (int)b;
  return true;
}

// A newline ends a line rather than separating two, so text ending in one gives no empty last
// entry.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    const size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      out.push_back(text.substr(start));  // no newline at the end: cut short
      break;
    }
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

}  // namespace

std::string replayHeaderText(const ReplayHeader& h) {
  const SetupChoices& s = h.setup;
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s%d\nseeds %d %d\nsetup %d %d %d %d %d %d %d %d\ninput\n",
                FirstLine, ReplayVersion, h.matchSeed, h.showSeed, s.mode, s.controls[0],
                s.controls[1], s.controls[2], s.controls[3], s.speedLimit, s.fallingBombs,
                s.seconds);
  return buf;
}

std::string replayRunText(const ReplayRun& run) {
  std::string keys;
  // Ascending codes give the same set of keys the same text each time.
  for (int code = 0; code < 256; ++code) {
    if (!keyIsHeld(run.input, code)) continue;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%s%x", keys.empty() ? "" : ",", code);
    keys += buf;
  }
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d %s %x %x %x %x\n", run.frames, keys.empty() ? "-" : keys.c_str(),
                run.input.pads[0], run.input.pads[1], run.input.pads[2], run.input.pads[3]);
  return buf;
}

std::string replayEndText(int frames, uint64_t digest) {
  return "end " + std::to_string(frames) + " " + hex64(digest) + "\n";
}

// `before` must include the end line's newline, as the reader hashes everything up to the check
// line.
std::string replayCheckText(const std::string& before) { return "check " + hex64(fnv(before)) + "\n"; }

std::string replayText(const ReplayTape& tape) {
  std::string text = replayHeaderText(tape.header);
  for (const ReplayRun& run : tape.runs) text += replayRunText(run);
  text += replayEndText(tape.frames, tape.digest);
  return text + replayCheckText(text);
}

namespace {

std::string lineFault(size_t index) { return "line " + std::to_string(index + 1) + " is not understood"; }

// The lines between the header and the check line: the runs and the end.
std::string readBody(const std::vector<std::string>& all, ReplayTape& tape) {
  // The caller has made sure of at least six lines, so this cannot wrap and is at least 4.
  const size_t endLine = all.size() - 2;
  long total = 0;
  for (size_t i = 4; i < endLine; ++i) {
    // A new record for each line: readKeys only sets bits, so a reused one would carry keys over.
    ReplayRun run;
    if (!readRun(all[i], run)) return lineFault(i);
    total += run.frames;
    // Tested after each run, so the total that is finally cast to int stays within 2^30.
    if (total > (1L << 30)) return lineFault(i);
    tape.runs.push_back(run);
  }
  const std::vector<std::string> w = words(all[endLine]);
  long frames = 0;
  if (w.size() != 3 || w[0] != "end" || !number(w[1], 10, 0, 1L << 30, frames) ||
      !hex64Word(w[2], tape.digest)) {
    return lineFault(endLine);
  }
  if (frames != total) return "its frames do not add up to the end line's count";
  tape.frames = (int)frames;
  return "";
}

}  // namespace

std::string readReplayText(const std::string& text, ReplayTape& tape) {
  // Even a refused text clears the caller's tape, and a later failure can leave it partly filled.
  tape = ReplayTape{};
  const std::vector<std::string> all = lines(text);
  const size_t lead = std::strlen(FirstLine);
  if (all.empty() || all[0].compare(0, lead, FirstLine) != 0) return "not a replay";
  long version = 0;
  if (!number(all[0].substr(lead), 10, 0, 1L << 30, version)) return "not a replay";
  // Tested first, so a replay of another version gets this message and not a complaint about its
  // layout.
  if (version != ReplayVersion) {
    return "a replay of version " + std::to_string(version) + "; this game plays version " +
           std::to_string(ReplayVersion);
  }
  const std::vector<std::string> last = words(all.back());
  uint64_t check = 0;
  if (text.back() != '\n' || last.size() != 2 || last[0] != "check" || !hex64Word(last[1], check)) {
    return "cut short: it does not end with its check line";
  }
  const std::string before = text.substr(0, text.size() - all.back().size() - 1);
  // Compared as text, so a check line with extra spaces or capital hex digits is refused too.
  if (replayCheckText(before) != all.back() + "\n") return "changed after it was recorded";
  // Four header lines, the end and the check make six; the fixed indexes below rely on it.
  if (all.size() < 6) return "cut short: it has no end line";
  if (!readSeeds(words(all[1]), tape.header)) return lineFault(1);
  if (!readSetup(words(all[2]), tape.header.setup)) return lineFault(2);
  if (all[3] != "input") return lineFault(3);
  return readBody(all, tape);
}

std::string loadReplay(const std::string& path, ReplayTape& tape) {
  // Binary mode keeps the bytes as written, which the hash depends on.
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": " + std::strerror(errno);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return path + ": cannot be read";
  const std::string why = readReplayText(text.str(), tape);
  return why.empty() ? "" : path + ": " + why;
}
