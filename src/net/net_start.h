// The setup a networked match starts with, from the host's lobby.
#pragma once

#include "core/setup_choices.h"
#include "net/net_packets.h"
#include "replay/replay.h"

// The setup every machine starts the match with: the host's choices, each
// slot a machine owns read from that slot's joypad word (which the frame's
// input fills from the network), every other slot played by the computer.
SetupChoices netMatchSetup(const LobbyPacket& lobby);
// The head of a recording of the match `start` begins: the players' and the
// spectators' alike.
ReplayHeader netRecordingHeader(const MatchStartPacket& start);
