// The helper program of online play, from the game's side: started with an
// argv (never a shell), its stdout read without blocking a line at a time,
// its stdin held open until the game is done with it (online_link.h).
#include "net/online_link.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <chrono>

#include "platform/helper_process.h"

namespace {

constexpr const char* HelperName = "quentariso-online";
constexpr char CodeAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// snprintf cuts text that is too long at N - 1 characters and still ends it with a zero; a null
// `from` gives "".
template <int N>
void copyText(char (&to)[N], const char* from) {
  std::snprintf(to, N, "%s", from ? from : "");
}

// Once the step is Failed, readLine and reaped both leave early, so the first failure's words are
// the ones that stay until the link is reset.
void fail(OnlineLink& link, const char* word, const char* text) {
  link.step = OnlineStep::Failed;
  copyText(link.errorWord, word);
  copyText(link.errorText, text);
}

// Whole number `text` into `out`, when it is one from `low` to `high`.
bool readNumber(const char* text, int low, int high, int& out) {
  // Text after the digits is allowed, which is what lets "3 joined ANN" be read as 3. Only text
  // with no number at its start leaves `end` where it began.
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || n < low || n > high) return false;
  out = (int)n;
  return true;
}

// The two tables are paired by position and must keep the same order. A word not among them leaves
// the step as it was.
void readStep(OnlineLink& link, const char* word) {
  static const char* const words[] = {"rendezvous", "gathering", "checking", "connected"};
  static const OnlineStep steps[] = {OnlineStep::Rendezvous, OnlineStep::Gathering, OnlineStep::Checking,
                                     OnlineStep::Connected};
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(word, words[i]) == 0) link.step = steps[i];
  }
}

// "guest N joined NAME", "guest N left", "link N direct|relay".
void readMember(OnlineLink& link, const char* line, bool guestLine) {
  int member = -1;
  const char* at = std::strchr(line, ' ');
  // 11 is the last index of `guests`, so a line with a larger or missing number is ignored before
  // it can index the array.
  if (!at || !readNumber(at + 1, 0, 11, member)) return;
  OnlineGuest& g = link.guests[member];
  const char* rest = std::strchr(at + 1, ' ');
  rest = rest ? rest + 1 : "";
  if (!guestLine) {
    g.linked = true;
    g.relayed = std::strcmp(rest, "relay") == 0;
  } else if (std::strncmp(rest, "joined", 6) == 0) {
    // Cleared first, so a member number used again does not inherit the link state of whoever had
    // it before.
    g = OnlineGuest{};
    g.present = true;
    // The six letters have matched, so rest[6] is at worst the closing zero and may be read. A
    // join without a name gives "".
    copyText(g.name, rest[6] == ' ' ? rest + 7 : "");
  } else if (std::strcmp(rest, "left") == 0) {
    g = OnlineGuest{};
  }
}

// The helper's failures a player meets most, in the game's own words; any
// other keeps the helper's sentence.
const char* playersWords(const char* word) {
  static const char* const known[][2] = {
      {"no-such-room", "No room has that invite code: it is mistyped, or the room has ended."},
      {"room-full", "That room is full: four players are in it."},
      {"link-failed", "No link to the other machine could be made, not even through the relay."},
      {"bad-certificate", "The rendezvous's certificate is not trusted (--rendezvous-ca names the one to trust)."},
      {"slow-down", "The rendezvous asks for a minute's pause before trying again."},
  };
  for (const auto& k : known) {
    if (std::strcmp(word, k[0]) == 0) return k[1];
  }
  return nullptr;
}

void echoLine(const OnlineLink& link, const char* line) {
  if (!link.echo) return;
  const bool step = std::strncmp(line, "step ", 5) == 0;
  std::fprintf(stderr, "quentariso: online: %s%s%s%s\n", line, step ? " (" : "", step ? onlineStepWords(link) : "",
               step ? ")" : "");
}

void readLine(OnlineLink& link, const char* line) {
  // A failure's words stay; a link being stopped hears nothing more.
  if (link.step == OnlineStep::Failed || link.step == OnlineStep::Ended) return echoLine(link, line);
  if (std::strncmp(line, "step ", 5) == 0) {
    readStep(link, line + 5);
  } else if (std::strncmp(line, "code ", 5) == 0) {
    readInviteCode(line + 5, link.code);
  } else if (std::strncmp(line, "guest ", 6) == 0 || std::strncmp(line, "link ", 5) == 0) {
    readMember(link, line, line[0] == 'g');
  } else if (std::strncmp(line, "bridge ", 7) == 0) {
    readNumber(line + 7, 1, 65535, link.bridgePort);
  } else if (std::strncmp(line, "error ", 6) == 0) {
    // Zero-filled, and at most 23 characters are copied in, so the word always ends. In "error
    // room-full No place" the space lies 9 past the start of the word, and "room-full" is copied.
    char word[24] = {};
    const char* sentence = std::strchr(line + 6, ' ');
    const size_t length = sentence ? (size_t)(sentence - line - 6) : std::strlen(line + 6);
    std::memcpy(word, line + 6, length < sizeof word - 1 ? length : sizeof word - 1);
    const char* ours = playersWords(word);
    // The game's own words come first, then the helper's sentence after the space, then a fixed
    // one when the line held the word alone.
    fail(link, word, ours ? ours : sentence ? sentence + 1 : "Online play stopped.");
  }
  // Echoed after the line is read, so the words in brackets are those of the step just reached.
  echoLine(link, line);
}

// The helper's exit, told as the failure it is unless it already said one.
void reaped(OnlineLink& link, const HelperExit& exit) {
  // With the pid gone, no later poll or stop waits for this process again or signals it. The
  // reading pipe is left to the callers.
  link.pid = -1;
  closeHelperPipe(link.toHelper);
  // After a failure or a stop the exit is expected, and must not replace what the link already
  // says.
  if (link.step == OnlineStep::Failed || link.step == OnlineStep::Ended) return;
  char text[128];
  if (exit.signaled) {
    std::snprintf(text, sizeof text, "The online helper stopped unexpectedly (signal %d).", exit.signal);
  } else {
    std::snprintf(text, sizeof text, "The online helper stopped unexpectedly (exit status %d).", exit.status);
  }
  fail(link, "helper-ended", text);
}

// Everything waiting in the pipe, parsed; false at its end.
bool drain(OnlineLink& link) {
  char buffer[1024];
  for (;;) {
    const int n = readHelperOutput(link.fromHelper, buffer, sizeof buffer);
    if (n == 0) return false;
    if (n < 0) return true;  // nothing more yet
    for (int i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (c == '\n') {
        // A line longer than the buffer was cut: it is dropped whole.
        if (link.pendingLength < (int)sizeof link.pending) {
          link.pending[link.pendingLength] = '\0';
          readLine(link, link.pending);
        }
        link.pendingLength = 0;
      } else if (link.pendingLength < (int)sizeof link.pending) {
        // A line of 511 characters still leaves room for its closing zero. At 512 the buffer
        // counts as full, and the rest is skipped up to the newline.
        link.pending[link.pendingLength++] = c;
      }
    }
  }
}

// True once the helper has been reaped, false when the time ran out. The helper is tried before
// the time, so even 0 ms gives it one chance, and 3000 ms means at most 300 sleeps.
bool waitFor(OnlineLink& link, int ms) {
  for (int waited = 0;; waited += 10) {
    HelperExit exit;
    if (reapHelperProcess(link.pid, exit)) {
      reaped(link, exit);
      return true;
    }
    if (waited >= ms) return false;
    // The pipe is emptied while waiting: a helper blocked on writing to a full pipe could never
    // reach its exit.
    if (link.fromHelper >= 0 && !drain(link)) closeHelperPipe(link.fromHelper);
    // Real time, whichever clock the platform keeps for the frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool configured(OnlineLink& link, const OnlineConfig& config) {
  if (config.rendezvous[0] != '\0') return true;
  fail(link, "no-rendezvous",
       "No rendezvous is set: add 'rendezvous = https://...' to the settings file; see docs/servers.md or the README.");
  return false;
}

}  // namespace

bool readInviteCode(const char* typed, char (&out)[7]) {
  out[0] = '\0';
  if (!typed || std::strlen(typed) != 6) return false;
  // Built apart from `out`, which stays "" unless all six characters pass. "ab2c3d" becomes
  // "AB2C3D", while "ab0c3d" fails at its third character.
  char code[7] = {};
  for (int i = 0; i < 6; ++i) {
    const char c = typed[i] >= 'a' && typed[i] <= 'z' ? (char)(typed[i] - 'a' + 'A') : typed[i];
    if (c == '\0' || !std::strchr(CodeAlphabet, c)) return false;
    code[i] = c;
  }
  std::memcpy(out, code, sizeof code);
  return true;
}

namespace {

// A fresh link (the one before ended), echoing as it did.
void resetLink(OnlineLink& link, bool hosting) {
  const bool echo = link.echo;
  // The old helper must be stopped before the link is overwritten, or its pid and pipes would be
  // lost while it still ran.
  stopOnlineLink(link);
  link = OnlineLink{};
  link.echo = echo;
  link.hosting = hosting;
}

}  // namespace

// Hosting and joining arrive here with a link already reset; the second reset finds no helper
// running. A direct caller gets its old helper stopped by it.
bool startOnlineProgram(OnlineLink& link, const char* const* argv, bool hosting) {
  resetLink(link, hosting);
  const HelperStart started = startHelperProcess(argv);
  // `fail` returns nothing, so the comma supplies the false that this function returns.
  if (started.noPipe) return fail(link, "no-helper", "Online play could not start: no pipe."), false;
  if (started.pid < 0) {
    char text[128];
    std::snprintf(text, sizeof text, "The online helper could not be started: %s.", std::strerror(started.error));
    return fail(link, "no-helper", text), false;
  }
  link.pid = started.pid;
  link.toHelper = started.toChild;
  link.fromHelper = started.fromChild;
  link.step = OnlineStep::Starting;
  return true;
}

namespace {

bool startHelper(OnlineLink& link, const OnlineConfig& config, const char* const* words, int count) {
  char program[1024];
  if (!findHelperProgram(HelperName, program, sizeof program)) {
    fail(link, "no-helper",
         "The online helper quentariso-online is missing: it belongs beside the game.");
    return false;
  }
  // Twelve of the 16 places are used at most: the program, six words, two options with their
  // values, and the closing nullptr. Longer word lists need this counted again.
  const char* argv[16] = {program};
  int n = 1;
  for (int i = 0; i < count; ++i) argv[n++] = words[i];
  argv[n++] = "--rendezvous";
  argv[n++] = config.rendezvous;
  if (config.rendezvousCa[0] != '\0') {
    argv[n++] = "--rendezvous-ca";
    argv[n++] = config.rendezvousCa;
  }
  argv[n] = nullptr;
  // `hosting` is passed by value, so it survives the reset of the link it was read from.
  return startOnlineProgram(link, argv, link.hosting);
}

const char* nameOr(const char* name) { return name && name[0] ? name : "Player"; }

}  // namespace

bool startOnlineHost(OnlineLink& link, const OnlineConfig& config, int gamePort, const char* name) {
  // Comes before the checks below, so that a start that fails still ends the old helper, and the
  // reset does not wipe the failure's words.
  resetLink(link, true);
  if (!configured(link, config)) return false;
  // `words` only points into this string, so it has to live until startHelper returns.
  const std::string port = std::to_string(gamePort);
  const char* words[] = {"host", "--game-port", port.c_str(), "--name", nameOr(name)};
  return startHelper(link, config, words, 5);
}

bool startOnlineJoin(OnlineLink& link, const OnlineConfig& config, const char* code, const char* name,
                     bool spectator) {
  resetLink(link, false);
  if (!configured(link, config)) return false;
  char upper[7];
  // A mistyped code is refused here, before any helper is started, under the same word the
  // helper's own refusal uses.
  if (!readInviteCode(code, upper)) {
    fail(link, "no-such-room", "That is not an invite code: six letters and digits, without 0, 1, O or I.");
    return false;
  }
  const char* words[] = {"join", upper, "--name", nameOr(name), "--as", "spectator"};
  // Counting 4 words instead of 6 leaves off "--as spectator" for a player.
  return startHelper(link, config, words, spectator ? 6 : 4);
}

void pollOnlineLink(OnlineLink& link) {
  if (link.fromHelper >= 0 && !drain(link)) closeHelperPipe(link.fromHelper);
  HelperExit exit;
  if (link.pid > 0 && reapHelperProcess(link.pid, exit)) {
    // What the helper wrote between the first drain and its exit is read before `reaped` runs.
    // Otherwise an "error" line there would lose to the general sentence about an unexpected stop.
    if (link.fromHelper >= 0 && !drain(link)) closeHelperPipe(link.fromHelper);  // its last words
    reaped(link, exit);
  }
}

void stopOnlineLink(OnlineLink& link) {
  closeHelperPipe(link.toHelper);  // the helper ends when its stdin does
  if (link.pid > 0) {
    // Set before the waiting, so that `reaped` does not report the exit asked for here as a
    // failure.
    if (link.step != OnlineStep::Failed) link.step = OnlineStep::Ended;
    // Each wait returns as soon as the helper is gone, so a helper that ends when its stdin closes
    // costs little time. The harsher calls follow only when the wait before them ran out. This
    // blocks the caller meanwhile.
    if (!waitFor(link, 3000)) {
      terminateHelperProcess(link.pid);
      if (!waitFor(link, 2000)) {
        killHelperProcess(link.pid);
        waitFor(link, 1000000);
      }
    }
  }
  closeHelperPipe(link.fromHelper);
  // A link never started stays Off, and a failed one keeps its words for the page.
  if (link.step != OnlineStep::Off && link.step != OnlineStep::Failed) link.step = OnlineStep::Ended;
}

// On a failure the result may point into the link itself, so it is to be used or copied before the
// link is reset.
const char* onlineStepWords(const OnlineLink& link) {
  switch (link.step) {
    case OnlineStep::Off: return "";
    case OnlineStep::Starting: return "STARTING ONLINE PLAY";
    case OnlineStep::Rendezvous:
      // A host stays on this step after its code arrives, so the code decides between still
      // reaching the rendezvous and waiting for guests.
      return link.hosting && link.code[0] ? "WAITING FOR FRIENDS" : "REACHING THE RENDEZVOUS";
    case OnlineStep::Gathering: return "LOOKING FOR ADDRESSES";
    case OnlineStep::Checking: return "FINDING A PATH";
    case OnlineStep::Connected: return link.hosting ? "CONNECTED - WAITING FOR FRIENDS" : "CONNECTED";
    case OnlineStep::Failed: return link.errorText[0] ? link.errorText : "ONLINE PLAY FAILED";
    case OnlineStep::Ended: return "ONLINE PLAY ENDED";
  }
  return "";
}
