// What the online pages show and what the player has chosen there: a small
// record the net floor fills from the online link and the search of this
// network, and the scenes read and change with the keys. Presentation only:
// nothing the rules read is here, and a game that never goes online never
// changes it but for the title's pointer.
#pragma once

#include <cstdint>

#include "core/online_words.h"

// The pages, one at a time.
enum OnlinePage : uint8_t {
  OnlinePageNone,     // not online: the title and the rest of the game
  OnlinePageChoose,   // HOST ONLINE, JOIN WITH A CODE and the games on this network
  OnlinePageHosting,  // the invite code, the step, who has joined, START
  OnlinePageCode,     // typing or picking a code
  OnlinePageFailed,   // what went wrong, until the player goes back
};

// What a page asks the net floor to do, once, in the frame it is chosen.
enum OnlineAsk : uint8_t {
  OnlineAskNothing,
  OnlineAskBack,      // leave the page: the online page goes back to the title, the others to the online page
  OnlineAskHost,      // start hosting online
  OnlineAskJoinCode,  // join the typed code (OnlineView::code, checked)
  OnlineAskJoinNearby,  // join the game of this network under the pointer
  OnlineAskStart,     // the host is ready: on to the options page
};

constexpr int OnlineNearbyMost = 6;
constexpr int OnlineGuestsShown = 3;

struct OnlineNearby {
  char name[16] = {};     // the host's player name ("" when it gave none)
  char address[16] = {};  // dotted IPv4
  int port = 0;           // its game port
};

struct OnlineGuestLine {
  bool present = false, linked = false, relayed = false;
  char name[16] = {};
};

struct OnlineView {
  // The title's entries: 0 the local game's prompt, 1 PLAY ONLINE; whether
  // the title has seen every key up (a key held from before goes on at once).
  bool offered = false;  // the game offers online play (set at start-up; not in a recording, a replay or a lobby)
  int titleRow = 0;
  bool titleArmed = false;
  bool asked = false;  // the title's PLAY ONLINE was confirmed: the frame loop hands over
  OnlinePage page = OnlinePageNone;
  int row = 0;  // the online page's pointer: 0 host, 1 join, 2.. the games found
  // The code being typed: letters of the code's alphabet, `length` of them;
  // `place` the one a joypad changes.
  char code[OnlineCodeLength + 1] = {};
  int length = 0, place = 0;
  uint32_t keysBefore[8] = {};  // last frame's keys and pad, for new presses
  int padBefore = 0;
  // Filled by the net floor.
  OnlineNearby nearby[OnlineNearbyMost];
  int nearbyCount = 0;
  char shownCode[OnlineCodeLength + 1] = {};  // the host's invite code once known
  char step[64] = {};                        // the step the link is on, in words
  char failure[160] = {};                    // on the failed page: what went wrong
  char hint[160] = {};                       // under it: what the player can do
  OnlineGuestLine guests[OnlineGuestsShown];
  bool ready = false;  // the host can start: START shows
};

inline OnlineView onlineView;
