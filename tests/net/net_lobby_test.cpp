// The lobby on the in-memory network: machines joining and seeing every
// change, the start handshake, each refusal with its text, slots freed by a
// leaver, a client that never answers the start, and packets that are
// garbage, out of place or a flood; strangers that hold connections, joins
// through a lossy link, a host that never answers, a late comer.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "net/net_lobby.h"
#include "replay/replay.h"
#include "net/net_session_parts.h"
#include "platform/net_memory.h"

namespace {

constexpr uint64_t Rules = 0x5EED0123ABCDull;
const char* const HostAddress = "10.0.0.1";
constexpr int MaxClients = 5;  // one more than may join

// A host on endpoint 0 and up to five clients on endpoints 1..5, every link
// 20 ms one way. Only the clients marked `polled` are polled.
struct World {
  std::unique_ptr<MemoryNet> net = std::make_unique<MemoryNet>();
  Transport hostNet;
  Transport clientNet[MaxClients];
  LobbyHost host;
  LobbyClient client[MaxClients];
  bool polled[MaxClients] = {};
  int port = 0;

  World(int hostPlayers = 1, SetupChoices setup = {}) {
    resetMemoryNet(*net, 7);
    for (int a = 0; a <= MaxClients; ++a) {
      for (int b = 0; b <= MaxClients; ++b) setLink(*net, a, b, {.delayMs = 20});
    }
    hostNet = memoryTransport(*net, 0);
    EXPECT_TRUE(hostNet.host(hostNet.self, HostAddress, 0));
    port = hostNet.boundPort(hostNet.self);
    for (int i = 0; i < MaxClients; ++i) clientNet[i] = memoryTransport(*net, i + 1);
    startLobbyHost(host, thisGame(Rules), hostPlayers, setup, 2);
  }

  void join(int i, int players = 1, LobbyIdentity me = thisGame(Rules), const char* name = "p") {
    startLobbyClient(client[i], clientNet[i], HostAddress, port, me, players, name, net->nowMs);
    polled[i] = true;
  }
  void step() {
    advanceMemoryNet(*net, 10);
    pollLobbyHost(host, hostNet, net->nowMs);
    for (int i = 0; i < MaxClients; ++i) {
      if (polled[i]) pollLobbyClient(client[i], clientNet[i], net->nowMs);
    }
  }
  // Steps until `done` or `ms` have passed; whether it came.
  template <class Done>
  bool runUntil(int ms, Done done) {
    for (int t = 0; t < ms && !done(); t += 10) step();
    return done();
  }
  bool allIn(int clients, ClientState state) {
    for (int i = 0; i < clients; ++i) {
      if (client[i].state != state) return false;
    }
    return true;
  }
  bool start(uint32_t session = 77) {
    return startLobbyMatch(host, hostNet, session, 1234, 5678, net->nowMs);
  }
  void sendRaw(Transport& t, int peer, int channel, const std::vector<uint8_t>& bytes) {
    t.send(t.self, peer, channel, bytes.data(), (int)bytes.size());
  }
};

// A bare connection to the host that says nothing by itself.
int rawConnect(World& w, Transport& raw, uint32_t connectData = NetProtocol) {
  const int peer = raw.connect(raw.self, HostAddress, w.port, connectData);
  bool up = false;
  EXPECT_TRUE(w.runUntil(500, [&] {
    NetEvent e;
    while (raw.poll(raw.self, e)) up = up || e.kind == NetEventKind::Connected;
    return up;
  }));
  return peer;
}

std::vector<uint8_t> encoded(const Packet& p) {
  uint8_t bytes[MaxPacketBytes];
  const int n = encodePacket(p, bytes, MaxPacketBytes);
  EXPECT_GT(n, 0);
  return {bytes, bytes + n};
}

Packet lobbyOf(int mode) {
  Packet p;
  p.kind = PacketKind::Lobby;
  p.lobby.setup.mode = mode;
  return p;
}

void expectSameLobby(const LobbyPacket& a, const LobbyPacket& b) {
  EXPECT_EQ(a.setup.mode, b.setup.mode);
  EXPECT_EQ(a.setup.seconds, b.setup.seconds);
  EXPECT_EQ(a.inputDelay, b.inputDelay);
  for (int s = 0; s < NetSlots; ++s) EXPECT_EQ(a.owners[s], b.owners[s]) << "slot " << s;
}

TEST(Lobby, MachinesJoinSeeEveryChangeAndStartTogether) {
  const struct {
    int hostPlayers;
    std::vector<int> clientPlayers;
    std::vector<uint8_t> slots;  // each client's mask
  } cases[] = {
      {1, {1}, {0b0010}}, {1, {1, 1, 1}, {0b0010, 0b0100, 0b1000}},
      {2, {2}, {0b1100}}, {1, {2, 1}, {0b0110, 0b1000}},
      {3, {1}, {0b1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hostPlayers << " at the host, " << c.clientPlayers.size()
                                    << " clients");
    auto w = std::make_unique<World>(c.hostPlayers);
    const int n = (int)c.clientPlayers.size();
    for (int i = 0; i < n; ++i) w->join(i, c.clientPlayers[i]);
    ASSERT_TRUE(w->runUntil(1000, [&] { return w->allIn(n, ClientState::InLobby); }));
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(w->client[i].machine, i + 1);
      EXPECT_EQ(w->client[i].slots, c.slots[i]);
      for (int s = 0; s < NetSlots; ++s) {
        const bool mine = c.slots[i] & (1 << s);
        EXPECT_EQ(w->host.lobby.owners[s] == i + 1, mine) << "slot " << s;
      }
    }
    for (int s = 0; s < c.hostPlayers; ++s) EXPECT_EQ(w->host.lobby.owners[s], 0);

    SetupChoices changed;
    changed.mode = 2;
    changed.seconds = 90;
    setLobbySetup(w->host, w->hostNet, changed, 4);
    w->runUntil(200, [] { return false; });
    for (int i = 0; i < n; ++i) expectSameLobby(w->client[i].lobby, w->host.lobby);
    EXPECT_EQ(w->client[0].lobby.setup.mode, 2);
    EXPECT_EQ(w->client[0].lobby.inputDelay, 4);

    ASSERT_TRUE(w->start(0xC0FFEE));
    ASSERT_TRUE(w->runUntil(
        1000, [&] { return w->allIn(n, ClientState::Started) && w->host.phase == HostPhase::Started; }));
    for (int i = 0; i < n; ++i) {
      const LobbyClient& cl = w->client[i];
      EXPECT_EQ(cl.start.session, 0xC0FFEEu);
      EXPECT_EQ(cl.start.matchSeed, 1234u);
      EXPECT_EQ(cl.start.showSeed, 5678u);
      expectSameLobby(cl.start.lobby, w->host.start.lobby);
      const int peer = lobbyPeerOfMachine(w->host, cl.machine);
      EXPECT_GE(peer, 0);
      EXPECT_EQ(lobbyMachineOfPeer(w->host, peer), cl.machine);
      EXPECT_GE(cl.hostPeer, 0);
    }
    for (int k = 0; k < LobbyDropKinds; ++k) EXPECT_EQ(w->host.drops[k], 0) << lobbyDropName((LobbyDrop)k);
  }
}

// The start tells every client where each other one is seen, for their
// direct links (not in online play), and whether the delay was chosen by hand.
TEST(Lobby, TheStartNamesWhereEachClientIsSeenUnlessOnline) {
  for (const bool name : {true, false}) {
    SCOPED_TRACE(name ? "names them" : "online");
    auto w = std::make_unique<World>();
    const char* const addresses[] = {"10.0.0.2", "10.0.0.3"};
    int ports[2] = {};
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(w->clientNet[i].host(w->clientNet[i].self, addresses[i], 0));
      ports[i] = w->clientNet[i].boundPort(w->clientNet[i].self);
      w->join(i);
    }
    ASSERT_TRUE(w->runUntil(1000, [&] { return w->allIn(2, ClientState::InLobby); }));
    w->host.nameAddresses = name;
    w->host.lobby.delayByHand = 1;
    ASSERT_TRUE(w->start());
    ASSERT_TRUE(w->runUntil(1000, [&] { return w->allIn(2, ClientState::Started); }));
    for (int i = 0; i < 2; ++i) {
      const MatchStartPacket& start = w->client[i].start;
      EXPECT_EQ(start.lobby.delayByHand, 1);
      EXPECT_EQ(start.port[0], 0);
      EXPECT_EQ(start.port[3], 0);
      for (int c = 0; c < 2; ++c) {
        const int m = w->client[c].machine;
        EXPECT_EQ(start.port[m], name ? ports[c] : 0) << "machine " << m;
        EXPECT_EQ(start.address[m], name ? inet_addr(addresses[c]) : 0u) << "machine " << m;
      }
    }
  }
}

TEST(Lobby, AHostAloneStartsAtOnce) {
  World w(2);
  ASSERT_TRUE(w.start());
  EXPECT_EQ(w.host.phase, HostPhase::Started);
  EXPECT_FALSE(w.start(78));  // only once
  EXPECT_EQ(w.host.start.session, 77u);
}

TEST(Lobby, RefusalsSayWhy) {
  const std::string hostVersion = thisGame(Rules).gameVersion;
  const struct {
    const char* what;
    int earlier;  // clients joined before, one player each
    int hostPlayers;
    int players;  // of the refused client
    void (*change)(LobbyIdentity&);
    bool matchRunning;
    RefuseReason reason;
    std::string why;
  } cases[] = {
      {"game version", 0, 1, 1, [](LobbyIdentity& me) { std::strcpy(me.gameVersion, "0.2.0"); }, false,
       RefuseReason::Version, "version differs: host " + hostVersion + ", this machine 0.2.0"},
      {"replay version", 0, 1, 1, [](LobbyIdentity& me) { me.replayVersion += 1; }, false,
       RefuseReason::Version, "replay version differs: host " + std::to_string(ReplayVersion) + ", this machine " +
           std::to_string(ReplayVersion + 1)},
      {"rules", 0, 1, 1, [](LobbyIdentity& me) { me.rulesCheck ^= 1; }, false, RefuseReason::RulesDiffer,
       "the rules differ from the host's"},
      {"a fifth machine", 3, 1, 1, [](LobbyIdentity&) {}, false, RefuseReason::Full, "the match is full"},
      {"too few slots", 1, 2, 2, [](LobbyIdentity&) {}, false, RefuseReason::Full, "the match is full"},
      {"a running match", 1, 1, 1, [](LobbyIdentity&) {}, true, RefuseReason::InMatch,
       "a match is already running"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = std::make_unique<World>(c.hostPlayers);
    for (int i = 0; i < c.earlier; ++i) w->join(i);
    ASSERT_TRUE(w->runUntil(1000, [&] { return w->allIn(c.earlier, ClientState::InLobby); }));
    if (c.matchRunning) {
      ASSERT_TRUE(w->start());
      ASSERT_TRUE(w->runUntil(1000, [&] { return w->host.phase == HostPhase::Started; }));
    }
    uint8_t owners[NetSlots];
    std::memcpy(owners, w->host.lobby.owners, sizeof owners);
    LobbyIdentity me = thisGame(Rules);
    c.change(me);
    const int k = c.earlier;
    w->join(k, c.players, me);
    ASSERT_TRUE(w->runUntil(1000, [&] { return w->client[k].state == ClientState::Refused; }));
    EXPECT_EQ(w->client[k].refusal.reason, c.reason);
    EXPECT_EQ(std::string(w->client[k].refusal.why), c.why);
    ASSERT_GE(w->client[k].log.count, 1);
    EXPECT_NE(std::string(w->client[k].log.lines[0]).find(c.why), std::string::npos);
    EXPECT_EQ(0, std::memcmp(owners, w->host.lobby.owners, sizeof owners));
    // The refused one is gone from the host; those before it are not.
    w->runUntil(RefuseGraceMs + 200, [] { return false; });
    EXPECT_EQ(w->client[k].state, ClientState::Refused);
    int connected = 0;
    for (const LobbyPeer& p : w->host.peers) connected += p.state != LobbyPeer::Free;
    EXPECT_EQ(connected, c.earlier);
  }
}

// A client of another protocol: refused from its connect data alone.
TEST(Lobby, AnotherProtocolIsRefusedAtConnect) {
  World w;
  Transport& raw = w.clientNet[0];
  const int toHost = raw.connect(raw.self, HostAddress, w.port, NetProtocol + 1);
  std::string why;
  bool gone = false;
  for (int t = 0; t < RefuseGraceMs + 500; t += 10) {
    w.step();
    NetEvent e;
    while (raw.poll(raw.self, e)) {
      Packet p;
      if (e.kind == NetEventKind::Received && decodePacket(e.bytes, e.size, {}, p) == PacketResult::Ok &&
          p.kind == PacketKind::Refuse) {
        EXPECT_EQ(p.refuse.reason, RefuseReason::Version);
        why = p.refuse.why;
      }
      gone = gone || (e.kind == NetEventKind::Disconnected && e.peer == toHost);
    }
  }
  EXPECT_EQ(why, "protocol differs: host " + std::to_string(NetProtocol) + ", this machine " +
                     std::to_string(NetProtocol + 1));
  EXPECT_TRUE(gone);  // it did not leave by itself, so the host disconnected it
}

// Every machine hears every machine's name, the host's own among them, in
// the lobby and with the start; a machine that goes takes its name along,
// and the next in its place brings its own.
TEST(Lobby, EveryMachineHearsEveryMachinesName) {
  World w;
  startLobbyHost(w.host, thisGame(Rules), 1, {}, 2, "Hostess");
  const char* const names[3] = {"Ada", "Bo Two", "Cy"};
  for (int i = 0; i < 3; ++i) w.join(i, 1, thisGame(Rules), names[i]);
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(3, ClientState::InLobby); }));
  ASSERT_TRUE(w.runUntil(500, [&] { return w.client[0].lobby.names[3][0] != '\0'; }));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("client " + std::to_string(i));
    EXPECT_STREQ(w.client[i].lobby.names[0], "Hostess");
    for (int c = 0; c < 3; ++c) EXPECT_STREQ(w.client[i].lobby.names[w.client[c].machine], names[c]);
  }
  const int gone = w.client[1].machine;
  w.clientNet[1].disconnect(w.clientNet[1].self, w.client[1].hostPeer);
  w.polled[1] = false;
  ASSERT_TRUE(w.runUntil(500, [&] { return w.client[0].lobby.names[gone][0] == '\0'; }));
  w.join(3, 1, thisGame(Rules), "Dee");
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.client[3].state == ClientState::InLobby; }));
  ASSERT_TRUE(w.start());
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.client[3].state == ClientState::Started; }));
  for (int i : {0, 2, 3}) {
    EXPECT_STREQ(w.client[i].start.lobby.names[0], "Hostess") << "client " << i;
    EXPECT_STREQ(w.client[i].start.lobby.names[gone], "Dee") << "client " << i;
  }
}

TEST(Lobby, ALeaverFreesItsSlotsForTheNextMachine) {
  World w;
  for (int i = 0; i < 3; ++i) w.join(i);
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(3, ClientState::InLobby); }));
  w.clientNet[1].disconnect(w.clientNet[1].self, w.client[1].hostPeer);
  w.polled[1] = false;
  ASSERT_TRUE(w.runUntil(500, [&] { return w.client[0].lobby.owners[2] == NoOwner; }));
  EXPECT_EQ(w.host.lobby.owners[2], NoOwner);
  expectSameLobby(w.client[2].lobby, w.host.lobby);
  w.join(3);
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.client[3].state == ClientState::InLobby; }));
  EXPECT_EQ(w.client[3].machine, 2);
  EXPECT_EQ(w.client[3].slots, 0b0100);
  expectSameLobby(w.client[0].lobby, w.host.lobby);
}

TEST(Lobby, AClientThatNeverAnswersTheStartIsDropped) {
  World w;
  w.join(0);
  w.join(1);
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(2, ClientState::InLobby); }));
  w.polled[1] = false;  // hangs: never reads the MatchStart
  ASSERT_TRUE(w.start());
  w.runUntil(StartTimeoutMs - 100, [] { return false; });
  EXPECT_EQ(w.host.phase, HostPhase::Starting);
  EXPECT_EQ(w.client[0].state, ClientState::Starting);
  ASSERT_TRUE(w.runUntil(500, [&] { return w.client[0].state == ClientState::Started; }));
  EXPECT_EQ(w.host.phase, HostPhase::Started);
  EXPECT_EQ(lobbyPeerOfMachine(w.host, 2), -1);
  EXPECT_EQ(w.host.start.lobby.owners[2], 2);  // as every machine was told
  ASSERT_GE(w.host.log.count, 1);
  EXPECT_STREQ(w.host.log.lines[0], "network: machine 2 did not answer the start; dropped");
}

TEST(Lobby, TheHostGoneIsLostAndOneNeverThereUnreachable) {
  World w;
  startLobbyClient(w.client[0], w.clientNet[0], "10.9.9.9", w.port, thisGame(Rules), 1, "", 0);
  w.polled[0] = true;
  w.join(1);
  ASSERT_TRUE(w.runUntil(500, [&] {
    return w.client[0].state == ClientState::Unreachable && w.client[1].state == ClientState::InLobby;
  }));
  w.hostNet.close(w.hostNet.self);
  ASSERT_TRUE(w.runUntil(500, [&] { return w.client[1].state == ClientState::HostLost; }));
}

// What one side may send the other that must be dropped and counted, each on
// both channels, while a match still gets made.
TEST(Lobby, GarbageAndMisplacedPacketsAreDroppedAndCounted) {
  Packet hello;
  hello.kind = PacketKind::Hello;
  std::strcpy(hello.hello.gameVersion, "0.1.0");
  std::vector<uint8_t> truncated = encoded(hello);
  truncated.pop_back();
  std::vector<uint8_t> trailing = encoded(hello);
  trailing.push_back(0);
  Packet go;
  go.kind = PacketKind::Go;
  go.goSession = 99;
  Packet welcome;
  welcome.kind = PacketKind::Welcome;
  welcome.welcome = {1, 0b0010};
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    LobbyDrop atHost, atClient;  // once both have joined and are in the lobby
    int hostDrops = 2;           // of the two sent, one on each channel
  } cases[] = {
      {"empty", {}, DropUndecodable, DropUndecodable},
      {"one byte", {1}, DropUndecodable, DropUndecodable},
      {"noise", {0xde, 0xad, 0xbe, 0xef, 7, 7, 7, 7, 7, 7, 7, 7}, DropUndecodable, DropUndecodable},
      {"unknown kind", {1, 42, 0, 0}, DropUndecodable, DropUndecodable},
      {"truncated hello", truncated, DropUndecodable, DropUndecodable},
      {"hello with a byte more", trailing, DropUndecodable, DropUndecodable},
      {"go of no session", encoded(go), DropUndecodable, DropUndecodable},
      // The copy on the unsequenced channel is taken for a late one of the
      // client's repeated hellos (which go until the host answers).
      {"a second hello", encoded(hello), DropOutOfPlace, DropOutOfPlace, 1},
      {"a welcome", encoded(welcome), DropOutOfPlace, DropOutOfPlace},
  };
  World w;
  w.join(0);
  w.join(1);
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(2, ClientState::InLobby); }));
  const int peerOf0 = lobbyPeerOfMachine(w.host, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int hostBefore = w.host.drops[c.atHost];
    const int clientBefore = w.client[0].drops[c.atClient];
    for (int channel : {NetControl, NetInputs}) {
      w.sendRaw(w.clientNet[0], w.client[0].hostPeer, channel, c.bytes);
      w.sendRaw(w.hostNet, peerOf0, channel, c.bytes);
    }
    w.runUntil(100, [] { return false; });
    EXPECT_EQ(w.host.drops[c.atHost] - hostBefore, c.hostDrops);
    EXPECT_EQ(w.client[0].drops[c.atClient] - clientBefore, 2);
  }
  // Nothing of that moved anybody: the lobby goes on to a match.
  expectSameLobby(w.client[0].lobby, w.host.lobby);
  ASSERT_TRUE(w.start());
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(2, ClientState::Started); }));
  // One line per kind of drop and peer: not one per packet.
  EXPECT_EQ(w.host.log.count, 2);
  EXPECT_EQ(w.client[0].log.count, 2);
  EXPECT_EQ(w.client[1].log.count, 0);
}

TEST(Lobby, APeerWithoutHelloIsHeardOnlyForItsHello) {
  World w;
  Transport& raw = w.clientNet[0];
  const int toHost = rawConnect(w, raw);
  Packet go;
  go.kind = PacketKind::Go;
  for (const Packet& p : {lobbyOf(1), go}) w.sendRaw(raw, toHost, NetControl, encoded(p));
  w.runUntil(100, [] { return false; });
  EXPECT_EQ(w.host.drops[DropBeforeHello], 2);
  EXPECT_EQ(w.host.lobby.owners[2], NoOwner);
  // and without a hello it is dropped in the end
  w.runUntil(HelloTimeoutMs, [] { return false; });
  int connected = 0;
  for (const LobbyPeer& p : w.host.peers) connected += p.state != LobbyPeer::Free;
  EXPECT_EQ(connected, 0);
}

TEST(Lobby, AFloodFromOnePeerDoesNotHoldUpAnother) {
  World w;
  Transport& flooder = w.clientNet[4];
  const int toHost = rawConnect(w, flooder);
  const std::vector<uint8_t> noise = {1, 4, 9, 9, 9};
  const std::vector<uint8_t> lobby = encoded(lobbyOf(2));
  w.join(0);
  int steps = 0;
  auto flood = [&] {
    for (int i = 0; i < 20; ++i) {
      w.sendRaw(flooder, toHost, i % 2 ? NetControl : NetInputs, i % 3 ? noise : lobby);
    }
    return false;
  };
  bool started = false;
  for (; steps < 100 && w.client[0].state != ClientState::Started; ++steps) {
    flood();
    w.step();
    if (!started && w.client[0].state == ClientState::InLobby) started = w.start();
  }
  // Joining and starting over 20 ms links takes a handful of round trips.
  EXPECT_EQ(w.client[0].state, ClientState::Started);
  EXPECT_LE(steps, 25);
  EXPECT_GT(w.host.drops[DropFlood], 0);
  EXPECT_GT(w.host.drops[DropUndecodable] + w.host.drops[DropBeforeHello], 0);
  EXPECT_EQ(w.net->overflows, 0);
  EXPECT_EQ(w.host.drops[DropOutOfPlace], 0);
}

// A stranger on one endpoint: connections that say nothing and connections
// that say a good Hello and nothing after, each opened again as soon as the
// host drops it. It reads everything, answers nothing.
struct Stranger {
  Transport& t;
  World& w;
  std::vector<int> peers;  // one per connection it keeps
  std::vector<bool> hello;
  int reopened = 0;

  Stranger(World& world, Transport& transport, int silent, int hellos) : t(transport), w(world) {
    for (int i = 0; i < silent + hellos; ++i) {
      peers.push_back(t.connect(t.self, HostAddress, w.port, NetProtocol));
      hello.push_back(i >= silent);
    }
  }
  void step() {
    NetEvent e;
    while (t.poll(t.self, e)) {
      for (size_t i = 0; i < peers.size(); ++i) {
        if (peers[i] != e.peer) continue;
        if (e.kind == NetEventKind::Connected && hello[i]) sayHello(e.peer);
        if (e.kind == NetEventKind::Disconnected) {
          peers[i] = t.connect(t.self, HostAddress, w.port, NetProtocol);
          ++reopened;
        }
        break;
      }
    }
  }
  void sayHello(int peer) {
    Packet p;
    p.kind = PacketKind::Hello;
    const LobbyIdentity me = thisGame(Rules);
    std::strcpy(p.hello.gameVersion, me.gameVersion);
    p.hello.replayVersion = me.replayVersion;
    p.hello.rulesCheck = me.rulesCheck;
    p.hello.localPlayers = 1;
    w.sendRaw(t, peer, NetControl, encoded(p));
  }
};

int placesTaken(const LobbyHost& host) {
  int n = 0;
  for (uint8_t owner : host.lobby.owners) n += owner != NoOwner && owner != 0;
  return n;
}

// Eight connections that say nothing and three that say Hello and then
// nothing, all reopened at once when dropped: two players still join within
// five seconds, the stranger never holds a place, and the match starts.
TEST(Lobby, AStrangerHoldingConnectionsKeepsNoPlayerOut) {
  World w;
  Stranger stranger(w, w.clientNet[4], 8, 3);
  int steps = 0, honest = 0, mostTaken = 0;
  auto run = [&](int ms, auto done) {
    for (int t = 0; t < ms && !done(); t += 10, ++steps) {
      stranger.step();
      w.step();
      mostTaken = std::max(mostTaken, placesTaken(w.host) - honest);
    }
    return done();
  };
  run(3000, [] { return false; });  // the stranger settles in
  EXPECT_EQ(placesTaken(w.host), 0);
  honest = 2;
  w.join(0);
  w.join(1);
  const int joinedAt = steps;
  ASSERT_TRUE(run(5000, [&] { return w.allIn(2, ClientState::InLobby); }));
  EXPECT_LT((steps - joinedAt) * 10, 5000);
  run(TrialTimeoutMs + HelloTimeoutMs, [] { return false; });
  EXPECT_EQ(placesTaken(w.host), 2);
  EXPECT_GE(stranger.reopened, 11);  // each of its connections was dropped at least once
  ASSERT_TRUE(w.start());
  ASSERT_TRUE(run(1000, [&] { return w.allIn(2, ClientState::Started); }));
  EXPECT_EQ(w.host.phase, HostPhase::Started);
  EXPECT_EQ(w.net->overflows, 0);
  EXPECT_EQ(mostTaken, 0);  // not a moment did the stranger hold a place
}

// A machine that has a place must keep answering the host's pings: one that
// hangs loses its place, and the others hear that its slots are free.
TEST(Lobby, AMachineThatStopsAnsweringLosesItsPlace) {
  World w;
  w.join(0);
  w.join(1);
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(2, ClientState::InLobby); }));
  w.runUntil(LobbySilentMs * 2, [] { return false; });
  EXPECT_EQ(placesTaken(w.host), 2);  // answering, both keep their places
  w.polled[1] = false;  // hangs
  w.runUntil(LobbySilentMs - 300, [] { return false; });
  EXPECT_EQ(w.host.lobby.owners[2], 2);
  ASSERT_TRUE(w.runUntil(600, [&] { return w.client[0].lobby.owners[2] == NoOwner; }));
  EXPECT_EQ(w.host.lobby.owners[2], NoOwner);
  EXPECT_EQ(lobbyPeerOfMachine(w.host, 2), -1);
  ASSERT_GE(w.host.log.count, 1);
  EXPECT_STREQ(w.host.log.lines[w.host.log.count - 1], "network: machine 2 stopped answering; dropped");
}

// Through 10 % loss each way (and a jittery 40 ms) every join gets in and
// every start goes through, whatever the losses: a hundred seeds.
TEST(Lobby, JoinsAndStartsGoThroughTenPercentLoss) {
  int slowest = 0;
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    auto w = std::make_unique<World>();
    resetMemoryNet(*w->net, seed);
    for (int a = 0; a <= MaxClients; ++a) {
      for (int b = 0; b <= MaxClients; ++b) {
        setLink(*w->net, a, b, {.delayMs = 40, .jitterMs = 30, .lossPercent = 10});
      }
    }
    w->hostNet = memoryTransport(*w->net, 0);
    ASSERT_TRUE(w->hostNet.host(w->hostNet.self, HostAddress, 0));
    w->port = w->hostNet.boundPort(w->hostNet.self);
    for (int i = 0; i < 3; ++i) {
      w->clientNet[i] = memoryTransport(*w->net, i + 1);
      w->join(i);
    }
    ASSERT_TRUE(w->runUntil(5000, [&] { return w->allIn(3, ClientState::InLobby); }));
    slowest = std::max(slowest, (int)w->net->nowMs);
    ASSERT_TRUE(w->start());
    ASSERT_TRUE(w->runUntil(5000, [&] { return w->allIn(3, ClientState::Started); }));
    EXPECT_EQ(w->host.phase, HostPhase::Started);
    EXPECT_EQ(w->host.log.count, 0) << w->host.log.lines[0];
  }
  EXPECT_LT(slowest, 2000);
}

// A join to an address where nothing answers says it is still trying, and
// after ReachTimeoutMs that it could not; a host that answers is never given up on.
TEST(Lobby, AJoinGivesUpOnAHostThatNeverAnswers) {
  World w;
  Transport deaf = memoryTransport(*w.net, 6);  // listens, never reads
  ASSERT_TRUE(deaf.host(deaf.self, "10.0.0.5", NetDefaultPort));
  startLobbyClient(w.client[0], w.clientNet[0], "10.0.0.5", NetDefaultPort, thisGame(Rules), 1, "", 0);
  w.polled[0] = true;
  w.join(1);
  char line[96];
  clientReachLine(w.client[1], line, sizeof line);
  EXPECT_STREQ(line, "TRYING TO REACH 10.0.0.1:40150");
  w.runUntil(ReachTimeoutMs - 100, [] { return false; });
  EXPECT_EQ(w.client[0].state, ClientState::Connecting);
  clientReachLine(w.client[0], line, sizeof line);
  EXPECT_STREQ(line, "TRYING TO REACH 10.0.0.5:40150");
  ASSERT_TRUE(w.runUntil(200, [&] { return w.client[0].state == ClientState::Unreachable; }));
  clientReachLine(w.client[0], line, sizeof line);
  EXPECT_STREQ(line, "COULD NOT REACH 10.0.0.5:40150");
  ASSERT_GE(w.client[0].log.count, 1);
  EXPECT_STREQ(w.client[0].log.lines[0], "network: could not reach 10.0.0.5:40150 (no answer)");
  EXPECT_EQ(w.client[1].state, ClientState::InLobby);
  clientReachLine(w.client[1], line, sizeof line);
  EXPECT_STREQ(line, "");
}

// A machine that joins once the match runs hears why it cannot play; one
// that does not go after that is disconnected.
TEST(Lobby, ALateComerIsToldTheMatchIsRunning) {
  World w;
  w.join(0);
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(1, ClientState::InLobby); }));
  ASSERT_TRUE(w.start());
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.host.phase == HostPhase::Started; }));
  // The match's session reads the host's transport from now on.
  auto session = std::make_unique<NetSession>();
  session->net = &w.hostNet;
  session->session = w.host.start.session;
  auto tick = [&] {
    advanceMemoryNet(*w.net, 10);
    hearNetwork(*session, (int)w.net->nowMs);
    pollLobbyClient(w.client[1], w.clientNet[1], w.net->nowMs);
  };
  w.join(1);
  w.polled[1] = false;
  for (int t = 0; t < 1000 && w.client[1].state != ClientState::Refused; t += 10) tick();
  EXPECT_EQ(w.client[1].state, ClientState::Refused);
  EXPECT_EQ(w.client[1].refusal.reason, RefuseReason::InMatch);
  EXPECT_STREQ(w.client[1].refusal.why, "a match is already running");
  Transport& stays = w.clientNet[2];
  const int toHost = stays.connect(stays.self, HostAddress, w.port, NetProtocol);
  bool told = false, gone = false;
  for (int t = 0; t < 2000 && !gone; t += 10) {
    tick();
    NetEvent e;
    while (stays.poll(stays.self, e)) {
      told = told || e.kind == NetEventKind::Received;
      gone = gone || (e.kind == NetEventKind::Disconnected && e.peer == toHost);
    }
  }
  EXPECT_TRUE(told);
  EXPECT_TRUE(gone);
}

// Takes every event waiting for client i, as its match's session does while
// it still plays the last frames: none of them reaches its lobby.
void readInMatch(World& w, int i) {
  NetEvent e;
  while (w.clientNet[i].poll(w.clientNet[i].self, e)) {}
}

// After a match the host is back in the lobby first: the lobby it sends and
// the next start it makes at once come while the others' matches still
// read their transports. They come back with the same lobby all the same,
// the slots of the machine that left given up, and the start sent again
// reaches them; nobody is dropped.
TEST(Lobby, AfterAMatchTheLobbyIsTheSameEverywhereAndTheNextStartReachesThemAll) {
  World w;
  for (int i = 0; i < 3; ++i) w.join(i, 1, thisGame(Rules), "p");
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(3, ClientState::InLobby); }));
  ASSERT_TRUE(w.start(77));
  ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(3, ClientState::Started) && w.host.phase == HostPhase::Started; }));
  for (bool& polled : w.polled) polled = false;  // the matches read the transports
  const uint8_t left = 1u << 2;  // machine 2 (client 1) left during the match
  lobbyHostBackFromMatch(w.host, w.hostNet, left, w.net->nowMs);
  ASSERT_TRUE(w.start(78));
  w.runUntil(100, [] { return false; });
  for (int i : {0, 2}) {
    readInMatch(w, i);
    lobbyClientBackFromMatch(w.client[i], left, w.net->nowMs);
    EXPECT_EQ(w.client[i].state, ClientState::InLobby);
    expectSameLobby(w.client[i].lobby, w.host.start.lobby);
    EXPECT_STREQ(w.client[i].lobby.names[2], "");
    w.polled[i] = true;
  }
  EXPECT_EQ(w.host.lobby.owners[2], NoOwner);
  ASSERT_TRUE(w.runUntil(1000, [&] {
    return w.client[0].state == ClientState::Started && w.client[2].state == ClientState::Started;
  }));
  EXPECT_EQ(w.host.phase, HostPhase::Started);
  for (int i : {0, 2}) EXPECT_EQ(w.client[i].start.session, 78u);
  EXPECT_EQ(w.host.log.count, 0) << w.host.log.lines[0];
}

// Over a slow link the start goes again before the machine's answer reaches
// the host: the machine takes it as the start it answered, not as a packet
// out of place.
TEST(Lobby, AStartSentAgainBeforeTheAnswerCameIsNoDrop) {
  // The answer takes longer than the host waits to send the start again
  // when it starts just after a ping: at the next one.
  constexpr int OneWayMs = 200;
  static_assert(2 * OneWayMs > PingEveryMs);
  World w;
  setLink(*w.net, 0, 1, {.delayMs = OneWayMs});
  setLink(*w.net, 1, 0, {.delayMs = OneWayMs});
  w.join(0);
  ASSERT_TRUE(w.runUntil(3000, [&] { return w.allIn(1, ClientState::InLobby); }));
  const int peer = lobbyPeerOfMachine(w.host, 1);
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(w.runUntil(500, [&] { return w.host.peers[peer].pingedAt == w.net->nowMs; }));
  ASSERT_TRUE(w.start());
  ASSERT_TRUE(w.runUntil(3000, [&] { return w.client[0].state == ClientState::Started; }));
  for (int k = 0; k < LobbyDropKinds; ++k) EXPECT_EQ(w.client[0].drops[k], 0) << lobbyDropName((LobbyDrop)k);
}

// A host gone from the lobby without a word that came (its goodbye lost,
// its connection still held open) is given up once it has been silent for
// LobbySilentMs; a match counts as a word from it.
TEST(Lobby, AJoinedMachineGivesUpAHostSilentInTheLobby) {
  for (const bool afterAMatch : {false, true}) {
    SCOPED_TRACE(afterAMatch ? "after a match" : "before one");
    World w;
    w.join(0);
    ASSERT_TRUE(w.runUntil(1000, [&] { return w.allIn(1, ClientState::InLobby); }));
    if (afterAMatch) {
      ASSERT_TRUE(w.start());
      ASSERT_TRUE(w.runUntil(1000, [&] { return w.client[0].state == ClientState::Started; }));
      advanceMemoryNet(*w.net, 3 * LobbySilentMs);  // the match: the lobbies are not polled
      readInMatch(w, 0);
      lobbyClientBackFromMatch(w.client[0], 0, w.net->nowMs);
    }
    const int64_t silentFrom = w.net->nowMs;
    for (int t = 0; t < LobbySilentMs - 100; t += 10) {  // the host is polled no more: it pings no more
      advanceMemoryNet(*w.net, 10);
      pollLobbyClient(w.client[0], w.clientNet[0], w.net->nowMs);
    }
    EXPECT_EQ(w.client[0].state, ClientState::InLobby);
    for (int t = 0; t < 200 && w.client[0].state == ClientState::InLobby; t += 10) {
      advanceMemoryNet(*w.net, 10);
      pollLobbyClient(w.client[0], w.clientNet[0], w.net->nowMs);
    }
    EXPECT_EQ(w.client[0].state, ClientState::HostLost);
    EXPECT_LE(w.net->nowMs - silentFrom, LobbySilentMs + 100);
  }
}

}  // namespace
