// A networked match begins alike on every machine.
#pragma once

#include "app/net_packets.h"
#include "core/setup_choices.h"

// The setup every machine starts the match with: the host's choices, each
// slot a machine owns read from that slot's joypad word (which the frame's
// input fills from the network), every other slot played by the computer.
SetupChoices netMatchSetup(const LobbyPacket& lobby);
// From a fresh match: both generators seeded, the setup chosen and the match
// started as the setup menu starts it. The next frame is the match's first.
void startNetMatch(int matchSeed, int showSeed, const SetupChoices& setup);
// The computer plays the slots in `slots` from now on (their machine left).
// Played again from an earlier frame, the match takes them over again there.
void takeOverSlots(uint8_t slots);
