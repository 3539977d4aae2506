// The command line: everything the game needs it can do without one; a seed
// plays a match again, the window can be told how to start, and a match can
// be hosted or joined over the network (options_net.cpp).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/options.h"
#include "app/options_net.h"

namespace {

// Printed on stdout by --help. The ranges and defaults in it are plain text, so a limit changed in
// the option readers must be changed here by hand too.
const char* const usage =
    "usage: quentariso [options]\n"
    "\n"
    "  --seed N       start the match generator from the whole number N, so that\n"
    "                 the same choices play the same match again\n"
    "  --fullscreen   start covering the whole screen\n"
    "  --windowed     start in a window\n"
    "  --record FILE  write the seeds and every frame's input to FILE\n"
    "  --replay FILE  play a recorded FILE again and say whether it went the same\n"
    "  --headless     with --replay: no window and no sound, as fast as it goes;\n"
    "                 with --host, --join or --watch: no window and no sound\n"
    "  -h, --help     print this help and end\n"
    "  --version      print the version and end\n"
    "\n"
    "Playing over a network (up to four machines, one of them the host):\n"
    "  --host [[ADDRESS:]PORT]\n"
    "                 host a match on UDP port PORT (default 40150; 0 picks a free\n"
    "                 one and prints it), listening on ADDRESS (default all)\n"
    "  --start-with N the host starts the match itself once N machines are in\n"
    "  --matches N    the host leaves from the lobby after N matches (headless:\n"
    "                 after one unless given)\n"
    "  --join HOST[:PORT]\n"
    "                 join the match hosted at HOST, a name or an IPv4 address\n"
    "  --watch HOST[:PORT]\n"
    "                 watch the match hosted at HOST without playing, from its\n"
    "                 start even when it began long ago (up to 8 watch at once)\n"
    "  --players LIST the devices played on this machine, in slot order: 1 to 3\n"
    "                 of keys1, keys2, keys3, pad1 to pad4, comma-separated\n"
    "                 (default keys1)\n"
    "  --delay N      input delay in frames, 0 to 4 (default 2)\n"
    "  --window N     frames the game may guess ahead of the others' input, 0 to 8\n"
    "                 (default 8; 0 waits for every input)\n"
    "  --no-late-join (with --host) let no machine join a running match; else one\n"
    "                 may, into a slot the computer plays, at a round's start\n"
    "  --netstats     show the round trip, frames played again and frames ahead\n"
    "                 (F3 shows or hides them in a match)\n"
    "  --name NAME    the name the others see, up to 15 characters\n"
    "  --feed FILE    this machine's input from a recorded FILE, not the devices\n"
    "                 (with --host or --join)\n"
    "\n"
    "F11 switches between a window and the whole screen; Escape ends the game.\n"
    "M turns the sound off and on; F5/F6 turn the music down/up, F7/F8 the effects.\n"
    "The menu's choices, the window and the sound are remembered in\n"
    "$XDG_CONFIG_HOME/quentariso/settings (or ~/.config/quentariso/settings).\n";

// Takes a decimal number that fills the whole text and fits an int; on failure `out` keeps its old
// value.
bool readInt(const char* text, int& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // strtol reports an overflow through errno but never clears it, so an error left from earlier
  // would look like a bad number.
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // "12x" fails because `end` stops at the x. The limits matter where long has 64 bits: 2147483648
  // parses there without an error but does not fit an int. The lower limit is written as a
  // subtraction because 2147483648 itself may not fit a long.
  if (errno != 0 || *end != '\0' || value < -2147483647L - 1 || value > 2147483647L) return false;
  out = (int)value;
  return true;
}

bool is(const char* arg, const char* name) { return std::strcmp(arg, name) == 0; }

}  // namespace

// Reads the arguments once from left to right, each branch moving `i` past the value it used.
// Rules between options wait until after the loop, since the options may come in any order.
int parseOptions(int argc, char** argv, GameOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (is(arg, "--seed")) {
      // The bound is tested first, so argv is not read past its last argument.
      if (i + 1 >= argc || !readInt(argv[i + 1], options.run.seed)) {
        std::fprintf(stderr, "quentariso: --seed needs a whole number\n");
        return 2;
      }
      options.run.seeded = true;
      ++i;
    } else if (is(arg, "--fullscreen")) {
      options.window = WindowFullscreen;  // the later of the two wins
    } else if (is(arg, "--windowed")) {
      options.window = WindowWindowed;
    } else if (is(arg, "--record") || is(arg, "--replay")) {
      // Both options share this check; an empty name counts as a missing one.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "quentariso: %s needs a file name\n", arg);
        return 2;
      }
      (is(arg, "--record") ? options.run.recordPath : options.replayPath) = argv[++i];
    } else if (is(arg, "--headless")) {
      options.run.unseen = true;
    } else if (const OptionRead net = readNetOption(argc, argv, i, options.net); net != OptionRead::NotOurs) {
      if (net == OptionRead::Bad) return 2;
    } else if (is(arg, "--help") || is(arg, "-h")) {
      std::fputs(usage, stdout);
      // Returns at once: later arguments are not read and the checks below are skipped, so --help
      // answers even beside options that clash.
      options.answered = true;
      return 0;
    } else if (is(arg, "--version")) {
      std::printf("quentariso %s\n", QUENTARISO_VERSION);
      options.answered = true;
      return 0;
    } else {
      // A stray value ends up here too: in "--seed 5 7" the 5 is used up by --seed and the 7 is
      // reported as unknown.
      std::fprintf(stderr, "quentariso: unknown option '%s' (try --help)\n", arg);
      return 2;
    }
  }
  if (options.run.recordPath && options.replayPath) {
    std::fprintf(stderr, "quentariso: --record and --replay cannot go together\n");
    return 2;
  }
  // Prints its own line when it fails, like the option reader above.
  if (!netOptionsAgree(options)) return 2;
  // Without a window there is nobody to play at this machine, so the match must come from a
  // recording or a network role. Checked after the loop because --headless may stand before the
  // option that justifies it.
  if (options.run.unseen && !options.replayPath && options.net.role == NetAlone) {
    std::fprintf(stderr, "quentariso: --headless only plays a replay or a networked match "
                         "(--replay, --host, --join or --watch)\n");
    return 2;
  }
  return 0;
}
