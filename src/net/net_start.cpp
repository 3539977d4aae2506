#include "net/net_start.h"

#include "core/names.h"

SetupChoices netMatchSetup(const LobbyPacket& lobby) {
  SetupChoices setup = lobby.setup;
  for (int slot = 0; slot < NetSlots; ++slot) {
    setup.controls[slot] = lobby.owners[slot] == NoOwner ? SourceComputer : SourcePad1 + slot;
  }
  return setup;
}
