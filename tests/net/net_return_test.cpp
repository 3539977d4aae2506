// Coming back into a running match, in one process on the in-memory network:
// a client's link fails for a while, the host lets it go and the computer
// plays its fighter; when the link is back the client asks for its place with
// its token, is handed the match and plays its fighter again from the frame
// the host named, on every machine alike.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/match.h"
#include "core/match_walk.h"
#include "core/names.h"
#include "fighters/controls.h"
#include "loop/frame_loop.h"
#include "net/net_return.h"
#include "net/net_session.h"
#include "net/net_start.h"
#include "platform/headless.h"
#include "platform/net_memory.h"
#include "platform/platform.h"
#include "replay/match_start.h"

#include "net/headless_match.h"
#include "net/match_bed.h"
#include "net/walking_players.h"

namespace {

// Asks the host for machine `m`'s place on `b`'s transport until it is let
// back in or refused, as a client does once a second; the link may still be
// down for a while.
ReturnClient::State askBack(Bed& w, Box& b, const ReturnTicket& ticket, ReturnClient& c, int giveUpMs) {
  const int64_t until = w.net.nowMs + giveUpMs;
  startReturnClient(c, b.net, "10.0.0.1", w.boxes[0]->net.boundPort(w.boxes[0]->net.self), ticket, w.net.nowMs);
  while (w.net.nowMs < until) {
    run(w, 1);
    pollReturnClient(c, b.net, w.net.nowMs);
    if (c.state == ReturnClient::State::Failed) {
      run(w, 1000 / Tick);
      startReturnClient(c, b.net, "10.0.0.1", w.boxes[0]->net.boundPort(w.boxes[0]->net.self), ticket,
                        w.net.nowMs);
    }
    if (c.state == ReturnClient::State::Resumed || c.state == ReturnClient::State::Refused) break;
  }
  return c.state;
}

using NetReturnTest = HeadlessMatchTest;

struct Drop {
  const char* name;
  int seconds;
  bool startedAgain;  // the program was killed and started again, on a new socket
};

class DropAndReturn : public NetReturnTest, public testing::WithParamInterface<Drop> {};

TEST_P(DropAndReturn, TheSlotIsTheMachinesAgainFromTheNamedFrameOnEveryMachine) {
  const Drop d = GetParam();
  auto w = threeMachines(fair());
  run(*w, 240);
  Box& gone = *w->boxes[2];
  ASSERT_TRUE(gone.back.tokenHeard) << "the host gives each client its token at the start";
  const ReturnTicket ticket{gone.s.session, 2, gone.back.tokens[2]};
  if (d.startedAgain) {
    // Killed: silent at once; started again on a socket of its own before
    // the host has given it up.
    gone.playing = false;
    run(*w, d.seconds * 1000 / Tick);
    ASSERT_FALSE(w->boxes[0]->s.machines[2].left);
    // Machine 1's link loses much: the host's word that machine 2 left
    // and came back may come after input the host passes on.
    LinkModel lossy = fair();
    lossy.lossPercent = 40;
    setLinks(w->net, 0, 1, lossy);
    gone.net = memoryTransport(w->net, 6);
    setLinks(w->net, 0, 6, fair());
  } else {
    // Its link fails: it keeps playing until it gives the host up, then
    // asks to come back until the link carries again.
    LinkModel down = fair();
    down.outageFromMs = (int)w->net.nowMs;
    down.outageUntilMs = (int)w->net.nowMs + d.seconds * 1000;
    setLinks(w->net, 0, 2, down);
    for (int t = 0; t < 60 * 8 && !gone.s.hostLost; ++t) run(*w, 1);
    ASSERT_TRUE(gone.s.hostLost);
    gone.playing = false;
  }
  ReturnClient c;
  ASSERT_EQ(askBack(*w, gone, ticket, c, d.seconds * 1000 + 15000), ReturnClient::State::Resumed) << c.refusal.why;
  const int backFrame = c.resume->fixed.backFrame;
  const int lastFrame = w->boxes[0]->s.machines[2].lastFrame;
  into(gone);
  startReturnedSession(gone.s, gone.back, &gone.net, gone.ring.get(), *c.resume, ticket.token, c.hostPeer, 8,
                       w->net.nowMs);
  outOf(gone);
  gone.playing = true;
  run(*w, 60 * 6);

  const Box& host = *w->boxes[0];
  EXPECT_EQ(host.back.returns, 1) << "machine 1 left: " << host.s.machines[1].left << " back at " << host.s.machines[1].backAt << ", machine 2 back at " << host.s.machines[2].backAt << " asked from frame " << backFrame;
  EXPECT_GT(host.back.backConfirmed[2], backFrame) << "the first digest after the frame confirms it";
  EXPECT_LE(host.back.backConfirmed[2], backFrame + 2 * DigestEvery);
  ASSERT_GT(host.s.confirmed, backFrame + 60);
  const std::vector<uint8_t> hostComputer = computerByFrame(host.back.history);
  for (size_t i = 0; i < w->boxes.size(); ++i) {
    const Box& b = *w->boxes[i];
    EXPECT_EQ(b.s.desyncFrame, NoFrame) << "machine " << i;
    EXPECT_EQ(b.s.machines[2].backAt, backFrame) << "machine " << i;
    const std::vector<uint8_t> computer = computerByFrame(b.back.history);
    ASSERT_GT(computer.size(), (size_t)backFrame + 30) << "machine " << i;
    for (int f = 0; f < (int)computer.size() && f < (int)hostComputer.size(); ++f) {
      ASSERT_EQ(computer[(size_t)f], hostComputer[(size_t)f]) << "machine " << i << " frame " << f;
      const bool byComputer = f > lastFrame && f < backFrame;
      ASSERT_EQ((computer[(size_t)f] & 4) != 0, byComputer) << "machine " << i << " frame " << f;
    }
    EXPECT_GT(alikeDigests(b, host, (size_t)backFrame), 60)
        << "machine " << i << " (below 0: -1 - the first frame that differs)";
  }
  into(*w->boxes[1]);
  EXPECT_EQ(playerSetup.source[2], SourcePad1 + 2) << "its fighter reads its joypad again";
  EXPECT_EQ(replayedDigest(*w), host.back.history.digest) << "the recording plays the same match";
}

INSTANTIATE_TEST_SUITE_P(Drops, DropAndReturn,
                         testing::Values(Drop{"link_down_10s", 10, false}, Drop{"link_down_60s", 60, false},
                                         Drop{"killed_and_started_again", 1, true}),
                         [](const testing::TestParamInfo<Drop>& p) { return std::string(p.param.name); });

// A machine let back in that goes again before its input came is let go
// once more from the frame it first left at: the computer plays its slot on
// without a gap, alike on every machine.
TEST_F(NetReturnTest, AReturnerThatVanishesIsLetGoFromWhereItFirstLeft) {
  auto w = threeMachines(fair());
  run(*w, 240);
  Box& gone = *w->boxes[2];
  const ReturnTicket ticket{gone.s.session, 2, gone.back.tokens[2]};
  gone.playing = false;
  run(*w, 60 * 6);
  const int lastFrame = w->boxes[0]->s.machines[2].lastFrame;
  ASSERT_TRUE(w->boxes[0]->s.machines[2].left);
  gone.net = memoryTransport(w->net, 6);
  setLinks(w->net, 0, 6, fair());
  ReturnClient c;
  ASSERT_EQ(askBack(*w, gone, ticket, c, 5000), ReturnClient::State::Resumed);
  gone.net.close(gone.net.self);  // and never plays
  run(*w, 60 * 8);
  const Box& host = *w->boxes[0];
  EXPECT_TRUE(host.s.machines[2].left);
  EXPECT_EQ(host.s.machines[2].lastFrame, lastFrame);
  EXPECT_EQ(w->boxes[1]->s.machines[2].lastFrame, lastFrame);
  const std::vector<uint8_t> hostComputer = computerByFrame(host.back.history);
  const std::vector<uint8_t> otherComputer = computerByFrame(w->boxes[1]->back.history);
  ASSERT_GT(hostComputer.size(), (size_t)lastFrame + 400);
  for (size_t f = 0; f < hostComputer.size() && f < otherComputer.size(); ++f) {
    ASSERT_EQ(hostComputer[f], otherComputer[f]) << "frame " << f;
    ASSERT_EQ((hostComputer[f] & 4) != 0, (int)f > lastFrame) << "frame " << f;
  }
  for (size_t f = 0; f < host.digests.size() && f < w->boxes[1]->digests.size(); ++f) {
    if (host.digests[f] != 0 && w->boxes[1]->digests[f] != 0) {
      ASSERT_EQ(host.digests[f], w->boxes[1]->digests[f]) << f;
    }
  }
  EXPECT_EQ(replayedDigest(*w), host.back.history.digest);
}

struct BadTicket {
  const char* name;
  int machine;
  bool otherSession, otherToken;
  const char* why;
};

class ABadTicket : public NetReturnTest, public testing::WithParamInterface<BadTicket> {};

// Only the machine that holds the token comes back: any other ask is told
// why, and the computer goes on playing the slot.
TEST_P(ABadTicket, IsRefusedWithItsReason) {
  const BadTicket t = GetParam();
  auto w = threeMachines(fair());
  run(*w, 200);
  Box& gone = *w->boxes[2];
  ReturnTicket ticket{gone.s.session, t.machine, gone.back.tokens[2]};
  if (t.otherSession) ticket.session ^= 1;
  if (t.otherToken) ticket.token.bytes[5] ^= 0x20;
  LinkModel down = fair();
  down.outageFromMs = (int)w->net.nowMs;
  down.outageUntilMs = 1 << 30;
  setLinks(w->net, 0, 2, down);
  gone.playing = false;
  run(*w, 60 * 6);
  ASSERT_TRUE(w->boxes[0]->s.machines[2].left);
  // A stranger on a machine of its own asks with the ticket.
  w->boxes.push_back(std::make_unique<Box>());
  Box& stranger = *w->boxes.back();
  stranger.net = memoryTransport(w->net, 5);
  stranger.playing = false;
  setLinks(w->net, 0, 5, fair());
  ReturnClient c;
  EXPECT_EQ(askBack(*w, stranger, ticket, c, 5000), ReturnClient::State::Refused);
  EXPECT_STREQ(c.refusal.why, t.why);
  run(*w, 120);
  const Box& host = *w->boxes[0];
  EXPECT_EQ(host.back.returns, 0);
  EXPECT_TRUE(host.s.machines[2].left);
  EXPECT_EQ(computerSlots(host.s, host.s.frame) & 4, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, ABadTicket,
    testing::Values(BadTicket{"wrong_token", 2, false, true, "this machine has no place to come back to"},
                    BadTicket{"another_machine", 1, false, false, "this machine has no place to come back to"},
                    BadTicket{"no_such_machine", 3, false, false, "this machine has no place to come back to"},
                    BadTicket{"another_match", 2, true, false, "this machine's ticket is for another match"}),
    [](const testing::TestParamInfo<BadTicket>& p) { return std::string(p.param.name); });

}  // namespace
