// The options of networked play (options_net.h).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app/options_net.h"

#include "net/net_packets.h"
#include "core/names.h"

namespace {

bool is(const char* arg, const char* name) { return std::strcmp(arg, name) == 0; }

// A whole number from `low` to `high` and nothing else.
bool readRange(const char* text, int low, int high, int& out) {
  // strtol would skip leading spaces and accept a sign; asking for a digit first refuses " 5",
  // "+5" and "-1".
  if (text == nullptr || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // Compared while still a long, so a huge number cannot wrap into the range when it is narrowed
  // to int.
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = (int)value;
  return true;
}

// Letters, digits, dots and dashes: a host name or a numeric IPv4 address.
bool hostName(const char* text, int length) {
  // The length is passed in because the name may end at a colon, not at a terminator: for
  // "arcade:40151" it is 6.
  if (length < 1 || length > MaxHostNameText) return false;
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    const bool fits =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!fits) return false;
  }
  return true;
}

// Splits at the last colon: "arcade:40151" gives the host "arcade" and port 40151, while "arcade"
// alone leaves the port as it was. In "a:b:5" the host part would be "a:b", which hostName refuses
// for its colon. Port 0 is refused here, as there is no such port to join.
bool readJoin(const char* text, NetOptions& o) {
  const char* colon = std::strrchr(text, ':');
  const int length = colon ? (int)(colon - text) : (int)std::strlen(text);
  if (!hostName(text, length)) return false;
  if (colon && !readRange(colon + 1, 1, 65535, o.port)) return false;
  std::memcpy(o.joinHost, text, (size_t)length);
  o.joinHost[length] = '\0';
  return true;
}

// --host's PORT or ADDRESS:PORT; the address only numeric, as the host binds it.
bool readHostPlace(const char* text, NetOptions& o) {
  const char* colon = std::strrchr(text, ':');
  // Without a colon the whole text is the port. 0 is allowed here, unlike when joining, and asks
  // for any free port.
  if (!readRange(colon ? colon + 1 : text, 0, 65535, o.port)) return false;
  if (!colon) return true;
  const int length = (int)(colon - text);
  if (length < 7 || length > 15) return false;
  int dots = 0;
  for (int k = 0; k < length; ++k) {
    if (text[k] == '.') ++dots;
    else if (text[k] < '0' || text[k] > '9') return false;
  }
  if (dots != 3) return false;
  std::memcpy(o.hostAddress, text, (size_t)length);
  o.hostAddress[length] = '\0';
  return true;
}

struct DeviceName {
  const char* name;
  int source;
};
// The pads' sources follow one another from SourcePad1, so pad3 is SourcePad1 + 2.
const DeviceName devices[] = {{"keys1", SourceKeys1},  {"keys2", SourceKeys2},   {"keys3", SourceKeys3},
                              {"pad1", SourcePad1},    {"pad2", SourcePad1 + 1}, {"pad3", SourcePad1 + 2},
                              {"pad4", SourcePad1 + 3}};

int deviceSource(const char* name, size_t length) {
  for (const DeviceName& d : devices) {
    // The name may run on past a comma, so it is compared by length. Without the strlen test
    // "keys" would match "keys1", its first four characters being equal.
    if (std::strlen(d.name) == length && std::strncmp(d.name, name, length) == 0) return d.source;
  }
  return -1;
}

// Fills localSources in the order listed: "keys1,pad1" puts keys1 first and pad1 second and sets
// localPlayers to 2. An empty entry, as in "keys1,,pad1" or after a trailing comma, has length 0
// and matches no device, so the list is refused.
bool readPlayers(const char* text, NetOptions& o) {
  int count = 0;
  for (const char* at = text;; ++at) {
    const char* end = std::strchr(at, ',');
    const size_t length = end ? (size_t)(end - at) : std::strlen(at);
    const int source = deviceSource(at, length);
    // The count is tested before the store below, so one device too many is refused instead of
    // written past the array.
    if (source < 0 || count == MaxLocalPlayers) return false;
    for (int k = 0; k < count; ++k) {
      // One device cannot play two slots.
      if (o.localSources[k] == source) return false;
    }
    o.localSources[count++] = source;
    if (!end) break;
    // Stops on the comma; the loop's ++at then steps to the next name.
    at = end;
  }
  o.localPlayers = count;
  return true;
}

bool readName(const char* text, NetOptions& o) {
  const size_t length = std::strlen(text);
  if (length < 1 || length > MaxNameText) return false;
  for (size_t i = 0; i < length; ++i) {
    // Only printable ASCII passes. Bytes from 0x80 up fail on either kind of char: they are
    // negative where it is signed and above 0x7E where it is not.
    if (text[i] < 0x20 || text[i] > 0x7E) return false;
  }
  std::memcpy(o.playerName, text, length + 1);
  return true;
}

// N is deduced from the destination array, so the limit follows its size: an array of 256 takes up
// to 255 characters and the terminator.
template <int N>
bool readText(const char* text, char (&out)[N]) {
  const size_t length = std::strlen(text);
  if (length < 1 || length >= N) return false;
  std::memcpy(out, text, length + 1);
  return true;
}

// Returns false so that it can close an || chain: the message is printed only when the reading
// before it failed.
bool bad(const char* message) {
  std::fprintf(stderr, "quentariso: %s\n", message);
  return false;
}

// An option that takes a value: the value read into `o`, or false
// after one line on stderr.
bool readValue(const char* arg, const char* value, NetOptions& o) {
  if (is(arg, "--join")) {
    // The first role option sets the role and a second one makes it -1. As -1 is not NetAlone, it
    // stays -1 whatever follows, and netOptionsAgree reports it once the whole line is read. The
    // other role options do the same.
    o.role = o.role == NetAlone ? NetJoining : -1;
    return (value && readJoin(value, o)) ||
           bad("--join needs HOST or HOST:PORT: a name or an IPv4 address of up to 63 characters and a port "
               "from 1 to 65535");
  }
  if (is(arg, "--watch")) {
    o.role = o.role == NetAlone ? NetWatching : -1;
    return (value && readJoin(value, o)) ||
           bad("--watch needs HOST or HOST:PORT: a name or an IPv4 address of up to 63 characters and a port "
               "from 1 to 65535");
  }
  if (is(arg, "--players")) {
    return (value && readPlayers(value, o)) ||
           bad("--players takes 1 to 3 of keys1, keys2, keys3, pad1, pad2, pad3, pad4, comma-separated, "
               "none twice");
  }
  if (is(arg, "--delay")) {
    o.delayByHand = true;
    return (value && readRange(value, 0, MaxInputDelay, o.inputDelay)) ||
           bad("--delay takes a whole number of frames from 0 to 4");
  }
  if (is(arg, "--window")) {
    return (value && readRange(value, 0, 8, o.predictionWindow)) ||
           bad("--window takes a whole number of frames from 0 to 8");
  }
  if (is(arg, "--join-code")) {
    // A code is another way to join, so it claims the same role, and --join together with
    // --join-code counts as two roles.
    o.role = o.role == NetAlone ? NetJoining : -1;
    return (value && readInviteCode(value, o.joinCode)) ||
           bad("--join-code takes the host's invite code: six letters and digits, without 0, 1, O or I");
  }
  if (is(arg, "--watch-code")) {
    o.role = o.role == NetAlone ? NetWatching : -1;
    return (value && readInviteCode(value, o.joinCode)) ||
           bad("--watch-code takes the host's invite code: six letters and digits, without 0, 1, O or I");
  }
  if (is(arg, "--rendezvous")) {
    return (value && std::strncmp(value, "https://", 8) == 0 && readText(value, o.onlineConfig.rendezvous)) ||
           bad("--rendezvous takes the rendezvous's address, https://HOST[:PORT], up to 255 characters");
  }
  if (is(arg, "--rendezvous-ca")) {
    return (value && readText(value, o.onlineConfig.rendezvousCa)) ||
           bad("--rendezvous-ca takes the file of the certificate to trust, up to 255 characters");
  }
  if (is(arg, "--name")) {
    return (value && readName(value, o)) || bad("--name takes 1 to 15 printable characters");
  }
  // Reached for any name without a branch above. A new name in readNetOption's list needs its own
  // branch here, or its value would be taken as the feed's path. The pointer is argv's own text,
  // not a copy.
  o.feedPath = value;  // --feed
  return (value && value[0] != '\0') || bad("--feed needs a file name");
}

}  // namespace

OptionRead readNetOption(int argc, char** argv, int& i, NetOptions& net) {
  const char* arg = argv[i];
  // Null when the option is the last argument; the readers below test for that before using it.
  const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
  if (is(arg, "--no-late-join")) {
    net.lateJoin = false;
    return OptionRead::Taken;
  }
  if (is(arg, "--netstats") || is(arg, "--online")) {
    (is(arg, "--online") ? net.online : net.netStats) = true;
    return OptionRead::Taken;
  }
  if (is(arg, "--host")) {
    // The role is taken before the place is looked at, so a plain --host is complete. In "--host
    // --players keys1" the next argument begins with a dash and is left for the next call.
    net.role = net.role == NetAlone ? NetHosting : -1;
    // The port is optional: an option may follow at once.
    if (next == nullptr || next[0] == '-') return OptionRead::Taken;
    ++i;
    if (readHostPlace(next, net)) return OptionRead::Taken;
    bad("--host takes [ADDRESS:]PORT: a numeric IPv4 address to listen on and a port from 0 (any free "
        "one) to 65535");
    return OptionRead::Bad;
  }
  if (is(arg, "--start-with")) {
    // Skips the value even when it proves bad, which does no harm since Bad ends the parsing.
    if (next) ++i;
    if (next && readRange(next, 2, 4, net.startWith)) return OptionRead::Taken;
    bad("--start-with takes a number of machines from 2 to 4");
    return OptionRead::Bad;
  }
  if (is(arg, "--matches")) {
    if (next) ++i;
    if (next && readRange(next, 1, 1000, net.matches)) return OptionRead::Taken;
    bad("--matches takes a number of matches from 1 to 1000");
    return OptionRead::Bad;
  }
  // The options that must have a value. Unlike after --host, the next argument is taken as the
  // value even when it begins with a dash.
  for (const char* name : {"--join", "--watch", "--players", "--delay", "--window", "--name", "--feed", "--join-code", "--watch-code", "--rendezvous",
                           "--rendezvous-ca"}) {
    if (!is(arg, name)) continue;
    if (next) ++i;
    return readValue(arg, next, net) ? OptionRead::Taken : OptionRead::Bad;
  }
  return OptionRead::NotOurs;
}

// Runs after the whole command line is read, so the order of the options does not matter. Stops at
// the first clash, so a single line is printed.
bool netOptionsAgree(const GameOptions& options) {
  if (options.net.role < 0) return bad("--host, --join and --watch (or their codes) cannot go together, nor any twice");
  if (options.net.role != NetAlone && options.replayPath)
    return bad("--host, --join and --watch cannot go with --replay");
  // A feed stands in for this machine's devices, so it needs a role that plays; a watcher has no
  // input to give.
  if (options.net.feedPath && (options.net.role == NetAlone || options.net.role == NetWatching))
    return bad("--feed only goes with --host or --join");
  // The accepted numbers start at 2 here and at 1 for --matches, so a value above 0 means the
  // option was given.
  if (options.net.startWith > 0 && options.net.role != NetHosting) return bad("--start-with only goes with --host");
  if (options.net.matches > 0 && options.net.role != NetHosting) return bad("--matches only goes with --host");
  if (options.net.online && options.net.role != NetHosting) return bad("--online only goes with --host");
  const OnlineConfig& server = options.net.onlineConfig;
  // A game on this machine alone may go online from its title.
  if ((server.rendezvous[0] || server.rendezvousCa[0]) && options.net.role != NetAlone && !playingOnline(options.net))
    return bad("--rendezvous and --rendezvous-ca only go with --host --online, --join-code or a game alone");
  return true;
}
