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
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/setup_choices.h"
#include "platform/platform.h"

constexpr int ReplayVersion = 1;

struct ReplayHeader {
  int matchSeed = 0;
  int showSeed = 0;
  SetupChoices setup;  // what the menu starts from
};

// `frames` frames in a row with the same input.
struct ReplayRun {
  int frames = 0;
  InputFrame input;
};

struct ReplayTape {
  ReplayHeader header;
  std::vector<ReplayRun> runs;
  int frames = 0;           // the sum of the runs' frames
  uint64_t digest = 0;      // of the match as the recording ended
};

// ---- the text ---------------------------------------------------------------------
std::string replayHeaderText(const ReplayHeader& header);
std::string replayRunText(const ReplayRun& run);
std::string replayEndText(int frames, uint64_t digest);
// The check line for the text before it.
std::string replayCheckText(const std::string& before);
// The whole file for `tape`.
std::string replayText(const ReplayTape& tape);
// "" when `text` is a whole replay of this version that nobody edited, with
// `tape` filled in; else why not, in a few words.
std::string readReplayText(const std::string& text, ReplayTape& tape);
// The same for the file at `path`; the reason then begins with the path.
std::string loadReplay(const std::string& path, ReplayTape& tape);

// ---- recording ---------------------------------------------------------------------
// Each line goes to the file as soon as it is known, so a recording that a
// crash cut short still holds everything up to the crash.
// Whether a recording can be written to `path` (it is created empty);
// false after one line on stderr.
bool canRecordTo(const std::string& path);
// False (with one line on stderr) when the file cannot be written.
bool startRecording(const std::string& path, const ReplayHeader& header);
bool recordingReplay();
void recordFrame(const InputFrame& input);
// Writes the last run, the end and the check lines and closes the file.
void finishRecording(uint64_t digest);
