// The host's side of the lobby (net_lobby.h): who may join, which slots they
// get, and the start handshake.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "net/net_lobby_parts.h"

namespace {

// Runs the host's lobby as one small state machine per transport peer, kept in h.peers, under a
// single phase for the whole host. A Hello that passes admits() puts a peer on trial, its pong
// leads to admit(), and there it gets a machine number and slots in h.lobby, which is broadcast to
// the joined peers. startLobbyMatch copies that lobby into h.start, and goWhenReady ends the
// handshake when no peer is left in Joined. pollLobbyHost must keep running meanwhile, as it reads
// the answers and applies the timeouts.
bool joined(const LobbyPeer& p) { return p.state == LobbyPeer::Joined || p.state == LobbyPeer::Ready; }

bool validPeer(int peer) { return peer >= 0 && peer < NetMaxPeers; }

// Sends the whole lobby, so a client needs no earlier one to follow it. Peers on trial, refused or
// closing are left out.
void broadcastLobby(LobbyHost& h, Transport& net) {
  Packet p;
  p.kind = PacketKind::Lobby;
  p.lobby = h.lobby;
  for (int i = 0; i < NetMaxPeers; ++i) {
    if (joined(h.peers[i])) sendLobbyPacket(net, i, p);
  }
}

// The noted bits sit in the peer's record, which connected() resets, so a new connection on the
// same peer index gets its first drops logged again. The peer must be a valid index.
void drop(LobbyHost& h, int peer, LobbyDrop kind, const char* detail) {
  noteLobbyDrop(h.drops, h.peers[peer].noted, h.log, peer, kind, detail);
}

// The peer is told why and then left to go by itself; it is disconnected
// when it has not gone after RefuseGraceMs (a disconnect at once could
// overtake the reason on some transports).
void refuse(LobbyHost& h, Transport& net, int peer, const RefusePacket& why, int64_t now) {
  Packet p;
  p.kind = PacketKind::Refuse;
  p.refuse = why;
  sendLobbyPacket(net, peer, p);
  h.peers[peer].state = LobbyPeer::Refused;
  // timeouts() counts RefuseGraceMs from here.
  h.peers[peer].since = now;
  logLobbyLine(h.log, "network: refused peer %d: %s", peer, why.why);
}

__attribute__((format(printf, 2, 3))) RefusePacket because(RefuseReason reason, const char* format, ...) {
  RefusePacket r;
  r.reason = reason;
  va_list args;
  va_start(args, format);
  std::vsnprintf(r.why, sizeof r.why, format, args);
  va_end(args);
  return r;
}

// Judged by the joined peers, not by slot owners: with machines 1 and 3 joined the answer is 2. A
// peer on trial holds no number.
int freeMachine(const LobbyHost& h) {
  for (int m = 1; m < NetSlots; ++m) {
    bool taken = false;
    for (const LobbyPeer& p : h.peers) taken = taken || (joined(p) && p.machine == m);
    if (!taken) return m;
  }
  return -1;
}

// The lowest `count` free slots as a mask, or 0 when fewer are free.
uint8_t freeSlots(const LobbyHost& h, int count) {
  // With slots 0 and 2 owned and a count of 2, slots 1 and 3 are taken and the mask is 2 + 8 = 10.
  // With just one slot free, count ends at 1 and the result is 0, never a partial mask.
  uint8_t mask = 0;
  for (int s = 0; s < NetSlots && count > 0; ++s) {
    if (h.lobby.owners[s] != NoOwner) continue;
    mask = (uint8_t)(mask | 1u << s);
    --count;
  }
  return count == 0 ? mask : 0;
}

// Whether a machine of `players` still fits in the lobby; else why not.
bool hasRoom(const LobbyHost& h, int players, RefusePacket& no) {
  // Asked at the Hello and again at the pong, since a trial reserves nothing and another machine
  // may have taken the place in between.
  if (h.phase != HostPhase::Lobby) {
    no = because(RefuseReason::InMatch, "a match is already running");
  } else if (freeMachine(h) < 0 || freeSlots(h, players) == 0) {
    no = because(RefuseReason::Full, "the match is full");
  } else {
    return true;
  }
  return false;
}

// Whether `hello` may join; else why not.
bool admits(const LobbyHost& h, const HelloPacket& hello, RefusePacket& no) {
  // The identity is compared in the lobby phase alone. During a match these tests are passed over,
  // so that hasRoom() answers that a match is running, whatever the version.
  if (h.phase == HostPhase::Lobby && std::strcmp(hello.gameVersion, h.me.gameVersion) != 0) {
    no = because(RefuseReason::Version, "version differs: host %s, this machine %s", h.me.gameVersion,
                 hello.gameVersion);
  } else if (h.phase == HostPhase::Lobby && hello.replayVersion != h.me.replayVersion) {
    no = because(RefuseReason::Version, "replay version differs: host %d, this machine %d",
                 h.me.replayVersion, hello.replayVersion);
  } else if (h.phase == HostPhase::Lobby && hello.rulesCheck != h.me.rulesCheck) {
    no = because(RefuseReason::RulesDiffer, "the rules differ from the host's");
  } else {
    return hasRoom(h, hello.localPlayers, no);
  }
  return false;
}

// A ping on the unsequenced channel; the token before is still taken as an
// answer, for a pong that crossed the next ping.
void ping(LobbyHost& h, Transport& net, int peer, int64_t now) {
  LobbyPeer& p = h.peers[peer];
  // The counter makes two pings of the same millisecond start from different values, and the final
  // | 1u keeps a token from being 0.
  uint64_t z = (++h.pings + (uint64_t)now * 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
  const uint32_t token = (uint32_t)(z ^ (z >> 31)) | 1u;
  // Shifted before the new token is stored, so pong() can accept either of the last two.
  p.lastToken = p.token;
  p.token = token;
  p.pingedAt = now;
  Packet ping;
  ping.kind = PacketKind::Ping;
  ping.pingToken = token;
  uint8_t bytes[MaxPacketBytes];
  const int size = encodePacket(ping, bytes, MaxPacketBytes);
  // The result is not looked at: a ping that gets lost is followed by another after PingEveryMs.
  net.send(net.self, peer, NetInputs, bytes, size);
}

// A good Hello puts the peer on trial: it is let in once it answers a ping.
void hello(LobbyHost& h, Transport& net, int peer, const HelloPacket& hello, int64_t now) {
  RefusePacket no;
  // After a refusal the state is Refused, and further Hellos from this peer are dropped as out of
  // place.
  if (!admits(h, hello, no)) return refuse(h, net, peer, no, now);
  LobbyPeer& p = h.peers[peer];
  p.state = LobbyPeer::OnTrial;
  p.since = now;
  p.players = hello.localPlayers;
  // Copies the full field with its terminator; hello.name must be at least as large as p.name.
  std::memcpy(p.name, hello.name, sizeof p.name);
  ping(h, net, peer, now);
}

// The peer answered its ping: a place, if one is still free.
void admit(LobbyHost& h, Transport& net, int peer, int64_t now) {
  LobbyPeer& p = h.peers[peer];
  RefusePacket no;
  if (!hasRoom(h, p.players, no)) return refuse(h, net, peer, no, now);
  p.state = LobbyPeer::Joined;
  // The peer already counts as joined here, but its machine is still NoOwner, so freeMachine()
  // does not take it for a holder of any number.
  p.machine = (uint8_t)freeMachine(h);
  // Picked before the owners are written below; the mask then decides which entries get this
  // machine.
  p.slots = freeSlots(h, p.players);
  p.heardAt = now;
  for (int s = 0; s < NetSlots; ++s) {
    if (p.slots & (1u << s)) h.lobby.owners[s] = p.machine;
  }
  std::memcpy(h.lobby.names[p.machine], p.name, sizeof p.name);
  Packet w;
  w.kind = PacketKind::Welcome;
  w.welcome = {p.machine, p.slots};
  // The Welcome has to go before the Lobby: a waiting client drops a Lobby that comes before it
  // was welcomed.
  sendLobbyPacket(net, peer, w);
  broadcastLobby(h, net);
}

void pong(LobbyHost& h, Transport& net, int peer, uint32_t token, int64_t now) {
  LobbyPeer& p = h.peers[peer];
  // With tokens 7 and then 9 sent, a pong of either counts; once a third ping is out, 7 is too
  // old.
  if (token != p.token && token != p.lastToken) return drop(h, peer, DropOutOfPlace, "an answer to no ping");
  if (p.state == LobbyPeer::OnTrial) return admit(h, net, peer, now);
  p.heardAt = now;
}

void connected(LobbyHost& h, Transport& net, const NetEvent& e, int64_t now) {
  // Starts from an empty record, so nothing of an earlier connection on this index carries over.
  h.peers[e.peer] = LobbyPeer{};
  h.peers[e.peer].state = LobbyPeer::Connected;
  h.peers[e.peer].since = now;
  // The connect data already tells the protocol, so a mismatch is refused before any Hello is
  // read.
  if (e.connectData != NetProtocol) {
    refuse(h, net, e.peer,
           because(RefuseReason::Version, "protocol differs: host %u, this machine %u", NetProtocol,
                   e.connectData),
           now);
  }
}

// A joined machine gives its slots back.
void freePlace(LobbyHost& h, Transport& net, const LobbyPeer& p) {
  // Once the match is starting the slots stay owned, because h.start has been handed out with
  // them. Pass a copy taken while the peer was still joined; a closed or cleared record frees
  // nothing.
  if (!joined(p) || h.phase != HostPhase::Lobby) return;
  giveUpPlace(h.lobby, p.machine);
  broadcastLobby(h, net);
}

// A client leaving in the lobby frees its slots for the next one.
void disconnected(LobbyHost& h, Transport& net, int peer) {
  // Copied before the record is cleared, since freePlace() needs the old state and machine.
  const LobbyPeer p = h.peers[peer];
  h.peers[peer] = LobbyPeer{};
  freePlace(h, net, p);
}

// Such a Hello cannot be decoded, but its second byte still shows the kind, so the peer can be
// given a reason instead of a silent drop. The size is tested before that byte is read.
bool helloWithOtherProtocol(const NetEvent& e, PacketResult r) {
  return r == PacketResult::WrongVersion && e.channel == NetControl && e.size >= 2 &&
         e.bytes[1] == (uint8_t)PacketKind::Hello;
}

// Ping and Pong come on the unsequenced channel, Hello on either; all else
// on the control channel.
bool rightChannel(const Packet& packet, int channel) {
  if (packet.kind == PacketKind::Ping || packet.kind == PacketKind::Pong) return channel == NetInputs;
  return channel == NetControl || packet.kind == PacketKind::Hello;
}

void received(LobbyHost& h, Transport& net, const NetEvent& e, int64_t now) {
  LobbyPeer& p = h.peers[e.peer];
  // Counted before decoding, so a flood costs no decoding: 16 packets are handled, the 17th is
  // dropped.
  if (++p.handledThisPoll > LobbyPacketsPerPeer) return drop(h, e.peer, DropFlood, "too many at once");
  PacketExpect expect;
  expect.session = h.phase == HostPhase::Lobby ? 0 : h.start.session;
  Packet packet;
  const PacketResult r = decodePacket(e.bytes, e.size, expect, packet);
  // Free is included for packets from a peer whose record was already cleared, as after
  // CloseGraceMs.
  const bool saidNothing = p.state == LobbyPeer::Connected || p.state == LobbyPeer::Free;
  if (r != PacketResult::Ok) {
    // Just a peer still in Connected is answered; the refusal changes its state, so repeats of
    // this Hello are dropped below.
    if (p.state == LobbyPeer::Connected && helloWithOtherProtocol(e, r)) {
      return refuse(h, net, e.peer, because(RefuseReason::Version, "protocol differs"), now);
    }
    return drop(h, e.peer, DropUndecodable, packetResultName(r));
  }
  if (saidNothing && packet.kind != PacketKind::Hello) return drop(h, e.peer, DropBeforeHello, "not a hello");
  if (!rightChannel(packet, e.channel)) return drop(h, e.peer, DropOutOfPlace, "on the wrong channel");
  if (p.state == LobbyPeer::Connected) {
    p.controlHello = e.channel == NetControl;
    return hello(h, net, e.peer, packet.hello, now);
  }
  const bool listened = p.state == LobbyPeer::OnTrial || joined(p);
  // Its hello again: the client sends it once on the control channel and
  // repeats it on the unsequenced one until answered; any may come late.
  if (packet.kind == PacketKind::Hello && listened && (e.channel == NetInputs || !p.controlHello)) {
    p.controlHello = true;
    return;
  }
  if (packet.kind == PacketKind::Pong && listened) return pong(h, net, e.peer, packet.pingToken, now);
  if (packet.kind == PacketKind::Go && p.state == LobbyPeer::Joined && h.phase == HostPhase::Starting) {
    // Ready stops the pings and the repeated starts in watch(); goWhenReady() sees the change at
    // the end of the poll.
    p.state = LobbyPeer::Ready;
    return;
  }
  drop(h, e.peer, DropOutOfPlace, "not expected now");
}

void sendStart(const LobbyHost& h, Transport& net, int peer) {
  Packet p;
  p.kind = PacketKind::MatchStart;
  // Repeats carry the same session, by which a client that is already Starting knows them and
  // ignores them.
  p.matchStart = h.start;
  sendLobbyPacket(net, peer, p);
}

// Closing no longer counts as joined, so the peer gets no more lobbies and its machine number is
// free again. Its slots are not touched: a caller closing a joined peer must see to freePlace().
// The record stays until the Disconnected event or CloseGraceMs.
void closePeer(LobbyHost& h, Transport& net, int peer, int64_t now) {
  net.disconnect(net.self, peer);
  h.peers[peer].state = LobbyPeer::Closing;
  h.peers[peer].since = now;
}

// A machine in the lobby, or one that owes the start its answer: pinged
// now and then, dropped when it has not answered for too long.
void watch(LobbyHost& h, Transport& net, int peer, int64_t now) {
  LobbyPeer& p = h.peers[peer];
  const bool inLobby = h.phase == HostPhase::Lobby;
  // Nothing is watched after the start is complete, nor a peer that is Ready while others still
  // owe their answer.
  if (!inLobby && !(h.phase == HostPhase::Starting && p.state == LobbyPeer::Joined)) return;
  if (now - p.pingedAt >= PingEveryMs) {
    // Holds back the repeat right after the first MatchStart. With the start at 1000 and a ping
    // due at 1100, that ping goes alone; the one at 1350 brings the start again.
    if (!inLobby && now - h.startAt >= PingEveryMs) sendStart(h, net, peer);
    ping(h, net, peer, now);
  }
  // A last answer from before the start must not shorten the wait: heard at 900 and started at
  // 4000, a silent machine is dropped at 7000.
  const int64_t from = inLobby ? p.heardAt : std::max(p.heardAt, h.startAt);
  // Applies even to a machine that keeps answering pings: started at 4000, it must have sent its
  // Go before 19000.
  const bool overdue = !inLobby && now - h.startAt >= StartLimitMs;
  if (now - from < (inLobby ? LobbySilentMs : StartTimeoutMs) && !overdue) return;
  logLobbyLine(h.log, inLobby ? "network: machine %d stopped answering; dropped"
                              : "network: machine %d did not answer the start; dropped",
               p.machine);
  // Copied before closePeer() sets Closing, with which freePlace() would free nothing.
  const LobbyPeer was = p;
  closePeer(h, net, peer, now);
  freePlace(h, net, was);
}

// The since field is restarted at each change of state it times, so every branch measures its own
// state's age. A refused peer that stays silent is closed after 1000 ms and forgotten 3000 ms
// later.
void timeouts(LobbyHost& h, Transport& net, int64_t now) {
  for (int i = 0; i < NetMaxPeers; ++i) {
    LobbyPeer& p = h.peers[i];
    if (p.state == LobbyPeer::Connected && now - p.since >= HelloTimeoutMs) {
      logLobbyLine(h.log, "network: peer %d said no hello; dropped", i);
      closePeer(h, net, i, now);
    } else if (p.state == LobbyPeer::OnTrial && now - p.since >= TrialTimeoutMs) {
      logLobbyLine(h.log, "network: peer %d said hello and then nothing; dropped", i);
      closePeer(h, net, i, now);
    } else if (p.state == LobbyPeer::OnTrial && now - p.pingedAt >= PingEveryMs) {
      // Pings on trial are repeated, so a single lost ping or pong does not cost the machine its
      // place.
      ping(h, net, i, now);
    } else if (p.state == LobbyPeer::Refused && now - p.since >= RefuseGraceMs) {
      closePeer(h, net, i, now);
    } else if (p.state == LobbyPeer::Closing && now - p.since >= CloseGraceMs) {
      p = LobbyPeer{};  // the transport never said it went: forgotten all the same
    } else if (joined(p)) {
      watch(h, net, i, now);
    }
  }
}

// Every client that is still there has answered: Go to all of them.
void goWhenReady(LobbyHost& h, Transport& net) {
  for (const LobbyPeer& p : h.peers) {
    // Joined is the one state that holds the start up. Peers dropped by watch() are Closing and do
    // not, and with no clients at all the loop finds nothing to wait for.
    if (p.state == LobbyPeer::Joined) return;
  }
  Packet go;
  go.kind = PacketKind::Go;
  go.goSession = h.start.session;
  for (int i = 0; i < NetMaxPeers; ++i) {
    if (h.peers[i].state == LobbyPeer::Ready) sendLobbyPacket(net, i, go);
  }
  // Ends the calls from pollLobbyHost, so the Go is sent once.
  h.phase = HostPhase::Started;
}

}  // namespace

void startLobbyHost(LobbyHost& host, const LobbyIdentity& me, int localPlayers, const SetupChoices& setup,
                    int inputDelay, const char* name) {
  // Resets everything, nameAddresses included, so a caller that wants it false must set it
  // afterwards. The name must not be null.
  host = LobbyHost{};
  std::snprintf(host.lobby.names[0], sizeof host.lobby.names[0], "%s", name);
  host.me = me;
  host.lobby.setup = setup;
  host.lobby.inputDelay = (uint8_t)inputDelay;
  // With 2 local players, slots 0 and 1 belong to machine 0; a count above NetSlots is cut off.
  for (int s = 0; s < localPlayers && s < NetSlots; ++s) host.lobby.owners[s] = 0;
}

void lobbyHostEvent(LobbyHost& host, Transport& net, const NetEvent& event, int64_t nowMs) {
  // The handlers index h.peers with this number unchecked, so the test has to come first.
  if (!validPeer(event.peer)) return;
  switch (event.kind) {
    case NetEventKind::Connected: return connected(host, net, event, nowMs);
    case NetEventKind::Disconnected: return disconnected(host, net, event.peer);
    case NetEventKind::Received: return received(host, net, event, nowMs);
    case NetEventKind::None: return;
  }
}

void pollLobbyHost(LobbyHost& host, Transport& net, int64_t nowMs) {
  NetEvent event;
  for (int n = 0; n < LobbyEventsPerPoll && net.poll(net.self, event); ++n) {
    // Events are handled before the timeouts, so an answer that has already arrived saves its peer
    // from a deadline passing in this poll.
    lobbyHostEvent(host, net, event, nowMs);
  }
  for (LobbyPeer& p : host.peers) p.handledThisPoll = 0;
  timeouts(host, net, nowMs);
  // Runs after the timeouts, so a machine dropped just now no longer delays the others' Go.
  if (host.phase == HostPhase::Starting) goWhenReady(host, net);
}

void setLobbySetup(LobbyHost& host, Transport& net, const SetupChoices& setup, int inputDelay) {
  // After the start every machine holds a copy of the lobby in its MatchStart, which a change here
  // would not reach.
  if (host.phase != HostPhase::Lobby) return;
  host.lobby.setup = setup;
  host.lobby.inputDelay = (uint8_t)inputDelay;
  broadcastLobby(host, net);
}

bool startLobbyMatch(LobbyHost& host, Transport& net, uint32_t session, uint32_t matchSeed, uint32_t showSeed,
                     int64_t nowMs) {
  // Session 0 is what received() expects while no match runs, so it cannot name one.
  if (host.phase != HostPhase::Lobby || session == 0) return false;
  // A copy: later changes to host.lobby do not alter the start that sendStart() repeats.
  host.start = {session, matchSeed, showSeed, host.lobby};
  for (int i = 0; i < NetMaxPeers && host.nameAddresses && net.peerAddress != nullptr; ++i) {
    const int m = host.peers[i].machine;
    int port = 0;
    // Peers that are not joined may carry NoOwner, which must not index the address and port
    // arrays.
    if (!joined(host.peers[i]) || m <= 0 || m >= NetSlots) continue;
    if (net.peerAddress(net.self, i, &host.start.address[m], &port)) host.start.port[m] = (uint16_t)port;
  }
  host.phase = HostPhase::Starting;
  host.startAt = nowMs;
  for (int i = 0; i < NetMaxPeers; ++i) {
    if (joined(host.peers[i])) sendStart(host, net, i);
  }
  // With no clients the match is Started within this call; otherwise a Joined peer makes this
  // return at once, and the polls finish the job.
  goWhenReady(host, net);
  return true;
}

int lobbyMachineOfPeer(const LobbyHost& host, int peer) {
  // Peers on trial, refused or closing give -1, as does an index out of range.
  return validPeer(peer) && joined(host.peers[peer]) ? host.peers[peer].machine : -1;
}

int lobbyPeerOfMachine(const LobbyHost& host, int machine) {
  for (int i = 0; i < NetMaxPeers; ++i) {
    if (joined(host.peers[i]) && host.peers[i].machine == machine) return i;
  }
  return -1;
}

void lobbyHostBackFromMatch(LobbyHost& host, Transport& net, uint8_t leftMachines, int64_t nowMs) {
  host.phase = HostPhase::Lobby;
  for (LobbyPeer& p : host.peers) {
    // Back to Joined, so that the next start waits for this machine's Go again.
    if (p.state == LobbyPeer::Ready) p.state = LobbyPeer::Joined;
    // Without this the first poll would measure the silence over the whole match and drop
    // everyone.
    p.heardAt = p.pingedAt = nowMs;  // the match was their sign of life
    if (!joined(p) || p.machine >= NetSlots || !(leftMachines & (1u << p.machine))) continue;
    // Needs the machine number, so it comes before the record is cleared.
    giveUpPlace(host.lobby, p.machine);
    p = LobbyPeer{};
  }
  // Sent once after the loop, so the clients hear of all the freed slots together.
  broadcastLobby(host, net);
}
