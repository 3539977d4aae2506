// The replay file's text, line by line as the game writes it.
#include <cinttypes>
#include <cstdio>

#include "replay/replay.h"

namespace {

uint64_t fnv(const std::string& text) {
  uint64_t h = ReplaySealStart;
  for (char c : text) h = replaySealFold(h, c);
  return h;
}

bool keyIsHeld(const InputFrame& f, int code) { return (f.keys[code >> 5] >> (code & 31) & 1u) != 0; }

}  // namespace

std::string hex64(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

std::string replayVersionLine(int version) { return ReplayFirstWords + std::to_string(version) + "\n"; }

std::string replaySeedsLine(const ReplayHeader& h) {
  return "seeds " + std::to_string(h.matchSeed) + " " + std::to_string(h.showSeed) + "\n";
}

std::string replaySetupLine(const SetupChoices& s, int version) {
  char buf[120];
  std::snprintf(buf, sizeof buf, "setup %d %d %d %d %d %d %d %d", s.mode, s.controls[0],
                s.controls[1], s.controls[2], s.controls[3], s.speedLimit, s.fallingBombs,
                s.seconds);
  std::string line = buf;
  if (replayHasGoal(version)) {
    std::snprintf(buf, sizeof buf, " %d %d %d %d %d", s.goal, s.strength[0], s.strength[1], s.strength[2],
                  s.strength[3]);
    line += buf;
    // Each mode's own round time, when another mode than the chosen one has
    // had its length changed: the menu of the replay starts from them.
    if (!defaultOtherLengths(s)) {
      std::snprintf(buf, sizeof buf, " %d %d %d", s.lengths[0], s.lengths[1], s.lengths[2]);
      line += buf;
    }
  }
  return line + "\n";
}

std::string replayHeaderText(const ReplayHeader& h) {
  const char* start = networkedReplay(h.version) ? "start networked\n" : "";
  return replayVersionLine(h.version) + replaySeedsLine(h) + replaySetupLine(h.setup, h.version) + start +
         "input\n";
}

// However many keys are held, the whole line: a recording made with every
// key down must read back like any other.
std::string replayRunText(const ReplayRun& run, int version) {
  std::string line = std::to_string(run.frames) + " ";
  const size_t keysAt = line.size();
  for (int code = 0; code < 256; ++code) {
    if (!keyIsHeld(run.input, code)) continue;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%s%x", line.size() == keysAt ? "" : ",", code);
    line += buf;
  }
  if (line.size() == keysAt) line += "-";
  for (uint16_t pad : run.input.pads) {
    char buf[8];
    std::snprintf(buf, sizeof buf, " %x", pad);
    line += buf;
  }
  if (networkedReplay(version)) {
    char buf[8];
    std::snprintf(buf, sizeof buf, " %x", run.computer);
    line += buf;
  }
  return line + "\n";
}

std::string replayEndText(int frames, uint64_t digest) {
  return "end " + std::to_string(frames) + " " + hex64(digest) + "\n";
}

std::string replayCheckText(const std::string& before) { return "check " + hex64(fnv(before)) + "\n"; }

std::string replayText(const ReplayTape& tape) {
  std::string text = replayHeaderText(tape.header);
  for (const ReplayRun& run : tape.runs) text += replayRunText(run, tape.header.version);
  text += replayEndText(tape.frames, tape.digest);
  return text + replayCheckText(text);
}

