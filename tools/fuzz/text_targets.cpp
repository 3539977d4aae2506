// The two text readers: replays and the settings file.
#include <cstdio>
#include <string>

#include "replay/replay.h"
#include "settings/settings.h"
#include "targets.h"

namespace {

// ---- replays -----------------------------------------------------------------------

// A reason with its numbers taken out: "line 7 is not understood" and
// "line 9 ..." are one outcome.
std::string withoutNumbers(const std::string& why) {
  std::string out;
  for (char c : why) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit) out += c;
    if (digit && (out.empty() || out.back() != '#')) out += '#';
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sets the end line's frame count to the sum of the runs' counts, so that a
// run edited to another length can still be taken.
void fixEndCount(std::string& s) {
  const size_t input = s.find("\ninput\n");
  const size_t end = s.rfind("\nend ");
  if (input == std::string::npos || end == std::string::npos || end < input) return;
  long long total = 0;
  for (size_t p = input + 7; p <= end;) {
    long long n = 0;
    for (size_t i = p; i < s.size() && isDigit(s[i]) && n < (1LL << 40); ++i)
      n = n * 10 + (s[i] - '0');
    total += n;
    p = s.find('\n', p) + 1;
  }
  size_t stop = end + 5;
  while (stop < s.size() && isDigit(s[stop])) ++stop;
  s.replace(end + 5, stop - end - 5, std::to_string(total));
}

// An edit almost always breaks the check line, and the reader would then turn
// the input away before reading a run: most inputs are sealed anew.
void resealReplay(std::string& s, FuzzRandom& r) {
  if (oneIn(r, 8)) return;
  if (s.size() >= 2 && s.back() == '\n') {
    const size_t nl = s.rfind('\n', s.size() - 2);
    const size_t last = nl == std::string::npos ? 0 : nl + 1;
    if (s.compare(last, 6, "check ") == 0) s.resize(last);
  }
  if (oneIn(r, 2)) fixEndCount(s);
  s += replayCheckText(s);
}

// A line as it can be shown on one line of a report: control bytes escaped.
std::string shown(const std::string& line) {
  std::string out;
  for (unsigned char c : line.substr(0, 80)) {
    char buf[8];
    std::snprintf(buf, sizeof buf, c < 0x20 || c >= 0x7F ? "\\x%02x" : "%c", c);
    out += buf;
  }
  return out;
}

// Where `written` first parts from `read`: "line N 'a' is written 'b'".
std::string firstDifference(const std::string& read, const std::string& written) {
  size_t start = 0;
  int line = 1;
  for (size_t i = 0; i < read.size() && i < written.size() && read[i] == written[i]; ++i) {
    if (read[i] == '\n') {
      start = i + 1;
      ++line;
    }
  }
  auto lineAt = [start](const std::string& s) {
    return s.substr(start, s.find('\n', start) - start);
  };
  return "line " + std::to_string(line) + " '" + shown(lineAt(read)) + "' is written '" +
         shown(lineAt(written)) + "'";
}

Verdict replay(const std::string& input, const FuzzChecks& checks) {
  ReplayTape tape;
  const std::string why = readReplayText(input, tape);
  if (!why.empty()) return {withoutNumbers(why), ""};
  const std::string written = replayText(tape);
  ReplayTape again;
  if (!readReplayText(written, again).empty() || replayText(again) != written) {
    return {"accepted", "the reader turns away or changes what it wrote itself"};
  }
  if (checks.roundTrip && written != input) {
    return {"accepted", "an accepted replay does not write back byte for byte (" +
                            firstDifference(input, written) + ")"};
  }
  return {"accepted", ""};
}

// ---- settings ----------------------------------------------------------------------

bool sameSettings(const Settings& a, const Settings& b) {
  const SetupChoices &x = a.setup, &y = b.setup;
  for (int i = 0; i < 4; ++i) {
    if (x.controls[i] != y.controls[i]) return false;
  }
  return x.mode == y.mode && x.speedLimit == y.speedLimit && x.fallingBombs == y.fallingBombs &&
         x.seconds == y.seconds && a.window.width == b.window.width &&
         a.window.height == b.window.height && a.window.fullscreen == b.window.fullscreen;
}

// How many values differ from the defaults.
int valuesSet(const Settings& s) {
  const Settings d;
  int n = 0;
  for (int i = 0; i < 4; ++i) n += s.setup.controls[i] != d.setup.controls[i];
  n += s.setup.mode != d.setup.mode;
  n += s.setup.speedLimit != d.setup.speedLimit;
  n += s.setup.fallingBombs != d.setup.fallingBombs;
  n += s.setup.seconds != d.setup.seconds;
  n += s.window.width != d.window.width;
  n += s.window.height != d.window.height;
  n += s.window.fullscreen != d.window.fullscreen;
  return n;
}

// The reader names every bad line on stderr; millions of them would bury
// the fuzzer's own report. glibc lets a program point `stderr` elsewhere;
// the sanitizers write to descriptor 2 themselves, so their reports still
// show.
struct QuietStderr {
  FILE* saved = stderr;
  QuietStderr() {
    static FILE* const devNull = std::fopen("/dev/null", "w");
    if (devNull != nullptr) stderr = devNull;
  }
  ~QuietStderr() { stderr = saved; }
};

Verdict settings(const std::string& input, const FuzzChecks&) {
  QuietStderr quiet;
  const Settings read = parseSettings(input, "fuzz");
  const Settings again = parseSettings(settingsText(read), "fuzz");
  Verdict v{std::to_string(valuesSet(read)) + " values set", ""};
  if (!sameSettings(read, again)) v.broken = "the settings written out read back differently";
  return v;
}

}  // namespace

FuzzTarget replayTarget() {
  return {"replay",
          "replay",
          true,
          {"quentariso replay ", "seeds", "setup", "input", "end", "check", "-", ",", "0x", "+",
           "2c", "ffff", "\n"},
          resealReplay,
          replay};
}

FuzzTarget settingsTarget() {
  return {"settings",
          "txt",
          true,
          {"mode",
           "control1",
           "control4",
           "speed_limit",
           "falling_bombs",
           "match_seconds",
           "window_width",
           "window_height",
           "fullscreen",
           "event",
           "standard",
           "full-power",
           "keys1",
           "pad4",
           "computer",
           "none",
           "on",
           "off",
           "yes",
           "no",
           "=",
           " = ",
           "#",
           "\n"},
          nullptr,
          settings};
}
