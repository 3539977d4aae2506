/*
 * Turns the host's lobby into a match setup, which a recording's header then takes over together
 * with both seeds.
 */
#include "net/net_start.h"

#include "core/names.h"

ReplayHeader netRecordingHeader(const MatchStartPacket& start) {
  ReplayHeader header;
  header.version = NetReplayVersion;
  header.matchSeed = (int)start.matchSeed;
  header.showSeed = (int)start.showSeed;
  header.setup = netMatchSetup(start.lobby);
  return header;
}

SetupChoices netMatchSetup(const LobbyPacket& lobby) {
  SetupChoices setup = lobby.setup;
  for (int slot = 0; slot < NetSlots; ++slot) {
    // Counts on the pad sources being numbered in slot order: slot 2 reads SourcePad1 + 2.
    setup.controls[slot] = lobby.owners[slot] == NoOwner ? SourceComputer : SourcePad1 + slot;
  }
  return setup;
}
