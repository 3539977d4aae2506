// Recording a replay as the game runs: each run of identical frames is
// written (and flushed) the moment the input changes. The recording begins
// as a new file beside the chosen path and takes its place only once the
// game has started and the header is safely written, so a kept recording is
// never lost to a game that could not start.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "replay/replay.h"

namespace {

struct Recorder {
  std::FILE* file = nullptr;
  std::string path;       // where the recording ends up
  std::string temporary;  // the new file until it takes the path's place
  std::string written;    // every byte so far, for the check line
  ReplayRun run;          // the run still growing
  int version = ReplayVersion;
  int frames = 0;
};

Recorder recorder;

bool refuseTo(const char* doing, const std::string& path, const char* why) {
  std::fprintf(stderr, "quentariso: cannot %s %s: %s\n", doing, path.c_str(), why);
  return false;
}

bool refuse(const std::string& path, const char* why) { return refuseTo("record to", path, why); }

void closeRecorder() {
  if (recorder.file) std::fclose(recorder.file);
  if (!recorder.temporary.empty()) unlink(recorder.temporary.c_str());
  recorder = Recorder{};
}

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

// An existing file is written through a link to where it really is (or,
// with `links` false, a link is refused); anything but a plain file (a
// device, a pipe, a folder) is never replaced.
bool resolveTarget(const std::string& path, std::string& target, bool links = true,
                   const char* doing = "record to") {
  struct stat info {};
  if ((links ? stat(path.c_str(), &info) : lstat(path.c_str(), &info)) != 0) {
    target = path;
    return errno == ENOENT || refuseTo(doing, path, std::strerror(errno));
  }
  if (S_ISLNK(info.st_mode)) return refuseTo(doing, path, "a link, not a plain file");
  if (!S_ISREG(info.st_mode)) return refuseTo(doing, path, "not a plain file");
  if (!links) {
    target = path;
    return true;
  }
  char real[PATH_MAX];
  if (!realpath(path.c_str(), real)) return refuseTo(doing, path, std::strerror(errno));
  target = real;
  return true;
}

// The file the new recording is written to, with the permissions a freshly
// created file would have, and room on the disk for its first lines.
int makeTemporary(std::string& temporary) {
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return -1;
  const mode_t mask = umask(0);
  umask(mask);
  const int room = posix_fallocate(fd, 0, 4096);
  if (fchmod(fd, 0666 & ~mask) != 0 || room != 0 || ftruncate(fd, 0) != 0) {
    errno = room != 0 ? room : errno;
    close(fd);
    unlink(temporary.c_str());
    return -1;
  }
  return fd;
}

bool writeAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += (size_t)n;
  }
  return fsync(fd) == 0;
}

}  // namespace

// The new file takes the path's place by a rename, which replaces whatever
// name is there and never follows a link: one put there since the check is
// replaced, not written through.
bool writeWholeFile(const std::string& path, const std::string& text, const char* doing) {
  std::string target;
  if (!resolveTarget(path, target, false, doing)) return false;
  std::string temporary = target + ".XXXXXX";
  const int fd = makeTemporary(temporary);
  if (fd < 0) return refuseTo(doing, path, std::strerror(errno));
  const bool written = writeAll(fd, text);
  const int why = errno;
  if (close(fd) != 0 || !written || rename(temporary.c_str(), target.c_str()) != 0) {
    const int err = written ? errno : why;
    unlink(temporary.c_str());
    return refuseTo(doing, path, std::strerror(err));
  }
  return true;
}

bool prepareRecording(const std::string& path) {
  closeRecorder();
  std::string target;
  if (!resolveTarget(path, target)) return false;
  std::string temporary = target + ".XXXXXX";
  const int fd = makeTemporary(temporary);
  if (fd < 0) return refuse(path, std::strerror(errno));
  recorder.file = fdopen(fd, "wb");
  if (!recorder.file) {
    close(fd);
    unlink(temporary.c_str());
    return refuse(path, std::strerror(errno));
  }
  recorder.path = target;
  recorder.temporary = temporary;
  return true;
}

bool startRecording(const std::string& path, const ReplayHeader& header) {
  if (recorder.temporary.empty() && !prepareRecording(path)) return false;
  put(replayHeaderText(header));
  recorder.version = header.version;
  if (!recorder.file || fsync(fileno(recorder.file)) != 0 ||
      rename(recorder.temporary.c_str(), recorder.path.c_str()) != 0) {
    refuse(path, std::strerror(errno));
    closeRecorder();
    return false;
  }
  recorder.temporary.clear();
  return true;
}

void dropRecording() { closeRecorder(); }

bool recordingReplay() { return recorder.file != nullptr && recorder.temporary.empty(); }

namespace {

void finish(uint64_t digest) {
  if (recorder.run.frames > 0) put(replayRunText(recorder.run, recorder.version));
  put(replayEndText(recorder.frames, digest));
  put(replayCheckText(recorder.written));
  if (recorder.file && (fsync(fileno(recorder.file)) != 0 || std::fclose(recorder.file) != 0)) {
    std::fprintf(stderr, "quentariso: %s: %s\n", recorder.path.c_str(), std::strerror(errno));
  }
  recorder = Recorder{};
}

}  // namespace

bool recordFrame(const InputFrame& input, uint64_t digestSoFar, uint8_t computer) {
  if (!recordingReplay()) return false;
  // An hour is all a replay holds: the recording ends whole here.
  if (recorder.frames == MaxReplayFrames) {
    std::fprintf(stderr, "quentariso: %s holds an hour of play, as much as a replay can; "
                         "the recording ends here and the game plays on\n",
                 recorder.path.c_str());
    finish(digestSoFar);
    return false;
  }
  ++recorder.frames;
  if (recorder.run.frames > 0 && recorder.run.input == input && recorder.run.computer == computer) {
    ++recorder.run.frames;
    return true;
  }
  if (recorder.run.frames > 0) put(replayRunText(recorder.run, recorder.version));
  recorder.run = ReplayRun{1, input, computer};
  return true;
}

void finishRecording(uint64_t digest) {
  if (!recordingReplay()) {
    closeRecorder();
    return;
  }
  finish(digest);
}
