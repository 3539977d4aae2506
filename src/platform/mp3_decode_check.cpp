// A track whose frame headers are sound can still carry noise inside its
// frames, and the MP3 decoder then writes a complaint to stderr for every
// bad frame, hundreds of lines while it plays. So before a track is taken
// its first seconds are decoded, quietly, into nothing, with stderr caught
// for the while: a track the decoder has anything to say about is refused,
// and the player sees only the game's own line naming it. The whole track
// would cost a tenth of a second on the frame that starts it; its opening
// is a few milliseconds and tells a damaged file as surely.
#include <mpg123.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include "platform/game_file.h"

namespace {

constexpr const char* Damaged = "frames that do not decode";
constexpr int FramesToTry = 96;  // about two and a half seconds of sound

// Verdicts by content: the same track is decoded once per run, however
// often the music comes back to it.
struct Verdict {
  uint64_t digest = 0;
  size_t size = 0;
  bool clean = false;
};
constexpr int MaxVerdicts = 32;
Verdict verdicts[MaxVerdicts];
int verdictCount = 0;

uint64_t digestOf(const uint8_t* d, size_t size) {
  uint64_t h = 1469598103934665603ULL;
  for (size_t i = 0; i < size; ++i) h = (h ^ d[i]) * 1099511628211ULL;
  return h;
}

// Where the decoder's words go while a track is tried; the real stderr
// comes back afterwards. Without a stderr to stand in for, the decoder is
// simply told to keep quiet.
struct CaughtStderr {
  int saved = -1, sink = -1;
  CaughtStderr() {
    std::fflush(stderr);
    sink = memfd_create("quentariso-decoder", MFD_CLOEXEC);
    saved = sink >= 0 ? dup(2) : -1;
    if (saved < 0 || dup2(sink, 2) < 0) release();
  }
  ~CaughtStderr() { release(); }
  bool caught() const { return saved >= 0; }
  bool spoke() const { return sink >= 0 && lseek(sink, 0, SEEK_END) > 0; }
  void release() {
    std::fflush(stderr);
    if (saved >= 0) dup2(saved, 2);
    if (saved >= 0) close(saved);
    if (sink >= 0) close(sink);
    saved = sink = -1;
  }
};

// The opening frames decoded; false at the decoder's first complaint.
bool decodesCleanly(const uint8_t* d, size_t size) {
  mpg123_init();
  int error = 0;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (!decoder) return true;  // no decoder to ask: the outline has to do
  bool clean = true;
  {
    CaughtStderr words;
    if (!words.caught()) mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (mpg123_open_feed(decoder) == MPG123_OK && mpg123_feed(decoder, d, size) == MPG123_OK) {
      off_t frame = 0;
      unsigned char* audio = nullptr;
      size_t bytes = 0;
      int result = MPG123_OK;
      int n = 0;
      for (; n < FramesToTry && (result == MPG123_OK || result == MPG123_NEW_FORMAT); ++n) {
        result = mpg123_decode_frame(decoder, &frame, &audio, &bytes);
      }
      const bool going = result == MPG123_OK || result == MPG123_NEW_FORMAT;
      const bool decoded = going || result == MPG123_NEED_MORE || result == MPG123_DONE;
      clean = !words.spoke() && decoded;
    }
  }
  mpg123_delete(decoder);
  return clean;
}

}  // namespace

const char* mp3DecodeFault(const uint8_t* d, size_t size) {
  const uint64_t digest = digestOf(d, size);
  for (int i = 0; i < verdictCount; ++i) {
    if (verdicts[i].digest == digest && verdicts[i].size == size) {
      return verdicts[i].clean ? nullptr : Damaged;
    }
  }
  const bool clean = decodesCleanly(d, size);
  if (verdictCount < MaxVerdicts) verdicts[verdictCount++] = {digest, size, clean};
  return clean ? nullptr : Damaged;
}
