// A networked match in the game's own frame loop: this machine's devices (or
// a replay fed in their place) in, the rollback session, the picture with
// what networked play adds on top, the recording, the pacing.
#pragma once

#include <cstdint>
#include <string>

#include "net/net_lobby.h"
#include "net/net_packets.h"
#include "net/net_session.h"
#include "net/net_token.h"
#include "net/net_transfer.h"
#include "net/net_watch.h"
#include "replay/replay.h"
#include "platform/net.h"

struct NetMatchSetup {
  Transport* net = nullptr;
  int machine = 0;
  int peerOf[NetMachines] = {-1, -1, -1, -1};
  MatchStartPacket start;
  int window = MaxPredictionWindow;
  // This machine's devices, in the order of its slots (control sources).
  int localSources[3] = {0, 0, 0};
  int localCount = 1;
  const ReplayTape* feed = nullptr;  // its input instead of the devices
  int feedFrom = 0;  // the feed's frames the matches before this one used
  const char* recordPath = nullptr;  // the match is recorded here (version 2)
  // A client: where its token for coming back is kept while the match runs
  // ("" for nowhere). Coming back: the host's transfer and the token.
  std::string ticketPath;
  const ResumeState* resume = nullptr;
  ReturnToken token;
  WatchHost* watch = nullptr;        // (host) its spectators, fed every confirmed frame
  LobbyIdentity me;                  // (host) a machine joining the running match must match it
};

enum class NetMatchEnd : uint8_t { Ended, HostLost, Desync, Quit, HostLeft };

struct NetMatchResult {
  NetMatchEnd end = NetMatchEnd::Ended;
  int frames = 0;
  int desyncFrame = -1;
  uint8_t machinesLeft = 0;  // a bit for each machine that left during the match
  int wins[NetSlots] = {};   // each fighter's rounds won, the most the machines agreed on
  // The feed's frames the agreed match used, up to the frame it ended on
  // (the next match takes the feed from there).
  int fedFrames = 0;
  // (client) The host went while the match's last frames were sent on: the
  // lobby it comes back to will not hear that again.
  bool hostGone = false;
  NetCounters counters;
};

// Plays the agreed match to its end on this machine.
NetMatchResult playNetMatch(const NetMatchSetup& setup);
// This machine's input for one frame: each of its slots' words from its
// devices in slot order, and the shared byte (pause, menu keys, fast-forward).
MachineFrame localInput(const NetMatchSetup& setup, const NetSession& session);
