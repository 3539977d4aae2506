// The words the screens of networked play show, drawn by the asset
// generator as strips at the foot of the `select` sheet, under the key help
// (core/key_help.h), one a strip. Both read this table, so the strip the
// game picks always holds the words it means.
#pragma once

#include "core/key_help.h"

enum NetWord {
  NetWordHost,      // machine 0, where it owns a slot
  NetWordMachine2,  // machines 1 to 3 as the players count them
  NetWordMachine3,
  NetWordMachine4,
  NetWordYou,
  NetWordWaitingForStart,
  NetWordHostGone,
  NetWordRefused,
  NetWordWaitingFor1,  // "WAITING FOR PLAYER n", slots 0 to 3
  NetWordWaitingFor2,
  NetWordWaitingFor3,
  NetWordWaitingFor4,
  NetWordCount
};

struct NetWordLine {
  const char* words;
  bool centred;  // centred in the strip; otherwise from its left edge, at
                 // the column of the options page's values
};

inline constexpr NetWordLine netWordLines[NetWordCount] = {
    {"HOST", false},
    {"MACHINE 2", false},
    {"MACHINE 3", false},
    {"MACHINE 4", false},
    {"YOU", false},
    {"WAITING FOR THE HOST TO START", true},
    {"THE HOST HAS GONE", true},
    {"THE HOST REFUSED TO LET YOU JOIN", true},
    {"WAITING FOR PLAYER 1", true},
    {"WAITING FOR PLAYER 2", true},
    {"WAITING FOR PLAYER 3", true},
    {"WAITING FOR PLAYER 4", true},
};

// The strips: full sheet width, a menu row high, from the foot of the key help.
constexpr int NetWordTop = HelpLineTop + HelpLineH * HelpLineCount, NetWordW = 448, NetWordH = 32;
constexpr int netWordY(int word) { return NetWordTop + NetWordH * word; }
// Where the strips end; the screens' own words follow (core/screen_words.h).
constexpr int NetWordEnd = netWordY(NetWordCount);

// The word naming machine `m` (0 to 3).
constexpr int netMachineWord(int m) { return m == 0 ? NetWordHost : NetWordMachine2 + m - 1; }
