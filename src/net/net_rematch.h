// What a networked game carries from one match to the next: the fed
// replay's place, each match's own recording, and the lobby's line that
// every machine prints as it comes back.
#pragma once

#include <string>

#include "net/net_packets.h"
#include "replay/replay.h"

// Where match `number` (1 for the first) is recorded with --record `path`:
// the first at `path` itself, each later one with "-2", "-3" ... before the
// file name's extension ("m.replay", "m-2.replay"), or at its end.
std::string matchRecordingPath(const char* path, int number);
// Whether the feed from its frame `from` on still presses a key: a feed
// that does not could never take a match to its end.
bool feedPressesFrom(const ReplayTape& feed, int from);
// The host's choices in words: "STANDARD BATTLE  SPEED 4  FALLING BOMBS ON
// 180 SEC  ENDLESS  DELAY 2".
void lobbyChoicesLine(const LobbyPacket& lobby, char* line, int size);
// "back in the lobby: " and the choices, then each slot's machine (1 to 4)
// or "-" for the computer: "...; slots 1 2 - -".
void backInLobbyLine(const LobbyPacket& lobby, char* line, int size);
