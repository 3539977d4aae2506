// What the screens show of networked play: a small record the frame loop
// fills from the lobby and the rollback session, and the scenes read. It is
// presentation only, never part of the match record: nothing here may
// change what the rules do, and with `active` false every screen looks and
// behaves as in a game on one machine.
#pragma once

#include <cstdint>

// The machines of one networked game: 0 is the host, 1 to 3 its clients.
constexpr int NetMachineCount = 4;
// An owner that is not a machine: the slot is played by the computer, or
// nobody plays it.
constexpr uint8_t NetOwnerComputer = 0xFE, NetOwnerNobody = 0xFF;

// What a joined machine waits for before the match (NetView::waitingPhase).
// While it reaches for the host, or once it gave up, the page is bare but
// for the frame loop's line naming the address.
enum NetWaitingPhase {
  NetNotWaiting = 0, NetWaitingForStart = 1, NetHostGone = 2, NetRefused = 3, NetReachingHost = 4
};

struct NetView {
  bool active = false;  // a networked game is running (lobby or match)
  bool host = false;
  int machine = 0;      // this machine: 0 the host, 1 to 3 a client
  // Per fighter slot: the machine that plays it, or NetOwnerComputer /
  // NetOwnerNobody.
  uint8_t owners[4] = {NetOwnerNobody, NetOwnerNobody, NetOwnerNobody, NetOwnerNobody};
  // Per machine: its player's name as the host sent it ("" for none).
  char names[NetMachineCount][16] = {};
  // The machine whose pause opened the pause menu the frame played with
  // (-1: none). It comes from the input every machine plays, so every
  // machine names the same one.
  int pausedBy = -1;
  int waitingForSlot = -1;  // the match waits for this slot's input (-1: it does not)
  int waitingPhase = NetNotWaiting;
  // The network figures line.
  bool showStats = false;
  // The round trip to each other machine this one talks to, -1 where none.
  int roundTripMs[NetMachineCount] = {-1, -1, -1, -1};
  int replayedPerSecond = 0, framesAhead = 0;
};

inline NetView netView;

// The width of a letter of a name in the game's text.
constexpr int NetNameLetterW = 10;

// The slot is played on a machine other than this one.
inline bool slotPlayedElsewhere(const NetView& v, int slot) {
  if (!v.active || slot < 0 || slot > 3) return false;
  const int owner = v.owners[slot];
  return owner < NetMachineCount && owner != v.machine;
}

// Machine `m`'s player name, or nullptr when it has none or is no machine.
inline const char* machineName(const NetView& v, int m) {
  if (m < 0 || m >= NetMachineCount || v.names[m][0] == '\0') return nullptr;
  return v.names[m];
}
