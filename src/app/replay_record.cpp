// Recording a replay as the game runs: each run of identical frames is
// written (and flushed) the moment the input changes.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/replay.h"

namespace {

// The one recording in progress. A null `file` means that nothing is being recorded, and
// recordFrame and finishRecording then do nothing.
struct Recorder {
  std::FILE* file = nullptr;
  std::string path;
  std::string written;  // every byte so far, for the check line
  ReplayRun run;        // the run still growing
  int frames = 0;
};

Recorder recorder;

// Adds the text to `written` and flushes it to the file at once. A failed write closes the file
// and clears the pointer, which quietly turns off the calls that follow.
void put(const std::string& text) {
  recorder.written += text;
  if (!recorder.file) return;
  if (std::fputs(text.c_str(), recorder.file) < 0 || std::fflush(recorder.file) != 0) {
    std::fprintf(stderr, "quentariso: %s: %s; the recording stops here\n", recorder.path.c_str(),
                 std::strerror(errno));
    std::fclose(recorder.file);
    recorder.file = nullptr;
  }
}

}  // namespace

bool canRecordTo(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "quentariso: cannot record to %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  std::fclose(file);
  return true;
}

bool startRecording(const std::string& path, const ReplayHeader& header) {
  recorder = Recorder{};
  recorder.file = std::fopen(path.c_str(), "wb");
  if (!recorder.file) {
    std::fprintf(stderr, "quentariso: cannot record to %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  recorder.path = path;
  put(replayHeaderText(header));
  // put may have closed the file on a failed write, so the pointer is looked at again.
  return recorder.file != nullptr;
}

bool recordingReplay() { return recorder.file != nullptr; }

// Three equal frames and then a different one write a run of 3 and start a new run of 1. The run
// still growing is not in the file yet.
void recordFrame(const InputFrame& input) {
  if (!recorder.file) return;
  ++recorder.frames;
  if (recorder.run.frames > 0 && recorder.run.input == input) {
    ++recorder.run.frames;
    return;
  }
  if (recorder.run.frames > 0) put(replayRunText(recorder.run));
  recorder.run = ReplayRun{1, input};
}

void finishRecording(uint64_t digest) {
  if (!recorder.file) return;
  if (recorder.run.frames > 0) put(replayRunText(recorder.run));
  put(replayEndText(recorder.frames, digest));
  // Must come last: the check covers all the text before it, the end line included.
  put(replayCheckText(recorder.written));
  // The file is already closed if one of the writes above failed.
  if (recorder.file && std::fclose(recorder.file) != 0) {
    std::fprintf(stderr, "quentariso: %s: %s\n", recorder.path.c_str(), std::strerror(errno));
  }
  recorder = Recorder{};
}
