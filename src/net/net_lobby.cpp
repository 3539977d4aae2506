// The parts of the lobby both sides use (net_lobby_parts.h).
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "net/net_lobby_parts.h"
#include "replay/replay.h"

// Holds the helpers host and client share: building the identity and the Hello, naming states and
// drops, clearing a machine's place, sending on the control channel, and logging. The functions
// keep no state of their own; drop counters, noted bits and log belong to the caller's record.
// noteLobbyDrop counts a drop, and passes it on to logLobbyLine the first time its kind's bit is
// missing.
LobbyIdentity thisGame(uint64_t rulesCheck) {
  LobbyIdentity me;
  std::snprintf(me.gameVersion, sizeof me.gameVersion, "%s", QUENTARISO_VERSION);
  me.replayVersion = (uint16_t)ReplayVersion;
  me.rulesCheck = rulesCheck;
  return me;
}

Packet helloPacket(const LobbyIdentity& me, int localPlayers, const char* name) {
  Packet p;
  p.kind = PacketKind::Hello;
  HelloPacket& h = p.hello;
  std::snprintf(h.gameVersion, sizeof h.gameVersion, "%s", me.gameVersion);
  h.replayVersion = me.replayVersion;
  h.rulesCheck = me.rulesCheck;
  h.localPlayers = (uint8_t)localPlayers;
  std::snprintf(h.name, sizeof h.name, "%s", name);
  return p;
}

const char* lobbyDropName(LobbyDrop kind) {
  static const char* const names[LobbyDropKinds] = {"undecodable", "before its hello", "out of place",
                                                    "over its share"};
  return kind < LobbyDropKinds ? names[kind] : "?";
}

const char* clientStateName(ClientState state) {
  switch (state) {
    case ClientState::Connecting: return "connecting to the host";
    case ClientState::AwaitingWelcome: return "waiting for the host's welcome";
    case ClientState::InLobby: return "in the lobby";
    case ClientState::Refused: return "refused by the host";
    case ClientState::Unreachable: return "the host could not be reached";
    case ClientState::Starting: return "starting the match";
    case ClientState::Started: return "the match has started";
    case ClientState::JoiningLate: return "joining the running match";
    case ClientState::HostLost: return "the host is gone";
  }
  return "?";
}

// Changes this copy of the lobby and sends nothing; the host's callers broadcast afterwards. The
// range check keeps machine 0's name and stops an index outside the names.
void giveUpPlace(LobbyPacket& lobby, int machine) {
  for (uint8_t& owner : lobby.owners) {
    if (owner == machine) owner = NoOwner;
  }
  if (machine > 0 && machine < NetSlots) lobby.names[machine][0] = '\0';
}

bool sendLobbyPacket(Transport& net, int peer, const Packet& packet) {
  uint8_t bytes[MaxPacketBytes];
  const int size = encodePacket(packet, bytes, MaxPacketBytes);
  return size > 0 && net.send(net.self, peer, NetControl, bytes, size);
}

// With all 8 lines in use, a new one just raises lost until the caller clears count. A longer text
// is cut to 95 characters and its terminator.
void logLobbyLine(LobbyLog& log, const char* format, ...) {
  if (log.count >= LobbyLogLines) {
    ++log.lost;
    return;
  }
  va_list args;
  va_start(args, format);
  std::vsnprintf(log.lines[log.count++], LobbyLogWidth, format, args);
  va_end(args);
}

void noteLobbyDrop(int (&drops)[LobbyDropKinds], uint8_t& noted, LobbyLog& log, int peer, LobbyDrop kind,
                   const char* detail) {
  // Counted before the early return, so the totals include repeats that are not logged. For kind 2
  // the bit is 4.
  ++drops[kind];
  const uint8_t bit = (uint8_t)(1u << kind);
  if (noted & bit) return;
  noted |= bit;
  logLobbyLine(log, "network: dropped a packet from peer %d: %s (%s)", peer, lobbyDropName(kind), detail);
}
