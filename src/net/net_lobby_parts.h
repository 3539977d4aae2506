// What the host and the client sides of the lobby (net_lobby.h) share:
// sending a packet, taking one in, counting what is dropped.
#pragma once

#include "net/net_lobby.h"

// A machine that goes takes its slots and its name with it.
void giveUpPlace(LobbyPacket& lobby, int machine);
// Encodes `packet` and sends it on the control channel; false when the
// transport would not take it.
bool sendLobbyPacket(Transport& net, int peer, const Packet& packet);
// A printf-style line in `log`, or counted as lost when it is full.
void logLobbyLine(LobbyLog& log, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Counts a drop of `kind` from `peer`, with a line the first time that peer
// sends that kind (`noted` holds one bit per kind).
void noteLobbyDrop(int (&drops)[LobbyDropKinds], uint8_t& noted, LobbyLog& log, int peer, LobbyDrop kind,
                   const char* detail);
