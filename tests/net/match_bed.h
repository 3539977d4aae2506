// The bed of the in-process tests of coming back into and joining a running
// match: three machines on the in-memory network, each with its own match
// swapped in while it ticks, and what each confirmed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/match_walk.h"
#include "loop/frame_loop.h"
#include "net/net_return.h"
#include "net/net_session.h"
#include "net/net_start.h"
#include "platform/net_memory.h"
#include "platform/platform.h"
#include "replay/match_start.h"

#include "net/headless_match.h"
#include "net/walking_players.h"

constexpr int Tick = 16;

// What may differ between beds: the slots each machine owns, the late joins.
struct BedChoices {
  uint8_t owners[NetSlots] = {0, 1, 2, NoOwner};
  uint8_t lateJoin = 1;
};

struct Box {
  Transport net;
  NetSession s;
  NetReturn back;
  std::unique_ptr<RollbackRing> ring = std::make_unique<RollbackRing>();
  FrameSave world;
  bool playing = true;  // false: its session is not ticked (dropped, or asking to come back)
  std::vector<uint64_t> digests;  // by frame, 0 where this machine never held the frame's save
};

struct Bed {
  MemoryNet net;
  std::vector<std::unique_ptr<Box>> boxes;
  MatchStartPacket start;
};

inline void into(Box& b) { enterWorld(b.world); }
inline void outOf(Box& b) { leaveWorld(b.world); }

// Three machines, slot n on machine n (unless chosen otherwise), linked to the host by `l`.
inline std::unique_ptr<Bed> threeMachines(const LinkModel& l, const BedChoices& choices = {}) {
  auto w = std::make_unique<Bed>();
  resetMemoryNet(w->net, 31);
  int peerOf[3][NetMachines] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
  for (int i = 0; i < 3; ++i) {
    w->boxes.push_back(std::make_unique<Box>());
    w->boxes.back()->net = memoryTransport(w->net, i);
  }
  Transport& host = w->boxes[0]->net;
  EXPECT_TRUE(host.host(host.self, "10.0.0.1", 0));
  for (int i = 1; i < 3; ++i) {
    Transport& c = w->boxes[(size_t)i]->net;
    peerOf[i][0] = c.connect(c.self, "10.0.0.1", host.boundPort(host.self), (uint32_t)i);
  }
  NetEvent e;
  for (int step = 0; step < 30; ++step) {
    advanceMemoryNet(w->net, 10);
    for (int i = 0; i < 3; ++i) {
      Transport& t = w->boxes[(size_t)i]->net;
      while (t.poll(t.self, e)) {
        if (i == 0 && e.kind == NetEventKind::Connected) peerOf[0][e.connectData] = e.peer;
      }
    }
  }
  for (int i = 1; i < 3; ++i) setLinks(w->net, 0, i, l);
  w->start.session = 0xb4c4;
  w->start.matchSeed = 5151;
  w->start.showSeed = 17;
  w->start.lobby.setup.mode = 1;
  w->start.lobby.setup.seconds = 180;
  for (int slot = 0; slot < NetSlots; ++slot) w->start.lobby.owners[slot] = choices.owners[slot];
  w->start.lobby.lateJoin = choices.lateJoin;
  for (int i = 0; i < 3; ++i) {
    Box& b = *w->boxes[(size_t)i];
    startNetMatch((int)w->start.matchSeed, (int)w->start.showSeed, netMatchSetup(w->start.lobby));
    startNetSession(b.s, &b.net, b.ring.get(), w->start, i, peerOf[i], 8, w->net.nowMs);
    startReturns(b.s, b.back, w->start);
    outOf(b);
  }
  return w;
}

inline void tickBox(Box& b, int64_t nowMs) {
  into(b);
  tickNetSession(b.s, walkingInput(b.s, b.s.machine, b.s.frame + b.s.delay), nowMs);
  if ((int)b.digests.size() <= b.s.confirmed) b.digests.resize((size_t)b.s.confirmed + 1, 0);
  for (int c = std::max(0, b.s.confirmed - 8); c <= b.s.confirmed; ++c) {
    if (const FrameSave* after = frameSave(*b.ring, c + 1)) b.digests[(size_t)c] = fullDigest(after->match);
  }
  outOf(b);
}

inline void run(Bed& w, int ticks) {
  for (int t = 0; t < ticks; ++t) {
    advanceMemoryNet(w.net, Tick);
    for (auto& b : w.boxes) {
      if (b->playing) tickBox(*b, w.net.nowMs);
    }
  }
}

// The computer's slots of each confirmed frame, as the history keeps them.
inline std::vector<uint8_t> computerByFrame(const MatchHistory& h) {
  std::vector<uint8_t> out;
  for (const ReplayRun& run : h.runs) out.insert(out.end(), (size_t)run.frames, run.computer);
  return out;
}

// The frames from `from` on whose digests both machines held: how many, or
// -1 - f for the first frame f where they differ.
inline int alikeDigests(const Box& b, const Box& host, size_t from) {
  int compared = 0;
  for (size_t f = from; f < std::min(b.digests.size(), host.digests.size()); ++f) {
    if (b.digests[f] == 0 || host.digests[f] == 0) continue;
    if (b.digests[f] != host.digests[f]) return -1 - (int)f;
    ++compared;
  }
  return compared;
}

// The host's (or another machine's) confirmed frames played again as its recording plays them,
// from the match's start: the digest it ends with.
inline uint64_t replayedDigest(const Bed& w, size_t machine = 0) {
  const MatchHistory& h = w.boxes[machine]->back.history;
  ReplayTape tape;
  tape.header.version = NetReplayVersion;
  tape.header.matchSeed = (int)w.start.matchSeed;
  tape.header.showSeed = (int)w.start.showSeed;
  tape.header.setup = netMatchSetup(w.start.lobby);
  tape.runs = h.runs;
  tape.frames = h.frames;
  startNetMatch(tape.header.matchSeed, tape.header.showSeed, tape.header.setup);
  beginPlayedFrame(-1, true);
  const TapePlayed played = playTape(tape, true);
  beginPlayedFrame(-1, false);
  EXPECT_EQ(played.frames, h.frames);
  return played.digest;
}

inline LinkModel fair() {
  LinkModel l;
  l.delayMs = 20;
  l.jitterMs = 8;
  l.lossPercent = 3;
  l.reorderPercent = 3;
  return l;
}

