// The command line's choices for networked play: hosting a match or joining
// one, from which devices, with how much delay and guessing ahead.
#pragma once

#include "net/online_link.h"
#include "platform/net.h"

enum NetRole { NetAlone = 0, NetHosting = 1, NetJoining = 2, NetWatching = 3 };
constexpr int MaxHostNameText = 63;
constexpr int MaxLocalPlayers = 3;

struct NetOptions {
  int role = NetAlone;               // --host [PORT], --join HOST[:PORT] or --watch HOST[:PORT]
  int port = NetDefaultPort;         // with --host, 0 picks a free port
  char hostAddress[16] = "0.0.0.0";  // --host ADDRESS:PORT: where the host listens
  int startWith = 0;  // --start-with N: the host starts once N machines are in
  // --matches N: the host leaves from the lobby after N matches; 0 (not
  // given): a headless host after one, a windowed one when its player leaves.
  int matches = 0;
  char joinHost[MaxHostNameText + 1] = {};  // a name or a numeric IPv4 address (--join, --watch)
  // --players: the control sources (ControlSource, core/names.h) played on
  // this machine, in slot order.
  int localSources[MaxLocalPlayers] = {0, 0, 0};
  int localPlayers = 1;
  int inputDelay = 2;        // --delay: frames, 0..4
  bool delayByHand = false;  // --delay was given: no machine adjusts its delay
  int predictionWindow = 8;  // --window: frames guessed ahead, 0..8; 0 is lockstep
  bool netStats = false;     // --netstats
  bool lateJoin = true;      // (host) false with --no-late-join: nobody joins a running match
  char playerName[16] = {};  // --name: printable, up to 15; "" when not given
  const char* feedPath = nullptr;  // --feed FILE: local input from a replay
  // Online play: --host --online makes a room at the rendezvous and hosts on
  // a free loopback port that the helper bridges the guests to;
  // --join-code CODE joins one through the helper's bridge, and
  // --watch-code CODE watches its match the same way.
  bool online = false;
  char joinCode[7] = {};
  OnlineConfig onlineConfig;  // --rendezvous, --rendezvous-ca; else the settings file's
};

inline bool playingOnline(const NetOptions& o) { return o.online || o.joinCode[0] != '\0'; }
