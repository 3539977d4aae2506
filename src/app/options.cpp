// The command line: everything the game needs it can do without one; a seed
// plays a match again, and the window can be told how to start.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game.h"

namespace {

const char* const usage =
    "usage: quentariso [options]\n"
    "\n"
    "  --seed N       start the match generator from the whole number N, so that\n"
    "                 the same choices play the same match again\n"
    "  --fullscreen   start covering the whole screen\n"
    "  --windowed     start in a window\n"
    "  --record FILE  write the seeds and every frame's input to FILE\n"
    "  --replay FILE  play a recorded FILE again and say whether it went the same\n"
    "  --headless     with --replay: no window and no sound, as fast as it goes\n"
    "  -h, --help     print this help and end\n"
    "  --version      print the version and end\n"
    "\n"
    "F11 switches between a window and the whole screen; Escape ends the game.\n"
    "The menu's choices and the window are remembered in\n"
    "$XDG_CONFIG_HOME/quentariso/settings (or ~/.config/quentariso/settings).\n";

bool readInt(const char* text, int& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < -2147483647L - 1 || value > 2147483647L) return false;
  out = (int)value;
  return true;
}

bool is(const char* arg, const char* name) { return std::strcmp(arg, name) == 0; }

}  // namespace

int parseOptions(int argc, char** argv, GameOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (is(arg, "--seed")) {
      if (i + 1 >= argc || !readInt(argv[i + 1], options.seed)) {
        std::fprintf(stderr, "quentariso: --seed needs a whole number\n");
        return 2;
      }
      options.seeded = true;
      ++i;
    } else if (is(arg, "--fullscreen")) {
      options.window = WindowFullscreen;  // the later of the two wins
    } else if (is(arg, "--windowed")) {
      options.window = WindowWindowed;
    } else if (is(arg, "--record") || is(arg, "--replay")) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "quentariso: %s needs a file name\n", arg);
        return 2;
      }
      (is(arg, "--record") ? options.recordPath : options.replayPath) = argv[++i];
    } else if (is(arg, "--headless")) {
      options.unseen = true;
    } else if (is(arg, "--help") || is(arg, "-h")) {
      std::fputs(usage, stdout);
      options.answered = true;
      return 0;
    } else if (is(arg, "--version")) {
      std::printf("quentariso %s\n", QUENTARISO_VERSION);
      options.answered = true;
      return 0;
    } else {
      std::fprintf(stderr, "quentariso: unknown option '%s' (try --help)\n", arg);
      return 2;
    }
  }
  if (options.recordPath && options.replayPath) {
    std::fprintf(stderr, "quentariso: --record and --replay cannot go together\n");
    return 2;
  }
  if (options.unseen && !options.replayPath) {
    std::fprintf(stderr, "quentariso: --headless only plays a replay (--replay FILE)\n");
    return 2;
  }
  return 0;
}
