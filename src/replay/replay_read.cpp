// Reading a replay back: the seal first (is it whole, and untouched since it
// was written?), then each line, taken only in the very form the game writes
// it. The bytes stream past twice and only the runs are kept, so a file's
// size never decides how much memory it takes; a file that is no replay is
// known by its first line, and anything larger than a replay can be is not
// read at all.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>

#include "replay/replay.h"

namespace {

// A whole number in `base` that fills `word` and lies in [low, high].
bool number(const std::string& word, int base, long low, long high, long& out) {
  if (word.empty() || word[0] == '+' || word[0] == ' ') return false;
  char* end = nullptr;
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

bool readKeys(const std::string& word, InputFrame& f) {
  if (word == "-") return true;
  size_t start = 0;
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

bool readRun(const std::string& line, int version, ReplayRun& run) {
  const std::vector<std::string> w = words(line);
  long v = 0;
  const size_t count = networkedReplay(version) ? 7 : 6;
  if (w.size() != count || !number(w[0], 10, 1, 1L << 30, v)) return false;
  run.frames = (int)v;
  if (!readKeys(w[1], run.input)) return false;
  for (int pad = 0; pad < 4; ++pad) {
    if (!number(w[2 + pad], 16, 0, 0xFFFF, v)) return false;
    run.input.pads[pad] = (uint16_t)v;
  }
  if (count == 7) {
    if (!number(w[6], 16, 0, 0xF, v)) return false;
    run.computer = (uint8_t)v;
  }
  return true;
}

// Versions with the goal add it and the four strengths to the line, and
// may add each mode's round time after them.
bool readSetup(const std::vector<std::string>& w, int version, SetupChoices& s) {
  long v[16] = {};
  const long low[16] = {0, 0, 0, 0, 0, 1, 0, 90, 0, 0, 0, 0, 0, 90, 90, 90};
  const long high[16] = {2, 8, 8, 8, 8, 6, 1, 180, 10, 2, 2, 2, 2, 180, 180, 180};
  const bool lengths = replayHasGoal(version) && w.size() == 17;
  const size_t count = lengths ? 16 : (replayHasGoal(version) ? 13 : 8);
  if (w.size() != count + 1 || w[0] != "setup") return false;
  for (size_t i = 0; i < count; ++i) {
    if (!number(w[1 + i], 10, low[i], high[i], v[i])) return false;
  }
  if (v[7] % 30 != 0 || !validGoal((int)v[8])) return false;
  for (int mode = 0; mode < 3; ++mode) {
    if (lengths && v[13 + mode] % 30 != 0) return false;
    s.lengths[mode] = lengths ? (int)v[13 + mode] : defaultLength(mode);
  }
  s.goal = (int)v[8];
  for (int i = 0; i < 4; ++i) s.strength[i] = (int)v[9 + i];
  s.menuVersion = version == ReplayVersion ? MenuOwnBack : replayHasGoal(version) ? MenuWithGoal : MenuBeforeGoal;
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
  if (!number(w[1], 10, -2147483647L - 1, 2147483647L, a)) return false;
  if (!number(w[2], 10, -2147483647L - 1, 2147483647L, b)) return false;
  h.matchSeed = (int)a;
  h.showSeed = (int)b;
  return true;
}


// ---- the bytes, from the start as often as asked ------------------------------------
struct Source {
  std::function<size_t(char* to, size_t most)> read;  // 0 at the end or on a fault
  std::function<bool()> rewind;                        // false on a fault
  long long size = 0;
};

Source textSource(const std::string& text, size_t& at) {
  Source s;
  s.read = [&text, &at](char* to, size_t most) {
    const size_t n = std::min(most, text.size() - at);
    std::memcpy(to, text.data() + at, n);
    at += n;
    return n;
  };
  s.rewind = [&at] {
    at = 0;
    return true;
  };
  s.size = (long long)text.size();
  return s;
}

// ---- the first pass: the first line, the last line and the seal ---------------------
constexpr size_t ShortLine = 64;  // the first and the last line are short

struct Seal {
  std::string first, last;
  uint64_t beforeLast = ReplaySealStart;  // the seal of every byte before the last line
  long long lines = 0;
  bool endsInNewline = false;
};

std::string firstLineFault(const std::string& first) {
  const size_t lead = std::strlen(ReplayFirstWords);
  if (first.compare(0, lead, ReplayFirstWords) != 0) return "not a replay";
  std::string rest = first.substr(lead);
  if (!rest.empty() && rest.back() == '\r') {
    return "its lines end in CR LF; the game writes them with LF alone "
           "(was it saved by an editor that changes line ends?)";
  }
  long version = 0;
  if (!number(rest, 10, 0, 1L << 30, version)) return "not a replay";
  if (version < ReplayVersionBeforeGoal || version > NewestReplayVersion) {
    return "a replay of version " + std::to_string(version) + "; this game plays versions " +
           std::to_string(ReplayVersionBeforeGoal) + " to " + std::to_string(NewestReplayVersion);
  }
  return "";
}

std::string tooLarge(long long size) {
  return "too large for a replay (" + std::to_string(size >> 20) + " MB; an hour's recording is at most " +
         std::to_string(MaxReplayBytes >> 20) + " MB)";
}

// Reads everything once. "" and `seal` filled in, or why the bytes are no replay.
std::string readSeal(const Source& source, Seal& seal) {
  uint64_t h = ReplaySealStart, atLastNewline = ReplaySealStart;
  std::string line;
  bool firstDone = false;
  char chunk[1 << 16];
  for (size_t n; (n = source.read(chunk, sizeof chunk)) > 0;) {
    for (size_t i = 0; i < n; ++i) {
      const char c = chunk[i];
      if (c != '\n') {
        h = replaySealFold(h, c);
        if (line.size() < ShortLine + 1) line += c;
        if (!firstDone && line.size() > ShortLine) return "not a replay";
        continue;
      }
      if (!firstDone) {
        firstDone = true;
        if (std::string why = firstLineFault(line); !why.empty()) return why;
        if (source.size > MaxReplayBytes) return tooLarge(source.size);
      }
      seal.beforeLast = atLastNewline;
      h = replaySealFold(h, c);
      atLastNewline = h;
      seal.last = line;
      line.clear();
      ++seal.lines;
    }
    seal.endsInNewline = chunk[n - 1] == '\n';
  }
  if (!firstDone) return firstLineFault(line);
  return "";
}

std::string sealFault(const Seal& seal) {
  const std::vector<std::string> last = words(seal.last);
  uint64_t check = 0;  // only whether it reads as one
  if (!seal.endsInNewline || last.size() != 2 || last[0] != "check" || !hex64Word(last[1], check)) {
    return "cut short: it does not end with its check line";
  }
  if (seal.last != "check " + hex64(seal.beforeLast)) return "changed after it was recorded";
  if (seal.lines < 6) return "cut short: it has no end line";
  return "";
}

// ---- the second pass: each line in the game's own form ------------------------------
std::string lineFault(long long index) { return "line " + std::to_string(index + 1) + " is not understood"; }

struct Lines {
  const Seal& seal;
  ReplayTape& tape;
  long long total = 0;
};

bool readHeaderLine(const std::string& line, long long index, ReplayHeader& h) {
  const std::string text = line + "\n";
  switch (index) {
    case 0:
      // The first pass has read the version's number already.
      h.version = line.back() - '0';
      return text == replayVersionLine(h.version);
    case 1: return readSeeds(words(line), h) && text == replaySeedsLine(h);
    case 2: return readSetup(words(line), h.version, h.setup) && text == replaySetupLine(h.setup, h.version);
    default:
      if (index == 3 && networkedReplay(h.version)) return line == "start networked";
      return line == "input";
  }
}

bool readRunLine(const std::string& line, Lines& r) {
  ReplayRun run;
  const int version = r.tape.header.version;
  if (!readRun(line, version, run) || replayRunText(run, version) != line + "\n") return false;
  // The recorder starts a new run only when the input changes.
  if (!r.tape.runs.empty() && r.tape.runs.back().input == run.input &&
      r.tape.runs.back().computer == run.computer) {
    return false;
  }
  r.total += run.frames;
  if (r.total > MaxReplayFrames) return false;
  r.tape.runs.push_back(run);
  return true;
}

std::string readEndLine(const std::string& line, long long index, Lines& r) {
  const std::vector<std::string> w = words(line);
  long frames = 0;
  if (w.size() != 3 || w[0] != "end" || !number(w[1], 10, 0, MaxReplayFrames, frames) ||
      !hex64Word(w[2], r.tape.digest) || line + "\n" != replayEndText((int)frames, r.tape.digest)) {
    return lineFault(index);
  }
  if (frames != r.total) return "its frames do not add up to the end line's count";
  r.tape.frames = (int)frames;
  return "";
}

// One line (without its newline); the check line was read in the first pass.
std::string readLine(const std::string& line, long long index, Lines& r) {
  const long long endLine = r.seal.lines - 2;
  if (line.size() > (size_t)MaxReplayLine) return lineFault(index);
  const long long headerLines = networkedReplay(r.tape.header.version) ? 5 : 4;
  if (index < headerLines) return readHeaderLine(line, index, r.tape.header) ? "" : lineFault(index);
  if (index < endLine) return readRunLine(line, r) ? "" : lineFault(index);
  if (index == endLine) return readEndLine(line, index, r);
  return "";
}

std::string readLines(const Source& source, const Seal& seal, ReplayTape& tape) {
  if (!source.rewind()) return "cannot be read again";
  Lines r{seal, tape};
  std::string line;
  long long index = 0;
  char chunk[1 << 16];
  for (size_t n; (n = source.read(chunk, sizeof chunk)) > 0;) {
    for (size_t i = 0; i < n; ++i) {
      if (chunk[i] != '\n') {
        if (line.size() <= (size_t)MaxReplayLine) line += chunk[i];
        continue;
      }
      if (std::string why = readLine(line, index, r); !why.empty()) return why;
      line.clear();
      ++index;
    }
  }
  // The file changed between the two passes.
  if (index != seal.lines) return "changed while it was read";
  return "";
}

std::string readReplay(const Source& source, ReplayTape& tape) {
  tape = ReplayTape{};
  Seal seal;
  std::string why = readSeal(source, seal);
  if (why.empty()) why = sealFault(seal);
  if (why.empty()) why = readLines(source, seal, tape);
  if (!why.empty()) tape = ReplayTape{};
  return why;
}

// ---- the file -------------------------------------------------------------------------
// Opens without waiting (a pipe would block until a writer came) and takes
// only a plain file.
std::string openPlainFile(const std::string& path, std::FILE*& file, long long& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool folder = S_ISDIR(info.st_mode);
    close(fd);
    return folder ? "a folder, not a replay file" : "not a plain file (a pipe or a device?)";
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file = fdopen(fd, "rb");
  if (!file) {
    close(fd);
    return std::strerror(errno);
  }
  size = (long long)info.st_size;
  return "";
}

}  // namespace

std::string readReplayText(const std::string& text, ReplayTape& tape) {
  size_t at = 0;
  return readReplay(textSource(text, at), tape);
}

std::string loadReplay(const std::string& path, ReplayTape& tape) {
  tape = ReplayTape{};
  std::FILE* file = nullptr;
  Source source;
  if (std::string why = openPlainFile(path, file, source.size); !why.empty()) return path + ": " + why;
  bool broken = false;
  source.read = [file, &broken](char* to, size_t most) {
    const size_t n = std::fread(to, 1, most, file);
    broken = broken || std::ferror(file) != 0;
    return n;
  };
  source.rewind = [file] { return std::fseek(file, 0, SEEK_SET) == 0; };
  std::string why = readReplay(source, tape);
  std::fclose(file);
  if (broken) why = "cannot be read";
  return why.empty() ? "" : path + ": " + why;
}
