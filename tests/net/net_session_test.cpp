// Two to four machines in one process on the in-memory network, each with
// its own match swapped in while it ticks: seeded delay, jitter, loss,
// duplication, reordering and outages between them. Every machine must
// confirm the same input and the same match frame after frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "loop/frame_loop.h"
#include "net/net_session.h"
#include "net/net_start.h"
#include "replay/match_start.h"
#include "core/match.h"
#include "core/match_state.h"
#include "core/match_walk.h"
#include "core/names.h"
#include "core/net_view.h"
#include "fighters/controls.h"
#include "platform/headless.h"
#include "platform/net_memory.h"
#include "platform/platform.h"

#include "net/headless_match.h"
#include "net/walking_players.h"

namespace {

constexpr int TickMs = 16;

struct Machine {
  Transport net;
  NetSession session;
  std::unique_ptr<RollbackRing> ring = std::make_unique<RollbackRing>();
  FrameSave world;
  int peerOf[NetMachines] = {-1, -1, -1, -1};
  bool running = true;   // false once killed: it never ticks again
  int startAt = 0;       // the tick it starts playing on
  std::vector<uint64_t> confirmed;   // the match's digest as each confirmed frame left it
  std::vector<InputFrame> inputs;    // each confirmed frame's input
  int takenOverAt = -1;  // the first frame a slot of a leaver was the computer's
  NetTick last = NetTick::Played;
};

struct Network {
  MemoryNet net;
  std::vector<std::unique_ptr<Machine>> machines;
  MatchStartPacket start;
  bool mesh = true;  // the start names where each client is: they link to each other
};

void enter(Machine& m) {
  restoreMatch(m.world.match);
  restoreShow(m.world.show);
}

void leave(Machine& m) {
  saveMatch(m.world.match);
  saveShow(m.world.show);
}

// The machine whose player presses the pause for a few frames from
// `pauseAt` (-1: nobody does).
int pausingMachine = -1, pauseAt = 0;
// Whether every player holds Space: a battle of computers alone then runs
// fast-forward.
bool holdingSpace = false;

// What a player at machine `machine` holds in frame f: a walk that changes
// now and then, and a bomb every so often; the pause only as asked above.
MachineFrame playerInput(const NetSession& s, int machine, int f) {
  MachineFrame in = walkingInput(s, machine, f);
  if (machine == pausingMachine && f >= pauseAt && f < pauseAt + 4) in.shared = SharedPause;
  if (holdingSpace) in.shared |= SharedSpace;
  return in;
}

void connectAll(Network& w, int count) {
  resetMemoryNet(w.net, 77);
  for (int i = 0; i < count; ++i) {
    auto m = std::make_unique<Machine>();
    m->net = memoryTransport(w.net, i);
    w.machines.push_back(std::move(m));
  }
  Transport& host = w.machines[0]->net;
  ASSERT_TRUE(host.host(host.self, "10.0.0.1", 0));
  const int port = host.boundPort(host.self);
  for (int i = 1; i < count; ++i) {
    Transport& c = w.machines[(size_t)i]->net;
    // Each client listens too, for the others' direct links.
    const std::string address = "10.0.0." + std::to_string(i + 1);
    ASSERT_TRUE(c.host(c.self, address.c_str(), 0));
    w.machines[(size_t)i]->peerOf[0] = c.connect(c.self, "10.0.0.1", port, (uint32_t)i);
  }
  NetEvent e;
  for (int step = 0; step < 50; ++step) {
    advanceMemoryNet(w.net, 10);
    while (host.poll(host.self, e)) {
      if (e.kind == NetEventKind::Connected) w.machines[0]->peerOf[e.connectData] = e.peer;
    }
    for (int i = 1; i < count; ++i) {
      Transport& c = w.machines[(size_t)i]->net;
      while (c.poll(c.self, e)) {}
    }
  }
  for (int i = 1; i < count; ++i) ASSERT_GE(w.machines[0]->peerOf[i], 0) << "machine " << i;
}

// Every pair of machines linked alike, the clients' to each other too.
void linkAll(Network& w, const LinkModel& l) {
  for (size_t a = 0; a < w.machines.size(); ++a) {
    for (size_t b = a + 1; b < w.machines.size(); ++b) setLinks(w.net, (int)a, (int)b, l);
  }
}

void startAll(Network& w, const uint8_t owners[NetSlots], int delay, int window) {
  w.start.session = 0x5eed;
  w.start.matchSeed = 4242;
  w.start.showSeed = 99;
  w.start.lobby.setup.mode = 1;
  w.start.lobby.setup.seconds = 90;
  w.start.lobby.inputDelay = (uint8_t)delay;
  for (int slot = 0; slot < NetSlots; ++slot) w.start.lobby.owners[slot] = owners[slot];
  Transport& host = w.machines[0]->net;
  for (size_t i = 1; i < w.machines.size() && w.mesh; ++i) {
    int port = 0;
    ASSERT_TRUE(host.peerAddress(host.self, w.machines[0]->peerOf[i], &w.start.address[i], &port));
    w.start.port[i] = (uint16_t)port;
  }
  for (size_t i = 0; i < w.machines.size(); ++i) {
    Machine& m = *w.machines[i];
    startNetMatch((int)w.start.matchSeed, (int)w.start.showSeed, netMatchSetup(w.start.lobby));
    startNetSession(m.session, &m.net, m.ring.get(), w.start, (int)i, m.peerOf, window, w.net.nowMs);
    leave(m);
  }
}

void tickOne(Machine& m, int machine, int64_t nowMs) {
  enter(m);
  NetSession& s = m.session;
  m.last = tickNetSession(s, playerInput(s, machine, s.frame + s.delay), nowMs);
  // The frames confirmed so far, as this machine has them.
  for (int c = (int)m.confirmed.size(); c <= s.confirmed; ++c) {
    const FrameSave* after = frameSave(*m.ring, c + 1);
    ASSERT_NE(after, nullptr) << "machine " << machine << " lost frame " << c + 1;
    m.confirmed.push_back(fullDigest(after->match));
    m.inputs.push_back(mergedInput(s, c));
    if (m.takenOverAt < 0 && computerSlots(s, c) != 0) m.takenOverAt = c;
  }
  leave(m);
}

void run(Network& w, int ticks) {
  for (int t = 0; t < ticks; ++t) {
    advanceMemoryNet(w.net, TickMs);
    for (size_t i = 0; i < w.machines.size(); ++i) {
      Machine& m = *w.machines[i];
      if (!m.running || t < m.startAt) continue;
      tickOne(m, (int)i, w.net.nowMs);
      // Told by the host that its match differs, a machine leaves.
      if (m.last == NetTick::Differs) m.running = false;
    }
  }
}

void expectAgreement(const Network& w, size_t atLeast) {
  EXPECT_EQ(w.net.overflows, 0);
  const Machine& first = *w.machines[0];
  ASSERT_GE(first.confirmed.size(), atLeast);
  for (size_t i = 0; i < w.machines.size(); ++i) {
    const Machine& m = *w.machines[i];
    if (!m.running) continue;
    EXPECT_EQ(m.session.desyncFrame, NoFrame) << "machine " << i;
    EXPECT_LE(m.session.counters.deepestRollback, m.session.window) << "machine " << i;
    const size_t n = std::min(first.confirmed.size(), m.confirmed.size());
    ASSERT_GE(n, atLeast) << "machine " << i;
    for (size_t f = 0; f < n; ++f) {
      ASSERT_EQ(m.inputs[f], first.inputs[f]) << "machine " << i << " input of frame " << f;
      ASSERT_EQ(m.confirmed[f], first.confirmed[f]) << "machine " << i << " frame " << f;
    }
  }
}

using NetSessionTest = HeadlessMatchTest;

struct LinkCase {
  const char* name;
  int machines;
  LinkModel link;
  int delay, window;
  bool stallsAllowed;
};

class NetLinks : public NetSessionTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(NetLinks, EveryMachineConfirmsTheSameMatch) {
  const LinkCase c = GetParam();
  auto w = std::make_unique<Network>();
  connectAll(*w, c.machines);
  linkAll(*w, c.link);
  const uint8_t owners[NetSlots] = {0, (uint8_t)(1 % c.machines), (uint8_t)(2 % c.machines),
                                    (uint8_t)(3 % c.machines)};
  startAll(*w, owners, c.delay, c.window);
  run(*w, 1500);
  expectAgreement(*w, c.stallsAllowed ? 900 : 1300);
  // A battle really ran: still in its scene, the match changing frame by frame.
  enter(*w->machines[0]);
  EXPECT_EQ(match.round.scene, SceneStandard);
  const std::vector<uint64_t>& d = w->machines[0]->confirmed;
  EXPECT_GT(std::set<uint64_t>(d.begin(), d.end()).size(), d.size() * 3 / 4);
  // Input late by more than the delay was guessed, and sometimes wrong.
  int rollbacks = 0;
  for (const auto& m : w->machines) rollbacks += m->session.counters.rollbacks;
  if (c.window > 0 && c.link.delayMs >= 20) {
    EXPECT_GT(rollbacks, 0) << c.name;
  }
  for (const auto& m : w->machines) {
    if (!c.stallsAllowed) {
      EXPECT_EQ(m->session.counters.stalls, 0) << c.name;
    }
    EXPECT_GT(m->session.counters.framesPlayed, c.stallsAllowed ? 900 : 1450) << c.name;
  }
}

LinkModel link(int delay, int jitter, int loss, int dup, int reorder) {
  LinkModel l;
  l.delayMs = delay;
  l.jitterMs = jitter;
  l.lossPercent = loss;
  l.duplicatePercent = dup;
  l.reorderPercent = reorder;
  return l;
}

LinkModel outage() {
  LinkModel l = link(20, 5, 2, 0, 0);
  l.outageFromMs = 6000;
  l.outageUntilMs = 8000;
  return l;
}

INSTANTIATE_TEST_SUITE_P(
    Links, NetLinks,
    testing::Values(LinkCase{"two_lan", 2, link(1, 1, 0, 0, 0), 1, 8, false},
                    LinkCase{"two_far_lockstep", 2, link(30, 10, 0, 0, 0), 2, 0, true},
                    LinkCase{"three_lossy", 3, link(25, 15, 5, 5, 5), 2, 8, false},
                    LinkCase{"four_fit", 4, link(20, 10, 5, 5, 0), 2, 8, false},
                    LinkCase{"four_rough", 4, link(40, 20, 10, 10, 10), 2, 8, true},
                    LinkCase{"four_outage", 4, outage(), 2, 8, true}),
    [](const testing::TestParamInfo<LinkCase>& p) { return std::string(p.param.name); });

// `machines` machines, slot n played on machine n and the rest by the
// computer, each client linked to the host by `l`; the match started with
// the usual delay and window; the clock reads `clockMs` at the start.
std::unique_ptr<Network> playing(int machines, const LinkModel& l, int64_t clockMs = 0) {
  auto w = std::make_unique<Network>();
  connectAll(*w, machines);
  if (clockMs > 0) w->net.nowMs = clockMs;
  linkAll(*w, l);
  uint8_t owners[NetSlots] = {NoOwner, NoOwner, NoOwner, NoOwner};
  for (int slot = 0; slot < machines; ++slot) owners[slot] = (uint8_t)slot;
  startAll(*w, owners, 2, 8);
  return w;
}

TEST_F(NetSessionTest, ALeaverIsPlayedByTheComputerFromTheAnnouncedFrame) {
  auto w = playing(3, link(20, 10, 5, 0, 5));
  run(*w, 300);
  // Machine 2 vanishes without a word (nothing reaches it or comes from it
  // any more); after five silent seconds the host lets it go and the others
  // play on.
  w->machines[2]->running = false;
  LinkModel gone = link(20, 10, 5, 0, 5);
  gone.outageFromMs = (int)w->net.nowMs;
  gone.outageUntilMs = 1 << 30;
  setLinks(w->net, 0, 2, gone);
  run(*w, 60 * 10);
  for (int i = 0; i < 2; ++i) {
    const Machine& m = *w->machines[(size_t)i];
    EXPECT_TRUE(m.session.machines[2].left) << "machine " << i;
    EXPECT_EQ(m.session.machines[2].lastFrame, w->machines[0]->session.machines[2].lastFrame);
    EXPECT_EQ(m.takenOverAt, m.session.machines[2].lastFrame + 1) << "machine " << i;
  }
  enter(*w->machines[1]);
  EXPECT_EQ(playerSetup.source[2], SourceComputer);
  EXPECT_EQ(playerSetup.source[1], SourcePad1 + 1);
  w->machines.pop_back();
  expectAgreement(*w, 550);
}

// A player at machine 2 pauses over a lossy, jittery link that makes the
// machines guess and go back: every machine stands in the pause menu and
// names machine 2 as the one that paused, and its picture shows so.
TEST_F(NetSessionTest, EveryMachineNamesTheMachineThatPaused) {
  bindPadKeys(1, PadPause, Key::Enter, -1, -1, -1);  // as the game starts
  auto w = playing(3, link(30, 15, 10, 0, 5));
  pausingMachine = 2;
  pauseAt = 400;
  run(*w, 380);
  for (const auto& m : w->machines) EXPECT_EQ(m->session.pausedBy, -1);
  run(*w, 120);
  pausingMachine = -1;
  for (size_t i = 0; i < w->machines.size(); ++i) {
    Machine& m = *w->machines[i];
    ASSERT_GT(m.session.confirmed, pauseAt + 20) << "machine " << i;
    enter(m);
    EXPECT_NE(pauseState, 0) << "machine " << i;
    EXPECT_EQ(m.session.pausedBy, 2) << "machine " << i;
    tickOne(m, (int)i, w->net.nowMs);
    EXPECT_EQ(netView.pausedBy, 2) << "machine " << i << ": what its frame showed";
  }
  EXPECT_GT(w->machines[0]->session.counters.rollbacks, 0) << "the link made the machines guess";
  expectAgreement(*w, 450);
  netView = NetView{};
}

// After 24.8 days of uptime the milliseconds pass 2^31, and at 49.7 days
// 2^32: a match across either point plays on as any other.
TEST_F(NetSessionTest, AMatchPlaysOnWhereAThirtyTwoBitClockWouldWrap) {
  for (const int64_t start : {(int64_t{1} << 31) - 3000, (int64_t{1} << 32) - 3000}) {
    SCOPED_TRACE(start);
    auto w = playing(3, link(20, 5, 2, 0, 0), start);
    run(*w, 600);
    EXPECT_GT(w->net.nowMs, start + 6000);
    for (const auto& m : w->machines) {
      EXPECT_FALSE(m->session.hostLost);
      for (int i = 1; i < 3; ++i) EXPECT_FALSE(m->session.machines[i].left) << "machine " << i;
      EXPECT_LT(m->session.counters.stalls, 60);
    }
    expectAgreement(*w, 550);
  }
}

TEST_F(NetSessionTest, AMachineThatQuitsIsLetGoAtOnce) {
  auto w = playing(2, link(10, 5, 0, 0, 0));
  run(*w, 200);
  enter(*w->machines[1]);
  leaveNetSession(w->machines[1]->session);
  leave(*w->machines[1]);
  w->machines[1]->running = false;
  run(*w, 30);
  EXPECT_TRUE(w->machines[0]->session.machines[1].left);
  EXPECT_GE(w->machines[0]->takenOverAt, 0);
}

// The host quits as the game does (its Leave, then the transport closed): a
// client ends at once, saying the host has left, not that it was lost.
TEST_F(NetSessionTest, AHostThatQuitsIsSeenToHaveLeftWithinASecond) {
  auto w = playing(3, link(30, 10, 10, 0, 0));
  run(*w, 200);
  Machine& host = *w->machines[0];
  enter(host);
  leaveNetSession(host.session);
  leave(host);
  host.running = false;
  host.net.close(host.net.self);
  const int64_t leftAt = w->net.nowMs;
  int64_t seenAt[3] = {-1, -1, -1};
  for (int t = 0; t < 120; ++t) {
    run(*w, 1);
    for (int i = 1; i < 3; ++i) {
      const NetTick last = w->machines[(size_t)i]->last;
      if (seenAt[i] < 0 && (last == NetTick::HostLeft || last == NetTick::HostLost)) seenAt[i] = w->net.nowMs;
    }
  }
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(w->machines[(size_t)i]->last, NetTick::HostLeft) << "machine " << i;
    EXPECT_GE(seenAt[i], 0) << "machine " << i;
    EXPECT_LT(seenAt[i] - leftAt, 1000) << "machine " << i;
  }
}

// A client that loses the host still plays the frames whose input it has
// from everyone, and confirms them: the end of a match may be among them.
TEST_F(NetSessionTest, AClientThatLosesTheHostPlaysOnThroughTheInputItHas) {
  auto w = playing(2, link(10, 0, 0, 0, 0));
  // The client starts late, so that it has the host's input for frames it
  // has yet to play.
  w->machines[1]->startAt = 4;
  run(*w, 100);
  Machine& host = *w->machines[0];
  Machine& client = *w->machines[1];
  const int hostKnown = client.session.machines[0].known;
  ASSERT_GT(hostKnown, client.session.frame);
  host.running = false;
  host.net.close(host.net.self);
  run(*w, 30);
  EXPECT_EQ(client.last, NetTick::HostLost);
  EXPECT_GE(client.session.confirmed, std::min(hostKnown, client.session.machines[1].known));
  EXPECT_EQ(client.session.desyncFrame, NoFrame);
  // What both confirmed, they agree on.
  for (size_t f = 0; f < std::min(host.confirmed.size(), client.confirmed.size()); ++f) {
    ASSERT_EQ(client.confirmed[f], host.confirmed[f]) << "frame " << f;
  }
}

struct Sent {
  uint8_t bytes[MaxPacketBytes];
  int size;
};

Sent encoded(const Packet& p) {
  Sent out{};
  out.size = encodePacket(p, out.bytes, sizeof out.bytes);
  return out;
}

// An Inputs packet in machine 1's name for `slots`: one frame at `first`,
// every slot's bomb button held.
Sent inputsOfMachine1(const Network& w, uint8_t slots, int first) {
  Packet p;
  p.kind = PacketKind::Inputs;
  p.inputs.session = w.start.session;
  p.inputs.sender = 1;
  p.inputs.slots = slots;
  p.inputs.firstFrame = first;
  p.inputs.frames = 1;
  for (uint8_t& pad : p.inputs.pads[0]) pad = InputA;
  return encoded(p);
}

// Machine m's own input (as its player holds it) for `frames` frames from
// `first`, in its own name.
Sent honestInputs(const Network& w, int m, int first, int frames) {
  const NetSession& s = w.machines[(size_t)m]->session;
  Packet p;
  p.kind = PacketKind::Inputs;
  p.inputs.session = w.start.session;
  p.inputs.sender = (uint8_t)m;
  p.inputs.slots = s.machines[m].slots;
  p.inputs.firstFrame = first;
  p.inputs.frames = (uint8_t)frames;
  for (int i = 0; i < frames; ++i) {
    const MachineFrame f = playerInput(s, m, first + i);
    for (int slot = 0; slot < NetSlots; ++slot) p.inputs.pads[i][slot] = f.pads[slot];
  }
  return encoded(p);
}

// Sent from machine m's transport to the host, as if its session had sent it.
void sendAsMachine(Network& w, int m, int channel, const Sent& packet) {
  Machine& from = *w.machines[(size_t)m];
  from.net.send(from.net.self, from.peerOf[0], channel, packet.bytes, packet.size);
}

// What comes to a machine that no longer ticks: heard and forgotten.
void drain(Machine& m) {
  NetEvent e;
  while (m.net.poll(m.net.self, e)) {}
}

TEST_F(NetSessionTest, AMachineThatRunsAheadLengthensItsFramesUntilTheyMeet) {
  auto w = playing(2, link(20, 0, 0, 0, 0));
  // The client starts six frames late: the host plays on ahead of it.
  w->machines[1]->startAt = 6;
  run(*w, 120);
  const double frameMs = 1000.0 / 60.0;
  EXPECT_GT(netFrameMs(w->machines[0]->session), frameMs * 1.02);
  EXPECT_DOUBLE_EQ(netFrameMs(w->machines[1]->session), frameMs);
  // Nobody skips a frame for it: each plays every frame it ticks for.
  EXPECT_EQ(w->machines[0]->session.counters.framesPlayed + w->machines[0]->session.counters.stalls, 120);
}

TEST_F(NetSessionTest, AFloodFromOneMachineDoesNotHoldUpTheOthers) {
  auto w = playing(3, link(2, 0, 0, 0, 0));
  run(*w, 30);
  // Machine 1 sends a packet of its own input 150 times a frame for two
  // seconds, besides its own play.
  const Sent flood = inputsOfMachine1(*w, 0x2, 0);
  Transport& c = w->machines[1]->net;
  const int stallsBefore = w->machines[2]->session.counters.stalls;
  for (int t = 0; t < 120; ++t) {
    for (int n = 0; n < 150; ++n) c.send(c.self, w->machines[1]->peerOf[0], NetInputs, flood.bytes, flood.size);
    run(*w, 1);
  }
  EXPECT_GT(w->machines[0]->session.counters.dropped, 0);
  EXPECT_EQ(w->machines[2]->session.counters.stalls, stallsBefore);
  expectAgreement(*w, 100);
}

TEST_F(NetSessionTest, InputForASlotNotItsOwnIsDropped) {
  auto w = playing(2, LinkModel{});
  run(*w, 20);
  // Machine 1 claims slot 0, the host's.
  const Sent claim = inputsOfMachine1(*w, 0x1, w->machines[0]->session.machines[1].known + 1);
  Transport& c = w->machines[1]->net;
  ASSERT_TRUE(c.send(c.self, w->machines[1]->peerOf[0], NetInputs, claim.bytes, claim.size));
  const uint8_t garbage[5] = {9, 9, 9, 9, 9};
  ASSERT_TRUE(c.send(c.self, w->machines[1]->peerOf[0], NetInputs, garbage, 5));
  const int before = w->machines[0]->session.counters.dropped;
  run(*w, 200);
  EXPECT_GE(w->machines[0]->session.counters.dropped, before + 2);
  expectAgreement(*w, 150);
}

// ---- a machine whose input stays old ------------------------------------------------------

struct StaleCase {
  const char* name;
  int machines;
  int stale;        // the machine that stops playing but goes on sending
  bool repeatsOld;  // its last sixteen frames again and again, or its newest one
};

class StaleInput : public NetSessionTest, public testing::WithParamInterface<StaleCase> {};

TEST_P(StaleInput, IsLetGoAndTheOthersPlayOn) {
  const StaleCase c = GetParam();
  auto w = playing(c.machines, link(20, 5, 2, 0, 0));
  run(*w, 200);
  Machine& odd = *w->machines[(size_t)c.stale];
  odd.running = false;
  const int known = odd.session.machines[c.stale].known;
  const Sent old = c.repeatsOld ? honestInputs(*w, c.stale, known - 15, MaxInputFrames)
                                 : honestInputs(*w, c.stale, known, 1);
  const NetSession& host = w->machines[0]->session;
  const int64_t from = w->net.nowMs;
  int64_t letGoAfter = -1;
  for (int t = 0; t < 60 * 8 && letGoAfter < 0; ++t) {
    sendAsMachine(*w, c.stale, NetInputs, old);
    drain(odd);
    run(*w, 1);
    if (host.machines[c.stale].left) letGoAfter = w->net.nowMs - from;
    if (t != 60 * 2) continue;
    // Every machine shows whom it waits for: the stale one, never an
    // honest one whose input cannot come on while the match waits.
    for (int i = 0; i < c.machines; ++i) {
      if (i == c.stale) continue;
      EXPECT_EQ(waitingForSlot(w->machines[(size_t)i]->session, w->net.nowMs), c.stale) << i;
    }
  }
  EXPECT_GE(letGoAfter, SilentDropMs) << c.name;
  EXPECT_LE(letGoAfter, SilentDropMs + 1000) << c.name;
  run(*w, 300);
  for (int i = 0; i < c.machines; ++i) {
    if (i == c.stale) continue;
    const Machine& m = *w->machines[(size_t)i];
    EXPECT_EQ(m.session.machines[c.stale].lastFrame, host.machines[c.stale].lastFrame) << i;
    EXPECT_EQ(m.takenOverAt, host.machines[c.stale].lastFrame + 1) << i;
    for (int other = 1; other < c.machines; ++other) {
      if (other == c.stale) continue;
      EXPECT_FALSE(m.session.machines[other].left) << i << " let " << other << " go";
    }
    EXPECT_EQ(m.last, NetTick::Played) << i;
  }
  expectAgreement(*w, 480);
}

INSTANTIATE_TEST_SUITE_P(Stale, StaleInput,
                         testing::Values(StaleCase{"repeats_old_frames", 3, 1, true},
                                         StaleCase{"holds_its_newest_frame", 4, 3, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NetSessionTest, ASlowButSteadyMachineIsNotLetGo) {
  auto w = playing(3, link(20, 5, 2, 0, 0));
  // A quarter of a second each way to machine 1, and four seconds of
  // nothing at all: the match waits for it, and it always comes back.
  LinkModel slow = link(250, 40, 5, 0, 5);
  slow.outageFromMs = 5000;
  slow.outageUntilMs = 9000;
  setLinks(w->net, 0, 1, slow);
  run(*w, 60 * 16);
  for (const auto& m : w->machines) {
    EXPECT_FALSE(m->session.hostLost);
    for (int i = 1; i < 3; ++i) EXPECT_FALSE(m->session.machines[i].left) << "machine " << i;
  }
  EXPECT_GT(w->machines[0]->session.counters.stalls, 240);  // it really held the match up
  expectAgreement(*w, 280);
}

// ---- digests that differ -------------------------------------------------------------------

// A fault on machine m only: the first fighter's hit points change under it,
// in the match and in every save it could go back to.
void drift(Machine& m) {
  m.world.match.match.players.fighter[0].hp -= 1;
  for (FrameSave& save : m.ring->saves) save.match.match.players.fighter[0].hp -= 1;
}

struct DiffersCase {
  const char* name;
  bool drifts;  // its match drifts apart, or it only says false digests
};

class DiffersFromTheHost : public NetSessionTest, public testing::WithParamInterface<DiffersCase> {};

TEST_P(DiffersFromTheHost, ThatClientAloneLeavesAndTheComputerPlaysItsFighters) {
  auto w = playing(3, link(15, 5, 2, 0, 0));
  run(*w, 200);
  Machine& odd = *w->machines[2];
  if (GetParam().drifts) drift(odd);
  else odd.session.digest ^= 1;  // every digest it folds from now on is false
  run(*w, 120);
  EXPECT_EQ(odd.last, NetTick::Differs);
  const int at = odd.session.differsFrame;
  EXPECT_GT(at, 200);
  EXPECT_EQ(at % DigestEvery, 0);
  EXPECT_EQ(odd.session.desyncFrame, NoFrame);
  EXPECT_NE(digestSave(odd.session, at), nullptr);  // its dump can be written
  const NetSession& host = w->machines[0]->session;
  EXPECT_EQ(host.differedCount, 1);
  EXPECT_EQ(host.differedMachine, 2);
  EXPECT_EQ(host.differedFrame, at);
  EXPECT_NE(digestSave(host, at), nullptr);
  run(*w, 300);
  for (int i = 0; i < 2; ++i) {
    const Machine& m = *w->machines[(size_t)i];
    EXPECT_EQ(m.last, NetTick::Played) << i;
    EXPECT_TRUE(m.session.machines[2].left) << i;
    EXPECT_EQ(m.takenOverAt, host.machines[2].lastFrame + 1) << i;
  }
  expectAgreement(*w, 550);
}

INSTANTIATE_TEST_SUITE_P(Digests, DiffersFromTheHost,
                         testing::Values(DiffersCase{"drifts", true}, DiffersCase{"lies", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NetSessionTest, TwoClientsThatAgreeAgainstTheHostStopEveryMachineAtOneFrame) {
  auto w = playing(3, link(15, 5, 2, 0, 0));
  run(*w, 200);
  drift(*w->machines[1]);
  drift(*w->machines[2]);
  run(*w, 150);
  const int stoppedAt = w->machines[0]->session.desyncFrame;
  EXPECT_GT(stoppedAt, 200);
  EXPECT_EQ(stoppedAt % DigestEvery, 0);
  for (const auto& m : w->machines) {
    EXPECT_EQ(m->last, NetTick::Desync);
    EXPECT_EQ(m->session.desyncFrame, stoppedAt);
    for (int i = 1; i < 3; ++i) EXPECT_FALSE(m->session.machines[i].left);
  }
}

// Machine 1 sends, besides its own, digests of frames it cannot have
// reached, or that are no digest frames, or cut short: all dropped. With
// `ofTheNextFrame`, also false ones of the host's next digest frame, which
// may be taken: then it alone is let go for them.
void sendFalseDigests(Network& w, bool ofTheNextFrame, int tick) {
  const NetSession& host = w.machines[0]->session;
  const int next = (host.confirmed / DigestEvery + 1) * DigestEvery;
  const int frames[] = {7, 0, next + DigestEvery, next + 7 * DigestEvery, 1 << 20, next};
  for (const int f : frames) {
    if (f == next && !ofTheNextFrame) continue;
    Packet p;
    p.kind = PacketKind::Digest;
    p.digest = DigestPacket{w.start.session, f, 0xBAD0000000000000ull + (uint64_t)tick};
    sendAsMachine(w, 1, NetControl, encoded(p));
  }
  sendAsMachine(w, 1, NetControl, Sent{{1, (uint8_t)PacketKind::Digest, 0xED, 0x5E}, 4});
}

TEST_F(NetSessionTest, DigestsOfFramesNoMachineReachedStopNobody) {
  for (const bool ofTheNextFrame : {false, true}) {
    SCOPED_TRACE(ofTheNextFrame);
    auto w = playing(3, link(15, 5, 2, 0, 0));
    run(*w, 200);
    const NetSession& host = w->machines[0]->session;
    const int droppedBefore = host.counters.dropped;
    for (int t = 0; t < 60; ++t) {
      sendFalseDigests(*w, ofTheNextFrame, t);
      run(*w, 1);
    }
    run(*w, 300);
    // Let go, it is heard no more.
    EXPECT_GE(host.counters.dropped, droppedBefore + (ofTheNextFrame ? 5 : 5 * 60));
    EXPECT_TRUE(ofTheNextFrame || !host.machines[1].left);
    for (int i = 0; i < 3; ++i) {
      const Machine& m = *w->machines[(size_t)i];
      if (!m.running) continue;
      EXPECT_EQ(m.last, NetTick::Played) << i;
      EXPECT_EQ(m.session.desyncFrame, NoFrame) << i;
      EXPECT_FALSE(m.session.machines[2].left) << i;
    }
    expectAgreement(*w, 500);
  }
}

// ---- input far ahead -----------------------------------------------------------------------

// Two machines over a lossy link, a wandering player at each and two
// computer fighters, play to a goal of three wins (fast-forwarded once the
// players are out of a round): both end the match in the results screen
// with the same round, the same winner and the same figures, and stay there.
TEST_F(NetSessionTest, AGoalEndsTheMatchWithTheSameRoundOnEveryMachine) {
  auto w = std::make_unique<Network>();
  connectAll(*w, 2);
  setLinks(w->net, 0, 1, link(20, 10, 5, 0, 5));
  w->start.lobby.setup.goal = 3;
  const uint8_t owners[NetSlots] = {0, 1, NoOwner, NoOwner};
  startAll(*w, owners, 2, 8);
  holdingSpace = true;
  auto inResults = [&](size_t i) {
    enter(*w->machines[i]);
    const bool shown = match.round.phase == PhaseResults;
    leave(*w->machines[i]);
    return shown;
  };
  for (int chunk = 0; chunk < 400 && !(inResults(0) && inResults(1)); ++chunk) run(*w, 100);
  run(*w, 200);
  holdingSpace = false;
  MatchTally tallies[2];
  int rounds[2] = {0, 0};
  for (size_t i = 0; i < 2; ++i) {
    enter(*w->machines[i]);
    ASSERT_EQ(match.round.phase, PhaseResults) << "machine " << i;
    int reached = 0, most = 0;
    for (int slot = 0; slot < NetSlots; ++slot) {
      reached += match.players.fighter[slot].wins >= 3 ? 1 : 0;
      most = std::max(most, match.players.fighter[slot].wins);
    }
    EXPECT_EQ(reached, 1) << "machine " << i;
    EXPECT_EQ(most, 3) << "machine " << i;
    tallies[i] = match.tally;
    rounds[i] = match.round.roundNumber;
    leave(*w->machines[i]);
  }
  EXPECT_EQ(rounds[0], rounds[1]);
  EXPECT_EQ(std::memcmp(&tallies[0], &tallies[1], sizeof tallies[0]), 0);
  expectAgreement(*w, 1000);
}

TEST_F(NetSessionTest, InputFarAheadChangesNoFrameTheOthersConfirm) {
  auto w = playing(3, link(20, 0, 0, 0, 0));
  run(*w, 100);
  // Machine 1's own input, in runs of sixteen frames up to a hundred frames
  // past the host's, sent again every tick besides its own play.
  const NetSession& host = w->machines[0]->session;
  const int droppedBefore = host.counters.dropped;
  for (int t = 0; t < 120; ++t) {
    const int to = host.frame + 100;
    for (int f = host.machines[1].known + 1; f <= to; f += MaxInputFrames) {
      sendAsMachine(*w, 1, NetInputs, honestInputs(*w, 1, f, std::min(MaxInputFrames, to - f + 1)));
    }
    run(*w, 1);
  }
  EXPECT_GT(host.counters.dropped, droppedBefore);
  EXPECT_LE(host.machines[1].known, host.confirmed + InputsAhead);
  run(*w, 200);
  expectAgreement(*w, 380);
}

}  // namespace

// ---- long links: the clients' direct links and the delay that follows the round trips ----

// What a machine went through in a paced match.
struct PacedFigures {
  double waitedPerMinute;  // seconds it waited for input
  double bytesPerSecond;   // it sent
  int delay;               // its input delay at the end
};

// Each machine keeps its own clock, playing a frame every netFrameMs as the
// game does, for `seconds` of the virtual clock; the network steps a
// millisecond at a time.
std::vector<PacedFigures> runPaced(Network& w, int seconds) {
  std::vector<double> due(w.machines.size(), (double)w.net.nowMs);
  const int64_t until = w.net.nowMs + seconds * 1000;
  while (w.net.nowMs < until) {
    advanceMemoryNet(w.net, 1);
    for (size_t i = 0; i < w.machines.size(); ++i) {
      Machine& m = *w.machines[i];
      if ((double)w.net.nowMs < due[i]) continue;
      tickOne(m, (int)i, w.net.nowMs);
      due[i] += netFrameMs(m.session);
    }
  }
  std::vector<PacedFigures> figures;
  for (const auto& m : w.machines) {
    const NetCounters& c = m->session.counters;
    figures.push_back({c.stalls / 60.0 * 60.0 / seconds, c.bytesSent / (double)seconds, m->session.delay});
  }
  return figures;
}

struct LongLinkCase {
  const char* name;
  int machines;
  int roundTripMs;
  double mostWaitedPerMinute;  // seconds, on the machine that waited most
};

class LongLinks : public NetSessionTest, public testing::WithParamInterface<LongLinkCase> {};

// A minute of battle with every pair of machines a round trip apart, with
// 20 ms of jitter each way and 1 % of the packets lost: how long the
// machine that waited most waited, and the bytes each sent, are printed.
TEST_P(LongLinks, WaitLittleAndAgree) {
  const LongLinkCase c = GetParam();
  auto w = std::make_unique<Network>();
  connectAll(*w, c.machines);
  linkAll(*w, link(c.roundTripMs / 2 - 10, 20, 1, 0, 0));
  uint8_t owners[NetSlots] = {NoOwner, NoOwner, NoOwner, NoOwner};
  for (int slot = 0; slot < c.machines; ++slot) owners[slot] = (uint8_t)slot;
  startAll(*w, owners, 2, 8);
  const std::vector<PacedFigures> figures = runPaced(*w, 60);
  double most = 0;
  for (size_t i = 0; i < figures.size(); ++i) {
    const PacedFigures& f = figures[i];
    std::printf("%s machine %zu: waited %.2f s a minute, sent %.0f bytes a second, delay %d\n", c.name, i,
                f.waitedPerMinute, f.bytesPerSecond, f.delay);
    most = std::max(most, f.waitedPerMinute);
  }
  EXPECT_LT(most, c.mostWaitedPerMinute) << c.name;
  expectAgreement(*w, 3000);
}

INSTANTIATE_TEST_SUITE_P(
    Long, LongLinks,
    testing::Values(LongLinkCase{"four_150", 4, 150, 0.5}, LongLinkCase{"four_250", 4, 250, 3.0},
                    LongLinkCase{"two_250", 2, 250, 3.0}),
    [](const testing::TestParamInfo<LongLinkCase>& p) { return std::string(p.param.name); });

// The delay follows the round trips: up to four frames over links of a
// quarter of a second, back down to the match's two once they are short,
// and every machine confirms the same input throughout (a raised delay
// holds a frame's input on, a lowered one sends nothing for a frame). Chosen
// by hand, it stays.
TEST_F(NetSessionTest, TheDelayFollowsTheRoundTripsUnlessChosenByHand) {
  for (const bool byHand : {false, true}) {
    SCOPED_TRACE(byHand ? "by hand" : "adjusted");
    auto w = std::make_unique<Network>();
    connectAll(*w, 3);
    linkAll(*w, link(115, 20, 1, 0, 0));
    w->start.lobby.delayByHand = byHand ? 1 : 0;
    const uint8_t owners[NetSlots] = {0, 1, 2, NoOwner};
    startAll(*w, owners, 2, 8);
    for (const PacedFigures& f : runPaced(*w, 12)) EXPECT_EQ(f.delay, byHand ? 2 : 4);
    linkAll(*w, link(15, 10, 1, 0, 0));
    for (const PacedFigures& f : runPaced(*w, 12)) EXPECT_EQ(f.delay, 2);
    expectAgreement(*w, 1200);
  }
}

// A pair of clients whose direct link cannot be made, or goes quiet in the
// match, is served through the host: nobody waits, everybody agrees.
TEST_F(NetSessionTest, ClientsWithoutTheirDirectLinkAreServedThroughTheHost) {
  for (const int quietFromMs : {0, 4000}) {
    SCOPED_TRACE(quietFromMs);
    auto w = playing(3, link(15, 10, 2, 0, 0));
    LinkModel cut = link(15, 10, 2, 0, 0);
    cut.outageFromMs = quietFromMs;
    cut.outageUntilMs = 1 << 30;
    setLinks(w->net, 1, 2, cut);
    run(*w, 600);
    EXPECT_EQ(w->machines[1]->session.mesh.open[2], quietFromMs > 0);
    for (const auto& m : w->machines) EXPECT_LT(m->session.counters.stalls, 5);
    expectAgreement(*w, 550);
  }
}

// Only the machine the host named may link to a client, and over a direct
// link only its own input comes: a stranger with a client's token is sent
// away (here where that client's own link cannot come), and a client's
// packet of the host's input is dropped.
TEST_F(NetSessionTest, AClientTakesDirectInputOnlyFromTheMachinesTheHostNamed) {
  auto w = std::make_unique<Network>();
  connectAll(*w, 4);
  linkAll(*w, link(10, 5, 0, 0, 0));
  LinkModel cut = link(10, 5, 0, 0, 0);
  cut.outageUntilMs = 1 << 30;
  setLinks(w->net, 1, 2, cut);
  const uint8_t owners[NetSlots] = {0, 1, 2, 3};
  startAll(*w, owners, 2, 8);
  run(*w, 60);
  Machine& two = *w->machines[2];
  ASSERT_FALSE(two.session.mesh.open[1]);
  // The stranger listens on an address of its own, as a client would.
  Transport stranger = memoryTransport(w->net, 5);
  ASSERT_TRUE(stranger.host(stranger.self, "10.0.0.9", 0));
  const uint8_t* a = reinterpret_cast<const uint8_t*>(&w->start.address[2]);
  const std::string there = std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) +
                            "." + std::to_string(a[3]);
  const int asked = stranger.connect(stranger.self, there.c_str(), w->start.port[2], meshToken(0x5eed, 1));
  ASSERT_GE(asked, 0);
  const int droppedBefore = two.session.counters.dropped;
  bool sentAway = false;
  NetEvent e;
  for (int t = 0; t < 30; ++t) {
    run(*w, 1);
    while (stranger.poll(stranger.self, e)) sentAway = sentAway || e.kind == NetEventKind::Disconnected;
  }
  EXPECT_TRUE(sentAway);
  EXPECT_FALSE(two.session.mesh.open[1]);
  EXPECT_GT(two.session.counters.dropped, droppedBefore);
  // Machine 1 sends machine 3 frames of the host's input ahead of the host's
  // own, every button held: taken, they would make machine 3's match differ.
  Machine& one = *w->machines[1];
  Machine& three = *w->machines[3];
  ASSERT_TRUE(one.session.mesh.open[3]);
  Packet p;
  p.kind = PacketKind::Inputs;
  p.inputs.session = w->start.session;
  p.inputs.sender = 0;
  p.inputs.slots = 0x1;
  p.inputs.firstFrame = three.session.machines[0].known + 1;
  p.inputs.frames = 4;
  for (auto& pads : p.inputs.pads) pads[0] = 0xFF;
  const Sent forged = encoded(p);
  const int droppedNow = three.session.counters.dropped;
  one.net.send(one.net.self, one.session.mesh.peer[3], NetInputs, forged.bytes, forged.size);
  run(*w, 200);
  EXPECT_GT(three.session.counters.dropped, droppedNow);
  expectAgreement(*w, 200);
}

// A client's direct links are closed at its match's end: the other client
// sees the link go, and the input between them comes through the host.
TEST_F(NetSessionTest, AClientsDirectLinksCloseWithItsMatch) {
  auto w = playing(3, link(10, 5, 0, 0, 0));
  run(*w, 60);
  ASSERT_TRUE(w->machines[2]->session.mesh.open[1]);
  endMesh(w->machines[1]->session);
  run(*w, 120);
  EXPECT_FALSE(w->machines[2]->session.mesh.open[1]);
  EXPECT_EQ(w->machines[2]->session.mesh.peer[1], -1);
  for (const auto& m : w->machines) EXPECT_LT(m->session.counters.stalls, 5);
  expectAgreement(*w, 150);
}
