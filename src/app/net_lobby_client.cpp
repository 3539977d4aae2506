// The client's side of the lobby (net_lobby.h): saying hello, following the
// lobby, answering the start.
#include <cstdio>

#include "app/net_lobby_parts.h"

namespace {

// The client has a single `noted` mask, whichever peer sent the packet, so each kind of drop is
// logged once until startLobbyClient clears the record.
void drop(LobbyClient& c, int peer, LobbyDrop kind, const char* detail) {
  noteLobbyDrop(c.drops, c.noted, c.log, peer, kind, detail);
}

void sayHello(LobbyClient& c, Transport& net) {
  Packet p;
  p.kind = PacketKind::Hello;
  HelloPacket& h = p.hello;
  std::snprintf(h.gameVersion, sizeof h.gameVersion, "%s", c.me.gameVersion);
  h.replayVersion = c.me.replayVersion;
  h.rulesCheck = c.me.rulesCheck;
  h.localPlayers = c.localPlayers;
  std::snprintf(h.name, sizeof h.name, "%s", c.name);
  sendLobbyPacket(net, c.hostPeer, p);
  // The state moves on without looking at the send's result; from here the host's HelloTimeoutMs
  // bounds the wait.
  c.state = ClientState::AwaitingWelcome;
}

// The start must give this machine the slots it was welcomed with.
bool ownsItsSlots(const LobbyClient& c, const LobbyPacket& lobby) {
  for (int s = 0; s < NetSlots; ++s) {
    // With `slots` 6 only owners[1] and owners[2] must be this machine; what the other slots hold
    // does not matter here.
    if ((c.slots & (1u << s)) && lobby.owners[s] != c.machine) return false;
  }
  return true;
}

// Whether `p` moves the client on; false when it is out of place.
bool take(LobbyClient& c, Transport& net, const Packet& p) {
  // AwaitingWelcome covers two moments, told apart by `welcomed`: before the Welcome, when a
  // Refuse may still come, and between the Welcome and the first Lobby.
  const bool waiting = c.state == ClientState::AwaitingWelcome;
  if (p.kind == PacketKind::Welcome && waiting && !c.welcomed) {
    // The state stays as it is: only a Lobby packet leads to InLobby, so `lobby` is filled by the
    // time that state is seen.
    c.welcomed = true;
    c.machine = p.welcome.peer;
    c.slots = p.welcome.slots;
  } else if (p.kind == PacketKind::Lobby && ((waiting && c.welcomed) || c.state == ClientState::InLobby)) {
    c.lobby = p.lobby;
    c.state = ClientState::InLobby;
  } else if (p.kind == PacketKind::Refuse && waiting && !c.welcomed) {
    c.refusal = p.refuse;
    // Set before the disconnect, so that event() does not take the disconnection that follows for
    // a lost host and the reason stays readable.
    c.state = ClientState::Refused;
    logLobbyLine(c.log, "network: the host refused this machine: %s", c.refusal.why);
    net.disconnect(net.self, c.hostPeer);
  } else if (p.kind == PacketKind::MatchStart && c.state == ClientState::InLobby &&
             ownsItsSlots(c, p.matchStart.lobby)) {
    // Kept before the state changes, because received() takes the expected session from it as soon
    // as the state is Starting. A start with the wrong slots never gets here: it is dropped and
    // the client stays in the lobby.
    c.start = p.matchStart;
    c.state = ClientState::Starting;
    Packet go;
    go.kind = PacketKind::Go;
    go.goSession = c.start.session;
    sendLobbyPacket(net, c.hostPeer, go);
  } else if (p.kind == PacketKind::Go && c.state == ClientState::Starting) {
    c.state = ClientState::Started;  // its session was checked in decoding
  } else {
    return false;
  }
  return true;
}

void received(LobbyClient& c, Transport& net, const NetEvent& e) {
  PacketExpect expect;
  const bool inMatch = c.state == ClientState::Starting || c.state == ClientState::Started;
  expect.session = inMatch ? c.start.session : 0;
  Packet packet;
  const PacketResult r = decodePacket(e.bytes, e.size, expect, packet);
  if (r != PacketResult::Ok) return drop(c, e.peer, DropUndecodable, packetResultName(r));
  if (e.channel != NetControl) return drop(c, e.peer, DropOutOfPlace, "on the inputs channel");
  if (!take(c, net, packet)) drop(c, e.peer, DropOutOfPlace, "not expected now");
}

void event(LobbyClient& c, Transport& net, const NetEvent& e, int& handled) {
  // Packets from other peers are dropped before they count, so they use up none of the host's
  // share.
  if (e.peer != c.hostPeer) {
    if (e.kind == NetEventKind::Received) drop(c, e.peer, DropOutOfPlace, "not from the host");
    return;
  }
  if (e.kind == NetEventKind::Connected && c.state == ClientState::Connecting) return sayHello(c, net);
  if (e.kind == NetEventKind::Disconnected && c.state != ClientState::Refused) {
    if (c.state != ClientState::HostLost) logLobbyLine(c.log, "network: the host is gone");
    c.state = ClientState::HostLost;
    return;
  }
  if (e.kind != NetEventKind::Received) return;
  // Counted before decoding: the 16th packet of a poll is still handled, the 17th is dropped
  // unread.
  if (++handled > LobbyPacketsPerPeer) return drop(c, e.peer, DropFlood, "too many at once");
  received(c, net, e);
}

}  // namespace

void startLobbyClient(LobbyClient& client, Transport& net, const char* address, int port,
                      const LobbyIdentity& me, int localPlayers, const char* name) {
  // Everything from an earlier connection goes, the counters and the log too, so `me` and `name`
  // must not point into `client` itself.
  client = LobbyClient{};
  client.me = me;
  client.localPlayers = (uint8_t)localPlayers;
  std::snprintf(client.name, sizeof client.name, "%s", name ? name : "");
  client.hostPeer = net.connect(net.self, address, port, NetProtocol);
  client.state = client.hostPeer < 0 ? ClientState::HostLost : ClientState::Connecting;
  if (client.hostPeer < 0) logLobbyLine(client.log, "network: cannot connect to %s:%d", address, port);
}

void pollLobbyClient(LobbyClient& client, Transport& net, int64_t nowMs) {
  (void)nowMs;  // the client waits on the host, whose timeouts decide
  NetEvent e;
  int handled = 0;
  // The count is tested before the transport is asked, so no event is taken out and then lost at
  // the limit; the rest wait for the next poll.
  for (int n = 0; n < LobbyEventsPerPoll && net.poll(net.self, e); ++n) event(client, net, e, handled);
}

void lobbyClientBackFromMatch(LobbyClient& client) {
  // Machine, slots and `welcomed` are kept, since the next start is checked against the same
  // slots. Call this before polling again: a Lobby packet taken while still Started is dropped as
  // out of place.
  if (client.state == ClientState::Started) client.state = ClientState::InLobby;
}
