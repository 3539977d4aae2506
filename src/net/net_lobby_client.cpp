// The client's side of the lobby (net_lobby.h): saying hello, answering the
// host's pings, following the lobby, answering the start; giving up on a
// host that does not answer.
#include <cstdio>

#include "net/net_lobby_parts.h"
#include "net/net_return_wire.h"

namespace {

// Takes one client from the connection to the started match. Each pollLobbyClient hands transport
// events to event(), which deals with connects, disconnects and invites and passes other packets
// through received() to take(), where the state decides whether a packet is in place. After the
// events the poll checks its deadlines and repeats the Hello. Two clocks drive those deadlines:
// progressAt until the welcome, heardAt in the lobby.
void drop(LobbyClient& c, int peer, LobbyDrop kind, const char* detail) {
  noteLobbyDrop(c.drops, c.noted, c.log, peer, kind, detail);
}

bool sendUnsequenced(Transport& net, int peer, const Packet& packet) {
  uint8_t bytes[MaxPacketBytes];
  const int size = encodePacket(packet, bytes, MaxPacketBytes);
  return size > 0 && net.send(net.self, peer, NetInputs, bytes, size);
}

// The Hello goes on the control channel once and on the unsequenced one
// until the host answers, so that a lost one is not left to the control
// channel's ever slower resends.
void sayHello(LobbyClient& c, Transport& net, int64_t now, bool again) {
  const Packet p = helloPacket(c.me, c.localPlayers, c.name);
  if (!again) sendLobbyPacket(net, c.hostPeer, p);
  sendUnsequenced(net, c.hostPeer, p);
  // Restarts the gap pollLobbyClient keeps between repeated Hellos.
  c.helloAt = now;
  c.state = ClientState::AwaitingWelcome;
}

void answerPing(LobbyClient& c, Transport& net, uint32_t token, int64_t now) {
  Packet pong;
  pong.kind = PacketKind::Pong;
  pong.pingToken = token;
  sendUnsequenced(net, c.hostPeer, pong);
  // A ping proves the host has read a Hello, so the repeats stop. Before the welcome it also
  // restarts the ReachTimeoutMs wait; afterwards progressAt is no longer looked at.
  c.pinged = true;
  if (!c.welcomed) c.progressAt = now;
}

// The start must give this machine the slots it was welcomed with.
bool ownsItsSlots(const LobbyClient& c, const LobbyPacket& lobby) {
  // With slots 4 (slot 2) and machine 2, owners[2] must be 2. Further slots given to this machine
  // are not looked at.
  for (int s = 0; s < NetSlots; ++s) {
    if ((c.slots & (1u << s)) && lobby.owners[s] != c.machine) return false;
  }
  return true;
}

void answerStart(LobbyClient& c, Transport& net, const MatchStartPacket& start) {
  // Stored first, because the Go names this session and received() decodes against it as soon as
  // the state is Starting.
  c.start = start;
  c.state = ClientState::Starting;
  Packet go;
  go.kind = PacketKind::Go;
  go.goSession = c.start.session;
  sendLobbyPacket(net, c.hostPeer, go);
}

// Whether `p` moves the client on; false when it is out of place.
bool take(LobbyClient& c, Transport& net, const Packet& p, int64_t now) {
  const bool waiting = c.state == ClientState::AwaitingWelcome;
  if (p.kind == PacketKind::Ping) {
    if (!waiting && c.state != ClientState::InLobby && c.state != ClientState::Starting) return false;
    answerPing(c, net, p.pingToken, now);
  } else if (p.kind == PacketKind::Welcome && waiting && !c.welcomed) {
    // The state stays AwaitingWelcome here; the Lobby that follows moves it to InLobby, and is
    // taken just because welcomed is now set.
    c.welcomed = true;
    c.machine = p.welcome.peer;
    c.slots = p.welcome.slots;
  } else if (p.kind == PacketKind::Lobby && ((waiting && c.welcomed) || c.state == ClientState::InLobby)) {
    // Each Lobby is a full copy and replaces the last one, so nothing has to be merged.
    c.lobby = p.lobby;
    c.state = ClientState::InLobby;
  } else if (p.kind == PacketKind::Refuse && waiting && !c.welcomed) {
    c.refusal = p.refuse;
    // Set before the disconnect, so that the Disconnected event it may bring leaves Refused
    // standing instead of turning it into HostLost.
    c.state = ClientState::Refused;
    logLobbyLine(c.log, "network: the host refused this machine: %s", c.refusal.why);
    net.disconnect(net.self, c.hostPeer);
  } else if (p.kind == PacketKind::MatchStart && c.state == ClientState::InLobby &&
             ownsItsSlots(c, p.matchStart.lobby)) {
    answerStart(c, net, p.matchStart);
  } else if (p.kind == PacketKind::MatchStart && c.state == ClientState::Starting &&
             p.matchStart.session == c.start.session) {
    // Sent again before this machine's answer reached the host: answered.
  } else if (p.kind == PacketKind::Go && c.state == ClientState::Starting) {
    c.state = ClientState::Started;  // its session was checked in decoding
  } else {
    return false;
  }
  return true;
}

void received(LobbyClient& c, Transport& net, const NetEvent& e, int64_t now) {
  // Noted before decoding: even a packet dropped below shows that the host is alive.
  c.heardAt = now;
  PacketExpect expect;
  const bool inMatch = c.state == ClientState::Starting || c.state == ClientState::Started;
  // Outside a match the expected session is 0; from Starting on it is the one the start named.
  expect.session = inMatch ? c.start.session : 0;
  Packet packet;
  const PacketResult r = decodePacket(e.bytes, e.size, expect, packet);
  if (r != PacketResult::Ok) return drop(c, e.peer, DropUndecodable, packetResultName(r));
  // Both sides must agree: a Ping has to come on NetInputs, and everything else has to come on
  // another channel.
  if ((e.channel == NetInputs) != (packet.kind == PacketKind::Ping)) {
    return drop(c, e.peer, DropOutOfPlace, "on the wrong channel");
  }
  if (!take(c, net, packet, now)) drop(c, e.peer, DropOutOfPlace, "not expected now");
}

void giveUp(LobbyClient& c, Transport& net, const char* why) {
  logLobbyLine(c.log, "network: could not reach %s:%d (%s)", c.address, c.port, why);
  // Unreachable is final for event(), so a Disconnected that follows neither logs again nor
  // changes the state.
  c.state = ClientState::Unreachable;
  net.disconnect(net.self, c.hostPeer);
}

// Tells a host that was never reached from one that was lost: a disconnect while this holds ends
// in Unreachable, a later one in HostLost.
bool beforeWelcome(const LobbyClient& c) {
  return c.state == ClientState::Connecting || (c.state == ClientState::AwaitingWelcome && !c.welcomed);
}

// The host runs a match and asks this machine in at its next round: what
// comes next on this connection is the return's (ReturnClient).
void invited(LobbyClient& c, const NetEvent& e) {
  ReturnReader in{e.bytes, e.size};
  c.start.session = (uint32_t)in.get(4);
  c.state = ClientState::JoiningLate;
  logLobbyLine(c.log, "network: a match is running; this machine joins it at its next round");
}

void event(LobbyClient& c, Transport& net, const NetEvent& e, int& handled, int64_t now) {
  if (e.peer != c.hostPeer) {
    if (e.kind == NetEventKind::Received) drop(c, e.peer, DropOutOfPlace, "not from the host");
    return;
  }
  if (e.kind == NetEventKind::Connected && c.state == ClientState::Connecting) {
    c.progressAt = now;
    return sayHello(c, net, now, false);
  }
  // Must stay ahead of the general disconnect case below, which would report HostLost for a host
  // that never welcomed this machine.
  if (e.kind == NetEventKind::Disconnected && beforeWelcome(c)) return giveUp(c, net, "the host closed");
  if (e.kind == NetEventKind::Disconnected && c.state != ClientState::Refused &&
      c.state != ClientState::Unreachable) {
    if (c.state != ClientState::HostLost) logLobbyLine(c.log, "network: the host is gone");
    c.state = ClientState::HostLost;
    return;
  }
  if (e.kind != NetEventKind::Received) return;
  // An invite is written by the return's wire code, not as a lobby packet, so it is picked out
  // before the lobby's count and decoding.
  if (returnKindOf(e) == KindInvite && beforeWelcome(c)) return invited(c, e);
  // Counts over the whole poll: 16 packets are handled, the 17th is dropped and does not refresh
  // heardAt.
  if (++handled > LobbyPacketsPerPeer) return drop(c, e.peer, DropFlood, "too many at once");
  received(c, net, e, now);
}

}  // namespace

void startLobbyClient(LobbyClient& client, Transport& net, const char* address, int port,
                      const LobbyIdentity& me, int localPlayers, const char* name, int64_t nowMs) {
  client = LobbyClient{};
  client.me = me;
  client.localPlayers = (uint8_t)localPlayers;
  std::snprintf(client.name, sizeof client.name, "%s", name ? name : "");
  std::snprintf(client.address, sizeof client.address, "%s", address ? address : "");
  client.port = port;
  client.progressAt = nowMs;
  // A negative peer means the attempt could not even begin; the state then goes straight to
  // Unreachable without waiting for a timeout.
  client.hostPeer = net.connect(net.self, address, port, NetProtocol);
  client.state = client.hostPeer < 0 ? ClientState::Unreachable : ClientState::Connecting;
  if (client.hostPeer < 0) logLobbyLine(client.log, "network: cannot connect to %s:%d", address, port);
}

void pollLobbyClient(LobbyClient& client, Transport& net, int64_t nowMs) {
  NetEvent e;
  int handled = 0;
  // Events come before the deadlines, so an answer already waiting in the transport counts in
  // time. The bound keeps a busy transport from holding the caller here.
  for (int n = 0; n < LobbyEventsPerPoll && net.poll(net.self, e); ++n) event(client, net, e, handled, nowMs);
  // Last heard at 10000, the host is given up at 15000.
  if (client.state == ClientState::InLobby && nowMs - client.heardAt >= LobbySilentMs) {
    logLobbyLine(client.log, "network: the host stopped answering");
    client.state = ClientState::HostLost;
    net.disconnect(net.self, client.hostPeer);
    return;
  }
  if (!beforeWelcome(client)) return;
  if (nowMs - client.progressAt >= ReachTimeoutMs) return giveUp(client, net, "no answer");
  // Repeats stop at the first ping. With the last Hello at 1000, the next goes out at 1250 or
  // later.
  const bool helloDue = client.state == ClientState::AwaitingWelcome && !client.pinged;
  if (helloDue && nowMs - client.helloAt >= PingEveryMs) sayHello(client, net, nowMs, true);
}

void lobbyClientBackFromMatch(LobbyClient& client, uint8_t leftMachines, int64_t nowMs) {
  // Any other state stays as it is, so a host lost in the meantime remains lost.
  if (client.state == ClientState::Started) client.state = ClientState::InLobby;
  client.heardAt = nowMs;  // the match was the host's sign of life
  // Machine 0, the host, is skipped. A mask of 6 gives up the places of machines 1 and 2.
  for (int m = 1; m < NetSlots; ++m) {
    if (leftMachines & (1u << m)) giveUpPlace(client.lobby, m);
  }
}

void clientReachLine(const LobbyClient& client, char* line, int size) {
  const bool trying = beforeWelcome(client);
  if (!trying && client.state != ClientState::Unreachable) {
    // Clears the line, so the caller shows no stale text once the host has answered.
    if (size > 0) line[0] = '\0';
    return;
  }
  std::snprintf(line, (size_t)size, "%s %s:%d", trying ? "TRYING TO REACH" : "COULD NOT REACH", client.address,
                client.port);
}
