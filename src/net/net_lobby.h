// Networked play before the match: machines joining a host, the lobby they
// all see, and the start handshake. A star: the host is machine 0 and serves
// up to three clients, machines 1 to 3. Each side is a plain record driven by
// its poll function with the time in milliseconds, working only through a
// Transport, so a test runs four machines on one in-memory network.
//
//   client                     host
//   connect (data NetProtocol) ->
//   Hello                      -> Refuse (and a disconnect), or
//                              <- Ping{token}           (on trial)
//   Pong{token}                ->
//                              <- Welcome{machine, slots}, Lobby
//                              <- Lobby (on every change), Ping now and then
//   Pong{token}                ->
//                              <- MatchStart{session, seeds, lobby}
//   Go{session}                ->
//                              <- Go{session} once every client answered
//
// A machine holds a place only once it has answered a ping after its Hello,
// and keeps it only while it answers the pings that follow: a stranger that
// connects, or says Hello and then nothing, holds a connection for a moment
// and never a place. Hello, Ping and Pong also go on the unsequenced
// channel, again and again until they are answered, so that a lossy link's
// resends (which ENet spaces further and further apart) never make a
// machine look gone: every deadline counts from the last answer.
//
// Every packet is decoded with its checks. Anything undecodable, out of
// place or from a peer that has not said Hello is dropped and counted, never
// trusted; a peer that floods is cut to a few packets a poll.
#pragma once

#include <cstdint>

#include "net/net_packets.h"
#include "platform/net.h"

// ---- what both sides share ------------------------------------------------------------

// What must be the same on every machine of a match.
struct LobbyIdentity {
  char gameVersion[MaxVersionText + 1] = {};
  uint16_t replayVersion = 0;
  uint64_t rulesCheck = 0;
};
// This program's version and replay version with `rulesCheck`.
LobbyIdentity thisGame(uint64_t rulesCheck);
// The Hello a machine of `me` says, with its players and its player's name.
Packet helloPacket(const LobbyIdentity& me, int localPlayers, const char* name);

enum LobbyDrop : uint8_t {
  DropUndecodable,  // decodePacket said no
  DropBeforeHello,  // from a peer that has not said Hello
  DropOutOfPlace,   // a good packet at the wrong moment, on the wrong channel or from the wrong side
  DropFlood,        // over a peer's share of one poll
  LobbyDropKinds
};
const char* lobbyDropName(LobbyDrop kind);

// Lines for stderr, kept until the caller prints them and clears `count`:
// one the first time each kind of drop comes from a peer, one for each peer
// dropped at the start. Lines beyond the room are only counted.
constexpr int LobbyLogLines = 8, LobbyLogWidth = 96;
struct LobbyLog {
  char lines[LobbyLogLines][LobbyLogWidth] = {};
  int count = 0;
  int lost = 0;
};

// The bounds of one poll: events taken from the transport, and packets
// handled from one peer (the rest of that peer's are dropped, counted).
constexpr int LobbyEventsPerPoll = 512;
constexpr int LobbyPacketsPerPeer = 16;

// ---- the host -------------------------------------------------------------------------

// How long a connected peer may take to say Hello (counted from its
// connection's completion); how long one that said Hello has to answer the
// ping that follows; how often the host pings the machines in the lobby and
// those that owe it their answer to the start; how long such a machine may
// be silent before it loses its place (in the lobby) or is dropped (at the
// start, counted from its last answer or the start, whichever is later);
// how long a machine that answers pings may take to answer the start all
// the same; how long a refused peer has to leave by itself and a closed one
// to be gone.
constexpr int HelloTimeoutMs = 1500, TrialTimeoutMs = 3000, PingEveryMs = 250, LobbySilentMs = 5000,
              StartTimeoutMs = 3000, StartLimitMs = 15000, RefuseGraceMs = 1000, CloseGraceMs = 3000;

struct LobbyPeer {
  // Connected: no Hello yet; OnTrial: a good Hello, its ping not answered
  // yet (it holds no place); Joined: in the lobby; Ready: answered the start.
  enum State : uint8_t { Free, Connected, OnTrial, Joined, Ready, Refused, Closing } state = Free;
  uint8_t machine = NoOwner;  // 1..3 once joined
  uint8_t slots = 0;          // the mask it owns
  uint8_t players = 1;        // asked for in its Hello
  char name[MaxNameText + 1] = {};
  int64_t since = 0;    // connected, said Hello, refused or closed at
  int64_t heardAt = 0;  // joined: its last answer to a ping
  int64_t pingedAt = -PingEveryMs;
  uint32_t token = 0, lastToken = 0;  // the latest ping's and the one before
  bool controlHello = false;          // its Hello on the control channel has come
  uint8_t noted = 0;  // drop kinds already in the log, one bit each
  int handledThisPoll = 0;
};

enum class HostPhase : uint8_t { Lobby, Starting, Started };

struct LobbyHost {
  LobbyIdentity me;
  HostPhase phase = HostPhase::Lobby;
  LobbyPacket lobby;  // the setup, the input delay and each slot's owner
  LobbyPeer peers[NetMaxPeers];
  MatchStartPacket start;  // once started: what the session plays
  // The start names where each client is seen, for their direct links (not
  // in online play, where the host sees every client at its helper's bridge).
  bool nameAddresses = true;
  int64_t startAt = 0;
  uint32_t pings = 0;  // pings sent, mixed into each one's token
  int drops[LobbyDropKinds] = {};
  LobbyLog log;
};

// The host's own `localPlayers` (1..3) take slots 0 upward; `name` is its
// player's (printable, up to 15; "" for none), sent with every lobby as
// each joined machine's is. The caller binds the transport (its host call) first.
void startLobbyHost(LobbyHost& host, const LobbyIdentity& me, int localPlayers, const SetupChoices& setup,
                    int inputDelay, const char* name = "");
// Handles what arrived, refuses, times out. After the start the session reads
// the transport itself and may hand the lobby what is not the match's through
// lobbyHostEvent: a late joiner is refused there.
void pollLobbyHost(LobbyHost& host, Transport& net, int64_t nowMs);
void lobbyHostEvent(LobbyHost& host, Transport& net, const NetEvent& event, int64_t nowMs);
// A change of the setup or the delay (0..MaxInputDelay), sent to every
// client. Only in the lobby.
void setLobbySetup(LobbyHost& host, Transport& net, const SetupChoices& setup, int inputDelay);
// Sends MatchStart to every client, and again with each ping to one that
// has not answered (a machine still ending the last match may not have read
// it); false outside the lobby or for session 0.
// Clients that fall silent for StartTimeoutMs, or have not answered after
// StartLimitMs, are dropped; they keep
// their slots in the MatchStart every machine holds, and have no peer.
bool startLobbyMatch(LobbyHost& host, Transport& net, uint32_t session, uint32_t matchSeed, uint32_t showSeed,
                     int64_t nowMs);
// After the match, back to the lobby: machines that left during it (a bit
// per machine in `leftMachines`) give up their slots; everyone hears the lobby.
void lobbyHostBackFromMatch(LobbyHost& host, Transport& net, uint8_t leftMachines, int64_t nowMs);
// The machine (1..3) on transport peer `peer`, or -1 when none is in the match or lobby.
int lobbyMachineOfPeer(const LobbyHost& host, int peer);
// The transport peer of `machine`, or -1.
int lobbyPeerOfMachine(const LobbyHost& host, int machine);

// ---- the client -----------------------------------------------------------------------

enum class ClientState : uint8_t {
  Connecting,
  AwaitingWelcome,
  InLobby,
  Refused,
  Unreachable,  // the host never answered, or went before welcoming this machine
  Starting,
  Started,
  JoiningLate,  // the match runs: invited into it at its next round (start.session is its session)
  HostLost
};

struct LobbyClient {
  LobbyIdentity me;
  uint8_t localPlayers = 1;
  char name[MaxNameText + 1] = {};
  ClientState state = ClientState::HostLost;
  int hostPeer = -1;          // the host's peer id on this transport
  uint8_t machine = NoOwner;  // from Welcome
  uint8_t slots = 0;
  bool welcomed = false;
  char address[64] = {};  // the host as the player named it
  int port = 0;
  int64_t progressAt = 0;   // the start, the connection or the host's last ping before the welcome
  int64_t helloAt = -PingEveryMs;  // the last Hello sent
  bool pinged = false;             // the host has pinged: no more Hellos
  int64_t heardAt = 0;             // the host's last packet, or the return from a match
  LobbyPacket lobby;       // valid from InLobby on
  MatchStartPacket start;  // valid from Starting on
  RefusePacket refusal;    // when Refused: the reason and its text
  int drops[LobbyDropKinds] = {};
  uint8_t noted = 0;
  LobbyLog log;
};

// Connects to `address`:`port` with the protocol as the connect data;
// Unreachable at once when the transport cannot even try (a name not found).
void startLobbyClient(LobbyClient& client, Transport& net, const char* address, int port,
                      const LobbyIdentity& me, int localPlayers, const char* name, int64_t nowMs);
// How long the client waits for the host's next sign of life (the
// connection, a ping, the welcome) before it gives up, Unreachable. In the
// lobby, where the host pings every PingEveryMs, LobbySilentMs without a
// word from it lose the host (HostLost), as a host whose goodbye never came.
constexpr int ReachTimeoutMs = 10000;
void pollLobbyClient(LobbyClient& client, Transport& net, int64_t nowMs);
// After the match: waiting in the lobby for the next start. Machines that
// left during it (a bit per machine in `leftMachines`) give up their slots
// here as on the host, whose lobby may come while the match still reads the
// transport.
void lobbyClientBackFromMatch(LobbyClient& client, uint8_t leftMachines, int64_t nowMs);
// The join page's line before the host has let this machine in: "TRYING TO
// REACH host:port", and "COULD NOT REACH host:port" once it gave up; "" after.
void clientReachLine(const LobbyClient& client, char* line, int size);

// One line per state for the screen and stderr.
const char* clientStateName(ClientState state);
