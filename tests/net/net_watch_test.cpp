// Spectators of a networked match in one process, on the in-memory network:
// the host and its clients play with rollback over bad links while
// spectators join at the start or late, catch up and follow. Each machine
// and each spectator has its own match swapped in while it ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/match.h"
#include "core/match_state.h"
#include "core/match_walk.h"
#include "core/names.h"
#include "core/net_view.h"
#include "fighters/controls.h"
#include "loop/frame_loop.h"
#include "net/net_session.h"
#include "net/net_start.h"
#include "net/net_watch.h"
#include "net/net_watch_client.h"
#include "platform/headless.h"
#include "platform/net_memory.h"
#include "platform/platform.h"
#include "net/headless_match.h"
#include "net/walking_players.h"
#include "replay/match_start.h"

namespace {

constexpr int TickMs = 16;
constexpr char HostAddress[] = "10.0.0.1";

// What a machine or a spectator has of each frame it holds for sure: the
// input, the slots the computer played, and the match as the frame left it.
struct Frames {
  std::vector<InputFrame> inputs;
  std::vector<uint8_t> computer;
  std::vector<uint64_t> after;
};

struct World {
  FrameSave save;
  void enter() const {
    restoreMatch(save.match);
    restoreShow(save.show);
  }
  void leave() {
    saveMatch(save.match);
    saveShow(save.show);
  }
};

struct Player {
  Transport net;
  NetSession session;
  std::unique_ptr<RollbackRing> ring = std::make_unique<RollbackRing>();
  World world;
  int peerOf[NetMachines] = {-1, -1, -1, -1};
  bool running = true;
  Frames frames;
  std::vector<int> playedAt;  // the session's frame after each tick
};

struct Spectator {
  Transport net;
  std::unique_ptr<WatchPool> pool{newWatchPool()};
  Watcher w;
  World world;
  bool begun = false;
  bool ticking = true;  // false: it stopped dead, hearing and saying nothing
  Frames frames;
  std::vector<int> pausedBy;  // after each frame: the machine it says paused, or -1
};

struct Match {
  MemoryNet net;
  std::vector<std::unique_ptr<Player>> players;
  std::vector<std::unique_ptr<Spectator>> spectators;
  std::unique_ptr<WatchPool> hostPool{newWatchPool()};
  WatchHost watch;
  Transport hostWatched;  // the host's transport with the spectators taken aside
  MatchStartPacket start;
  bool started = false;
  int ticks = 0;
};

// The walking players; machine 1's
// player opens the pause menu at frame 700 and closes it at 760.
MachineFrame playerInput(const NetSession& s, int machine, int f) {
  MachineFrame in = walkingInput(s, machine, f);
  if (machine == 1 && ((f >= 700 && f < 704) || (f >= 760 && f < 764))) in.shared = SharedPause;
  return in;
}

LinkModel link(int delay, int jitter, int loss) {
  LinkModel l;
  l.delayMs = delay;
  l.jitterMs = jitter;
  l.lossPercent = loss;
  return l;
}

const LobbyIdentity& identity() {
  static LobbyIdentity me = thisGame(0x5eedULL);
  return me;
}

// `count` machines joined to the host over `between`; the host's
// transport wrapped for spectators before anyone connects.
std::unique_ptr<Match> connected(int count, const LinkModel& between) {
  auto m = std::make_unique<Match>();
  resetMemoryNet(m->net, 91);
  for (int i = 0; i < count; ++i) {
    auto p = std::make_unique<Player>();
    p->net = memoryTransport(m->net, i);
    m->players.push_back(std::move(p));
    if (i > 0) setLinks(m->net, 0, i, between);
  }
  Transport& host = m->players[0]->net;
  EXPECT_TRUE(host.host(host.self, HostAddress, 0));
  openWatchHost(m->watch, host, identity(), m->hostPool.get());
  m->hostWatched = watchingTransport(m->watch);
  for (int i = 1; i < count; ++i) {
    Transport& c = m->players[(size_t)i]->net;
    m->players[(size_t)i]->peerOf[0] = c.connect(c.self, HostAddress, host.boundPort(host.self), (uint32_t)i);
  }
  NetEvent e;
  for (int step = 0; step < 50; ++step) {
    advanceMemoryNet(m->net, 10);
    while (m->hostWatched.poll(m->hostWatched.self, e)) {
      if (e.kind == NetEventKind::Connected) m->players[0]->peerOf[e.connectData] = e.peer;
    }
    for (int i = 1; i < count; ++i) {
      Transport& c = m->players[(size_t)i]->net;
      while (c.poll(c.self, e)) {}
    }
  }
  return m;
}

void startMatch(Match& m) {
  m.start.session = 0x5eed;
  m.start.matchSeed = 4242;
  m.start.showSeed = 99;
  m.start.lobby.setup.mode = 1;
  m.start.lobby.setup.seconds = 90;
  m.start.lobby.inputDelay = 2;
  for (int slot = 0; slot < NetSlots; ++slot) {
    m.start.lobby.owners[slot] = slot < (int)m.players.size() ? (uint8_t)slot : NoOwner;
  }
  std::snprintf(m.start.lobby.names[1], sizeof m.start.lobby.names[1], "Ada");
  for (size_t i = 0; i < m.players.size(); ++i) {
    Player& p = *m.players[i];
    startNetMatch((int)m.start.matchSeed, (int)m.start.showSeed, netMatchSetup(m.start.lobby));
    Transport* net = i == 0 ? &m.hostWatched : &p.net;
    startNetSession(p.session, net, p.ring.get(), m.start, (int)i, p.peerOf, MaxPredictionWindow, m.net.nowMs);
    p.world.leave();
  }
  beginWatchedMatch(m.watch, m.start);
  m.started = true;
}

// A spectator on endpoint `index` (after the players') starts watching.
Spectator& addSpectator(Match& m, const LinkModel& l, const LobbyIdentity& me = identity()) {
  auto s = std::make_unique<Spectator>();
  const int index = (int)(m.players.size() + m.spectators.size());
  s->net = memoryTransport(m.net, index);
  setLinks(m.net, 0, index, l);
  startWatcher(s->w, &s->net, s->pool.get(), HostAddress, m.players[0]->net.boundPort(m.players[0]->net.self),
               me, "", m.net.nowMs);
  m.spectators.push_back(std::move(s));
  return *m.spectators.back();
}

void tickPlayer(Match& m, size_t i) {
  Player& p = *m.players[i];
  p.world.enter();
  NetSession& s = p.session;
  if (i == 0) serveWatchers(m.watch, m.net.nowMs);
  tickNetSession(s, playerInput(s, (int)i, s.frame + s.delay), m.net.nowMs);
  if (i == 0) {
    takeConfirmedFrames(m.watch, s);
    serveWatchers(m.watch, m.net.nowMs);
  }
  for (int c = (int)p.frames.inputs.size(); c <= s.confirmed; ++c) {
    p.frames.inputs.push_back(mergedInput(s, c));
    p.frames.computer.push_back(computerSlots(s, c));
    p.frames.after.push_back(fullDigest(frameSave(*p.ring, c + 1)->match));
  }
  p.playedAt.push_back(s.frame);
  p.world.leave();
}

// A spectator plays what it has, up to `perTick` frames, unseen but the last.
void tickSpectator(Spectator& s, int64_t nowMs, int perTick) {
  if (!s.ticking) return;
  pollWatcher(s.w, nowMs);
  if (!s.begun && (s.w.state == WatchState::Watching || s.w.state == WatchState::Over) && s.w.start.session != 0) {
    startNetMatch((int)s.w.start.matchSeed, (int)s.w.start.showSeed, netMatchSetup(s.w.start.lobby));
    s.world.leave();
    s.begun = true;
  }
  if (!s.begun) return;
  s.world.enter();
  for (int n = 0; n < perTick && s.w.played < s.pool->frames; ++n) {
    const int f = s.w.played;
    playWatchedFrame(s.w, s.w.played + 1 == s.pool->frames);
    s.frames.inputs.push_back(watchedInput(*s.pool, f));
    s.frames.computer.push_back(watchedComputer(*s.pool, f));
    MatchSave after;
    saveMatch(after);
    s.frames.after.push_back(fullDigest(after));
    s.pausedBy.push_back(s.w.pausedBy);
  }
  beginPlayedFrame(-1, false);
  s.world.leave();
}

void run(Match& m, int ticks, int spectatorFramesPerTick = 30) {
  for (int t = 0; t < ticks; ++t, ++m.ticks) {
    advanceMemoryNet(m.net, TickMs);
    // Before the match the host's lobby hears the transport: here nobody but
    // the spectators says anything.
    NetEvent e;
    while (!m.started && m.hostWatched.poll(m.hostWatched.self, e)) {}
    if (!m.started) serveWatchers(m.watch, m.net.nowMs);
    for (size_t i = 0; i < m.players.size() && m.started; ++i) {
      if (m.players[i]->running) tickPlayer(m, i);
    }
    for (auto& s : m.spectators) tickSpectator(*s, m.net.nowMs, spectatorFramesPerTick);
  }
}

// Every frame the spectator has is the player's, to the byte and to the digest.
void expectSameFrames(const Frames& spectator, const Frames& player, size_t atLeast, const std::string& who) {
  ASSERT_GE(spectator.inputs.size(), atLeast) << who;
  const size_t n = std::min(spectator.inputs.size(), player.inputs.size());
  ASSERT_GE(n, atLeast) << who;
  for (size_t f = 0; f < n; ++f) {
    ASSERT_EQ(spectator.inputs[f], player.inputs[f]) << who << ": input of frame " << f;
    ASSERT_EQ(spectator.computer[f], player.computer[f]) << who << ": computer's slots in frame " << f;
    ASSERT_EQ(spectator.after[f], player.after[f]) << who << ": the match after frame " << f;
  }
}

class NetWatch : public HeadlessMatchTest {
 protected:
  void SetUp() override {
    HeadlessMatchTest::SetUp();
    bindPadKeys(1, PadPause, Key::Enter, -1, -1, -1);  // as the game starts
  }
  void TearDown() override {
    netView = NetView{};
    HeadlessMatchTest::TearDown();
  }
};

// Three machines over a lossy, jittery link, one of which vanishes: the
// computer plays its fighter from the frame the host names. One spectator
// is there from the start; another comes ten seconds in, after the
// computer took over, and catches up from frame 0. Both see the very
// frames the machines confirmed, the take-over included, and the end.
TEST_F(NetWatch, SpectatorsFromTheStartAndLateSeeEveryConfirmedFrameAsThePlayers) {
  auto m = connected(3, link(30, 15, 5));
  Spectator& early = addSpectator(*m, link(40, 10, 5));
  run(*m, 30);
  EXPECT_EQ(early.w.state, WatchState::Waiting);
  startMatch(*m);
  run(*m, 240);
  m->players[2]->running = false;  // gone without a word
  LinkModel gone = link(30, 15, 5);
  gone.outageFromMs = (int)m->net.nowMs;
  gone.outageUntilMs = 1 << 30;
  setLinks(m->net, 0, 2, gone);
  run(*m, 360);
  ASSERT_TRUE(m->players[0]->session.machines[2].left);
  Spectator& late = addSpectator(*m, link(60, 20, 10));
  run(*m, 600);
  EXPECT_EQ(late.w.state, WatchState::Watching);
  EXPECT_STREQ(late.w.start.lobby.names[1], "Ada");  // the players' names come with the start
  // The late one caught up: it is no further behind than the early one by
  // more than a batch and a round trip.
  EXPECT_LE(early.w.played - late.w.played, 2 * WatchBatchFrames) << late.w.played;
  // The match is over on the host: the spectators hear so once they have
  // every frame, and play to its last.
  endWatchedMatch(m->watch, WatchEndWhy::Ended);
  m->players[1]->running = false;
  m->players[0]->running = false;
  for (int t = 0; t < 200 && !(watchedToTheEnd(early.w) && watchedToTheEnd(late.w)); ++t) {
    advanceMemoryNet(m->net, TickMs);
    serveWatchers(m->watch, m->net.nowMs);
    for (auto& s : m->spectators) tickSpectator(*s, m->net.nowMs, 30);
  }
  const Player& host = *m->players[0];
  for (const Spectator* s : {&early, &late}) {
    const std::string who = s == &early ? "the early spectator" : "the late spectator";
    EXPECT_TRUE(watchedToTheEnd(s->w)) << who;
    EXPECT_EQ(s->w.endFrames, (int)host.frames.inputs.size()) << who;
    EXPECT_EQ(s->w.dropped, 0) << who;
    expectSameFrames(s->frames, host.frames, host.frames.inputs.size(), who + " and the host");
    expectSameFrames(s->frames, m->players[1]->frames, 800, who + " and machine 1");
  }
  // Each names machine 1 as the one that paused, and only while paused.
  for (const Spectator* s : {&early, &late}) {
    EXPECT_EQ(s->pausedBy[650], -1);
    EXPECT_EQ(s->pausedBy[730], 1);
  }
  const int takenOver = host.session.machines[2].lastFrame + 1;
  EXPECT_EQ(late.frames.computer[(size_t)takenOver], 1 << 2);
  EXPECT_EQ(late.frames.computer[(size_t)takenOver - 1], 0);
  EXPECT_EQ(m->net.overflows, 0);
}

// Eight watch; the ninth is told why it cannot and holds no place. Once one
// of the eight goes, a ninth gets its place.
TEST_F(NetWatch, ANinthSpectatorIsRefusedWithAReason) {
  auto m = connected(2, link(20, 5, 0));
  startMatch(*m);
  for (int i = 0; i < MaxWatchers; ++i) addSpectator(*m, link(20, 5, 0));
  run(*m, 60);
  Spectator& ninth = addSpectator(*m, link(20, 5, 0));
  run(*m, 60);
  for (int i = 0; i < MaxWatchers; ++i) EXPECT_EQ(m->spectators[(size_t)i]->w.state, WatchState::Watching) << i;
  EXPECT_EQ(ninth.w.state, WatchState::Refused);
  EXPECT_EQ(ninth.w.refusal.reason, RefuseReason::Full);
  EXPECT_STREQ(ninth.w.refusal.why, "eight are watching already");
  EXPECT_EQ(watchersIn(m->watch), MaxWatchers);
  // The players never heard of any of them.
  EXPECT_EQ(m->players[0]->session.counters.dropped, 0);
  leaveWatching(m->spectators[0]->w);
  m->spectators[0]->ticking = false;
  run(*m, 30);
  Spectator& again = addSpectator(*m, link(20, 5, 0));
  run(*m, 60);
  EXPECT_EQ(again.w.state, WatchState::Watching);
  EXPECT_EQ(watchersIn(m->watch), MaxWatchers);
}

// A spectator whose rules or version differ from the host's would see
// another match: it is refused as a player would be, before any place.
TEST_F(NetWatch, ASpectatorOfOtherRulesOrAnotherVersionIsRefused) {
  auto m = connected(2, link(20, 5, 0));
  startMatch(*m);
  LobbyIdentity otherRules = identity(), otherVersion = identity();
  otherRules.rulesCheck ^= 1;
  otherVersion.replayVersion += 1;
  otherVersion.rulesCheck ^= 1;  // another version's rules are its own
  Spectator& rules = addSpectator(*m, link(20, 5, 0), otherRules);
  Spectator& version = addSpectator(*m, link(20, 5, 0), otherVersion);
  run(*m, 60);
  EXPECT_EQ(rules.w.state, WatchState::Refused);
  EXPECT_EQ(rules.w.refusal.reason, RefuseReason::RulesDiffer);
  EXPECT_STREQ(rules.w.refusal.why, "the rules differ from the host's");
  EXPECT_EQ(version.w.state, WatchState::Refused);
  EXPECT_EQ(version.w.refusal.reason, RefuseReason::Version);
  EXPECT_STREQ(version.w.refusal.why, "its version differs from the host's");
  EXPECT_EQ(watchersIn(m->watch), 0);
}

// The host goes in the middle of the match: each spectator hears so at
// once, plays the frames it was sent and no more, and is over.
TEST_F(NetWatch, SpectatorsHearTheHostLeaveAndPlayWhatTheyWereSent) {
  auto m = connected(2, link(30, 10, 5));
  startMatch(*m);
  Spectator& s = addSpectator(*m, link(30, 10, 5));
  run(*m, 300);
  leaveWatchers(m->watch);
  const int sent = m->watch.places[0].sentUpTo;
  m->players[0]->running = m->players[1]->running = false;
  run(*m, 60);
  EXPECT_EQ(s.w.state, WatchState::Over);
  EXPECT_EQ(s.w.why, WatchEndWhy::HostLeft);
  EXPECT_EQ(s.w.endFrames, sent);
  EXPECT_TRUE(watchedToTheEnd(s.w));
  EXPECT_EQ(s.w.played, sent);
  expectSameFrames(s.frames, m->players[0]->frames, (size_t)sent, "the spectator");
}

// In the lobby the host's lobby hears the same wrapped transport: two
// spectators there take no player's place, count for no machine and leave
// no dropped packet behind; once the match starts they get its start with
// the players' names, and the player that joins after them gets the slot
// next to the host's.
TEST(WatchLobby, SpectatorsInTheLobbyTakeNoPlace) {
  auto net = std::make_unique<MemoryNet>();
  resetMemoryNet(*net, 5);
  Transport hostNet = memoryTransport(*net, 0), clientNet = memoryTransport(*net, 1);
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) setLink(*net, a, b, {.delayMs = 20});
  }
  ASSERT_TRUE(hostNet.host(hostNet.self, HostAddress, 0));
  const int port = hostNet.boundPort(hostNet.self);
  std::unique_ptr<WatchPool> hostPool(newWatchPool());
  WatchHost watch;
  openWatchHost(watch, hostNet, identity(), hostPool.get());
  Transport lobbyNet = watchingTransport(watch);
  LobbyHost host;
  startLobbyHost(host, identity(), 1, SetupChoices{}, 2, "Host");
  std::unique_ptr<WatchPool> pools[2] = {std::unique_ptr<WatchPool>(newWatchPool()),
                                         std::unique_ptr<WatchPool>(newWatchPool())};
  Transport spectatorNet[2] = {memoryTransport(*net, 2), memoryTransport(*net, 3)};
  Watcher spectators[2];
  for (int i = 0; i < 2; ++i) {
    startWatcher(spectators[i], &spectatorNet[i], pools[i].get(), HostAddress, port, identity(), "", net->nowMs);
  }
  LobbyClient client;
  auto step = [&](int ms) {
    for (int t = 0; t < ms; t += 10) {
      advanceMemoryNet(*net, 10);
      pollLobbyHost(host, lobbyNet, net->nowMs);
      serveWatchers(watch, net->nowMs);
      if (client.state != ClientState::HostLost) pollLobbyClient(client, clientNet, net->nowMs);
      for (int i = 0; i < 2; ++i) pollWatcher(spectators[i], net->nowMs);
    }
  };
  step(300);
  ASSERT_TRUE(clientNet.host(clientNet.self, "10.0.0.2", 0));  // where other clients would link to it
  startLobbyClient(client, clientNet, HostAddress, port, identity(), 1, "Ada", net->nowMs);
  step(6000);  // past the lobby's silences: the spectators hold nothing open there
  ASSERT_EQ(client.state, ClientState::InLobby);
  EXPECT_EQ(client.machine, 1);
  EXPECT_EQ(client.slots, 1 << 1);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(spectators[i].state, WatchState::Waiting) << i;
  EXPECT_EQ(watchersIn(watch), 2);
  for (int kind = 0; kind < LobbyDropKinds; ++kind) EXPECT_EQ(host.drops[kind], 0) << lobbyDropName((LobbyDrop)kind);
  EXPECT_EQ(host.lobby.owners[2], NoOwner);
  ASSERT_TRUE(startLobbyMatch(host, lobbyNet, 77, 1234, 5678, net->nowMs));
  step(200);
  ASSERT_EQ(host.phase, HostPhase::Started);  // nobody waited for a spectator's answer
  // The spectators' transport still tells the host where the client is seen.
  EXPECT_EQ(host.start.port[1], clientNet.boundPort(clientNet.self));
  beginWatchedMatch(watch, host.start);
  step(200);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(spectators[i].state, WatchState::Watching) << i;
    EXPECT_EQ(spectators[i].start.session, 77u) << i;
    EXPECT_STREQ(spectators[i].start.lobby.names[0], "Host") << i;
    EXPECT_STREQ(spectators[i].start.lobby.names[1], "Ada") << i;
    // Where the players are reached is theirs alone: a spectator links to nobody.
    for (int m = 0; m < NetSlots; ++m) {
      EXPECT_EQ(spectators[i].start.address[m], 0u) << i << " " << m;
      EXPECT_EQ(spectators[i].start.port[m], 0) << i << " " << m;
    }
  }
}

// Every field of a watch packet is checked: a packet read back is the one
// written, and one cut short, run on or out of range is no packet.
TEST(WatchPackets, ReadBackAsWrittenAndRefusedWhenBroken) {
  const uint8_t squeezed[3] = {1, 2, 3};
  WatchPacket in;
  in.kind = WatchKind::Inputs;
  in.session = 0x5eed;
  in.first = 1000;
  in.frames = 15;
  in.computer = 0x4;
  in.data = squeezed;
  in.dataSize = 3;
  uint8_t bytes[64];
  const int size = encodeWatchPacket(in, bytes, sizeof bytes);
  ASSERT_EQ(size, WatchHeadBytes + 3);
  WatchPacket out;
  ASSERT_TRUE(decodeWatchPacket(bytes, size, out));
  EXPECT_EQ(out.kind, in.kind);
  EXPECT_EQ(out.session, in.session);
  EXPECT_EQ(out.first, in.first);
  EXPECT_EQ(out.frames, in.frames);
  EXPECT_EQ(out.computer, in.computer);
  ASSERT_EQ(out.dataSize, 3);
  EXPECT_EQ(out.data[2], 3);
  EXPECT_EQ(encodeWatchPacket(in, bytes, size - 1), 0);  // no room

  WatchPacket end;
  end.kind = WatchKind::End;
  end.why = WatchEndWhy::HostLeft;
  end.frames = MaxSessionFrame + 1;
  uint8_t endBytes[WatchHeadBytes];
  ASSERT_EQ(encodeWatchPacket(end, endBytes, sizeof endBytes), WatchHeadBytes);
  ASSERT_TRUE(decodeWatchPacket(endBytes, WatchHeadBytes, out));
  EXPECT_EQ(out.why, WatchEndWhy::HostLeft);
  EXPECT_EQ(out.frames, MaxSessionFrame + 1);

  struct Broken {
    const char* what;
    int at;  // the byte changed, -1 none
    uint8_t value;
    int size;  // the size read
  } const cases[] = {
      {"cut short", -1, 0, WatchHeadBytes - 1},
      {"another protocol", 0, (uint8_t)(NetProtocol + 1), size},
      {"a kind of the lobby's", 1, (uint8_t)PacketKind::Inputs, size},
      {"a first frame past the last", 9, 0x7F, size},
      {"more frames than a match has", 13, 0x01, size},
      {"a slot mask of five slots", 14, 0x10, size},
      {"frames without their bytes", -1, 0, WatchHeadBytes},
  };
  for (const Broken& c : cases) {
    uint8_t copy[64];
    std::copy(bytes, bytes + size, copy);
    if (c.at >= 0) copy[c.at] = c.value;
    EXPECT_FALSE(decodeWatchPacket(copy, c.size, out)) << c.what;
  }
  WatchPacket past = in;
  past.first = MaxSessionFrame;
  past.frames = 2;
  const int pastSize = encodeWatchPacket(past, bytes, sizeof bytes);
  EXPECT_FALSE(decodeWatchPacket(bytes, pastSize, out)) << "frames running past the last";
  uint8_t big[NetMaxPacket + 1] = {};
  std::copy(bytes, bytes + WatchHeadBytes, big);
  EXPECT_FALSE(decodeWatchPacket(big, sizeof big, out)) << "larger than any packet sent";
  uint8_t copy[WatchHeadBytes + 1];
  std::copy(endBytes, endBytes + WatchHeadBytes, copy);
  copy[WatchHeadBytes - 1] = 9;
  EXPECT_FALSE(decodeWatchPacket(copy, WatchHeadBytes, out)) << "a reason there is none of";
  copy[WatchHeadBytes - 1] = (uint8_t)WatchEndWhy::Ended;
  copy[WatchHeadBytes] = 0;
  EXPECT_FALSE(decodeWatchPacket(copy, WatchHeadBytes + 1, out)) << "an end that runs on";
}

// A spectator that stops dead (it hears and says nothing any more) holds
// nobody up: the players play tick for tick as in the same match without
// it, the host stops sending to it and lets it go after five silent seconds.
TEST_F(NetWatch, ASpectatorThatGoesSilentCostsThePlayersNothing) {
  // Links of a fixed delay: the network's draws change nothing then, so the
  // two matches may be compared tick for tick.
  auto alone = connected(2, link(40, 0, 0));
  auto watched = connected(2, link(40, 0, 0));
  startMatch(*alone);
  startMatch(*watched);
  Spectator& s = addSpectator(*watched, link(40, 0, 0));
  run(*alone, 120);
  run(*watched, 120);
  ASSERT_EQ(s.w.state, WatchState::Watching);
  ASSERT_GT(s.w.played, 0);
  s.ticking = false;
  const WatchPlace& place = watched->watch.places[0];
  ASSERT_EQ(place.peer >= 0 && place.state == WatchPlace::Watching, true);
  run(*alone, 240);
  run(*watched, 240);
  const int64_t sentWhileSilent = watched->watch.bytesSent;
  run(*alone, 600);
  run(*watched, 600);
  EXPECT_EQ(watchersIn(watched->watch), 0);  // let go
  for (size_t i = 0; i < 2; ++i) {
    const Player& a = *alone->players[i];
    const Player& b = *watched->players[i];
    EXPECT_EQ(a.playedAt, b.playedAt) << "machine " << i;
    EXPECT_EQ(a.session.counters.stalls, b.session.counters.stalls) << "machine " << i;
    expectSameFrames(b.frames, a.frames, 800, "machine " + std::to_string(i));
  }
  // Once it was silent, what still went to it was the little a batch and a
  // keep-alive cost, until it was let go.
  EXPECT_LT(watched->watch.bytesSent - sentWhileSilent, 4000);
}

}  // namespace
