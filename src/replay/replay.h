// Replays: the seeds, the menu's starting choices and every frame's input
// as the game read it, in a plain text file that plays the same match again.
//
//   quentariso replay 1
//   seeds 123456 -98765
//   setup 1 0 7 7 7 4 0 180
//   input
//   120 - 0 0 0 0          (frames, held keys as hex scan codes, pads 1 to 4)
//   3 2c,cb 0 0 0 0
//   end 123 0123456789abcdef   (frames, digest of the match as it ended)
//   check 0123456789abcdef     (digest of every byte above this line)
//
// A networked match is recorded as version 2: it starts at the match itself
// (a line `start networked` under the setup, whose slots already say who
// plays them), and each run ends with the slots the computer has taken over
// from a machine that left, in hex; a slot whose bit clears again is its
// machine's once more (it came back).
//
// Versions 3 (local play) and 4 (networked) add the match goal and the four
// computer strengths at the end of the setup line (`setup 1 0 7 7 7 4 0 180
// 5 0 0 2 1`), and a local one was made on the options page with its goal
// row. Versions 1 and 2 play on the page they were made on, without it.
// Version 5 (local play) is version 3 made on today's options page, where
// only Backspace and the joypad go back; version 3 went back on the
// keyboard's C and A too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/setup_choices.h"
#include "platform/platform.h"

// The version a replay of local play is written in; networked play writes
// NetReplayVersion. Both are read, and so are the versions before the goal.
constexpr int ReplayVersion = 5;
constexpr int NetReplayVersion = 4;
constexpr int ReplayVersionBeforeGoal = 1, NetReplayVersionBeforeGoal = 2, ReplayVersionBeforeOwnBack = 3;
// The newest version of either kind: the reader takes 1 to this.
constexpr int NewestReplayVersion = ReplayVersion;
constexpr bool networkedReplay(int version) {
  return version == NetReplayVersion || version == NetReplayVersionBeforeGoal;
}
constexpr bool replayHasGoal(int version) {
  return version == ReplayVersion || version == NetReplayVersion || version == ReplayVersionBeforeOwnBack;
}

// A recording keeps at most an hour of play; then it is closed whole and the
// game plays on unrecorded. A reader trusts nothing longer.
constexpr int MaxReplayFrames = 60 * 60 * 60;
// The longest line the game writes: a run of every key held (a little under
// 800 bytes). Anything longer is no line of ours.
constexpr int MaxReplayLine = 1024;
// Room for an hour of such lines, every frame a new run.
constexpr long long MaxReplayBytes = (long long)MaxReplayFrames * 800 + 4096;

struct ReplayHeader {
  int version = ReplayVersion;
  int matchSeed = 0;
  int showSeed = 0;
  SetupChoices setup;  // what the menu starts from
};

// `frames` frames in a row with the same input.
struct ReplayRun {
  int frames = 0;
  InputFrame input;
  uint8_t computer = 0;  // version 2: the slots the computer has taken over
  bool operator==(const ReplayRun&) const = default;
};

struct ReplayTape {
  ReplayHeader header;
  std::vector<ReplayRun> runs;
  int frames = 0;           // the sum of the runs' frames
  uint64_t digest = 0;      // of the match as the recording ended
};

// ---- the text ---------------------------------------------------------------------
// The first line is these words and the version.
constexpr const char* ReplayFirstWords = "quentariso replay ";
// The seal on the last line: FNV-1a over every byte before it.
constexpr uint64_t ReplaySealStart = 1469598103934665603ULL;
inline uint64_t replaySealFold(uint64_t h, char c) {
  return (h ^ (unsigned char)c) * 1099511628211ULL;
}
// Each header line as the game writes it, with its newline.
std::string replayVersionLine(int version = ReplayVersion);
std::string replaySeedsLine(const ReplayHeader& header);
std::string replaySetupLine(const SetupChoices& setup, int version = ReplayVersion);
// Sixteen lower-case hex digits.
std::string hex64(uint64_t v);
std::string replayHeaderText(const ReplayHeader& header);
std::string replayRunText(const ReplayRun& run, int version = ReplayVersion);
std::string replayEndText(int frames, uint64_t digest);
// The check line for the text before it.
std::string replayCheckText(const std::string& before);
// The whole file for `tape`.
std::string replayText(const ReplayTape& tape);
// "" when `text` is a whole replay of this version that nobody edited, with
// `tape` filled in; else why not, in a few words. Only the game's own text
// is taken: every accepted replay writes back byte for byte.
std::string readReplayText(const std::string& text, ReplayTape& tape);
// The same for the file at `path`; the reason then begins with the path. The
// file is read as it streams by, twice (the seal, then the lines): a file that
// is not a replay is known from its first line, and nothing larger than a
// replay can be is read at all.
std::string loadReplay(const std::string& path, ReplayTape& tape);

// Writes `text` as the whole file at `path`, made beside it and then put in
// its place, so the old file stays whole until the new one is. A link, a
// folder, a device or a pipe at `path` is left alone and refused. False
// after one line on stderr: "cannot `doing` `path`: why".
bool writeWholeFile(const std::string& path, const std::string& text, const char* doing);

// ---- recording ---------------------------------------------------------------------
// Each line goes to the file as soon as it is known, so a recording that a
// crash cut short still holds everything up to the crash. A file already at
// the path is replaced only once the new recording has begun: until then the
// recording is a new file beside it.
// Whether a recording can be written to `path`: the new file is made beside
// it and room for it checked, and nothing at `path` changes yet. False after
// one line on stderr.
bool prepareRecording(const std::string& path);
// Begins the recording at `path` (prepared first if it was not): the header
// is written and the new file takes the place of whatever was at `path`.
// False (with one line on stderr) when the file cannot be written.
bool startRecording(const std::string& path, const ReplayHeader& header);
// The game did not start: the prepared file goes and `path` stays as it was.
void dropRecording();
bool recordingReplay();
// One frame's input; `digestSoFar` is the match's digest before this frame,
// for the end line if the recording is full (an hour) and ends here. False
// when nothing is being recorded (any more).
bool recordFrame(const InputFrame& input, uint64_t digestSoFar, uint8_t computer = 0);
// Writes the last run, the end and the check lines and closes the file.
void finishRecording(uint64_t digest);
