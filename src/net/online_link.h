// Online play's side in the game: the helper program quentariso-online
// (online/) does the rendezvous and the links between homes; the game starts
// it only when online play is chosen, reads its status lines without
// blocking, and ends it. Nothing here links the helper's libraries.
#pragma once

#include <cstdint>

struct OnlineConfig {            // from --rendezvous / --rendezvous-ca or the settings file
  char rendezvous[256] = {};     // "" when none is set: online play says where to read how to set one
  char rendezvousCa[256] = {};
};
enum class OnlineStep : uint8_t { Off, Starting, Rendezvous, Gathering, Checking, Connected, Failed, Ended };
struct OnlineGuest { bool present = false; bool linked = false; bool relayed = false; char name[16] = {}; };
struct OnlineLink {
  OnlineStep step = OnlineStep::Off;
  bool hosting = false;
  char code[7] = {};             // host: the invite code once known
  int bridgePort = 0;            // join: the loopback port ENet connects to, once known
  OnlineGuest guests[12];        // host: by member number
  char errorWord[24] = {};       // on Failed: the helper's word (no-rendezvous, no-such-room, room-full, ...)
  char errorText[128] = {};      // on Failed: a sentence a player understands
  int pid = -1, toHelper = -1, fromHelper = -1;   // the helper process and its pipes
  char pending[512] = {}; int pendingLength = 0;  // a status line not yet whole
  bool echo = false;             // each status line also on stderr ("quentariso: online: ..."); kept by the starts
};
// A joined machine's link to its host is guests[0]: linked, and relayed or not.
// False (and Failed with its words) when no rendezvous is set or the helper cannot be started.
bool startOnlineHost(OnlineLink& link, const OnlineConfig& config, int gamePort, const char* name);
// `spectator`: a place among the room's spectators (--watch-code), not a player's.
bool startOnlineJoin(OnlineLink& link, const OnlineConfig& config, const char* code, const char* name,
                     bool spectator = false);
// Reads what the helper said since; never blocks.
void pollOnlineLink(OnlineLink& link);
// Ends the helper cleanly: closes its stdin, waits up to 3 s, then SIGTERM, then reaps it.
void stopOnlineLink(OnlineLink& link);
// One line for the screen about the step it is on ("REACHING THE RENDEZVOUS", "FINDING A PATH", ...) or its failure.
const char* onlineStepWords(const OnlineLink& link);

// A typed invite code upper-cased into `out` when it is six characters of
// the codes' alphabet (no 0, 1, O or I); false, and `out` "", when it is not.
bool readInviteCode(const char* typed, char (&out)[7]);
// Starts `argv` (the program first, nullptr last) as the helper: what the two
// starts above do once they have its command line; the tests give a stand-in.
bool startOnlineProgram(OnlineLink& link, const char* const* argv, bool hosting);
// Whether the helper is still running (between a start and the stop or its end).
inline bool onlineLinkRunning(const OnlineLink& link) { return link.pid > 0; }
