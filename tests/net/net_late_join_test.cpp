// Joining a running match, in one process on the in-memory network: a
// fourth machine says Hello while three play. The host invites it, and when
// the next round begins hands it the match and names the frame from which
// every machine plays the fourth slot (the computer's until then) from the
// newcomer's input; or it refuses, with the reason.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/names.h"
#include "net/net_lobby.h"

#include "net/match_bed.h"

namespace {

using NetLateJoinTest = HeadlessMatchTest;

constexpr uint64_t Rules = 0x5eed;
constexpr int Joiner = 3;  // the newcomer's place on the in-memory network

// The newcomer's box, linked to the host; it says Hello as a lobby client
// does until it is invited or refused.
ClientState sayHello(Bed& w, LobbyClient& c, uint64_t rules, int giveUpMs) {
  w.boxes.push_back(std::make_unique<Box>());
  Box& b = *w.boxes.back();
  b.playing = false;
  b.net = memoryTransport(w.net, Joiner);
  setLinks(w.net, 0, Joiner, fair());
  Transport& host = w.boxes[0]->net;
  startLobbyClient(c, b.net, "10.0.0.1", host.boundPort(host.self), thisGame(rules), 1, "late", w.net.nowMs);
  for (const int64_t until = w.net.nowMs + giveUpMs; w.net.nowMs < until; ) {
    run(w, 1);
    pollLobbyClient(c, b.net, w.net.nowMs);
    if (c.state != ClientState::Connecting && c.state != ClientState::AwaitingWelcome) break;
  }
  return c.state;
}

// The round of the host's last confirmed frame, and the first frame of it
// that the ring still holds.
std::pair<int, int> hostRound(const Bed& w) {
  const NetSession& s = w.boxes[0]->s;
  const int round = frameSave(*w.boxes[0]->ring, s.confirmed + 1)->match.match.round.roundNumber;
  int first = s.confirmed + 1;
  for (const FrameSave* before; (before = frameSave(*w.boxes[0]->ring, first - 1)) != nullptr; --first) {
    if (before->match.match.round.roundNumber != round) break;
  }
  return {round, first};
}

struct FrameRecord {
  InputFrame input;
  uint8_t computer;
  bool operator==(const FrameRecord&) const = default;
};

std::vector<FrameRecord> framesOf(const MatchHistory& h) {
  std::vector<FrameRecord> out;
  for (const ReplayRun& run : h.runs) out.insert(out.end(), (size_t)run.frames, FrameRecord{run.input, run.computer});
  return out;
}

TEST_F(NetLateJoinTest, TheComputersSlotIsTheJoinersFromTheNextRoundsStartOnEveryMachine) {
  auto w = threeMachines(fair());
  w->boxes[0]->back.me = thisGame(Rules);
  run(*w, 120);
  LobbyClient lobby;
  ASSERT_EQ(sayHello(*w, lobby, Rules, 5000), ClientState::JoiningLate) << lobby.refusal.why;
  Box& joiner = *w->boxes.back();
  const int askedRound = hostRound(*w).first;
  ReturnClient c;
  joinReturnClient(c, lobby.hostPeer, lobby.start.session, w->net.nowMs);
  // Waits through the round (far longer than a returner's patience), the
  // host's invitation now and then keeping it.
  int roundStart = -1;
  for (int t = 0; t < 400 * 60 && c.state == ReturnClient::State::Asking; ++t) {
    run(*w, 1);
    pollReturnClient(c, joiner.net, w->net.nowMs);
    const std::pair<int, int> round = hostRound(*w);
    if (roundStart < 0 && round.first > askedRound) roundStart = round.second;
  }
  ASSERT_EQ(c.state, ReturnClient::State::Resumed);
  ASSERT_GT(roundStart, 0) << "the host waited for a new round";
  const int backFrame = c.resume->fixed.backFrame;
  EXPECT_EQ(c.resume->fixed.machine, 3) << "a slot nobody owned: a machine new to the match";
  EXPECT_GE(backFrame, roundStart);
  EXPECT_LE(backFrame, roundStart + 2 * MaxPredictionWindow + MaxInputDelay + BackMarginFrames);
  into(joiner);
  startReturnedSession(joiner.s, joiner.back, &joiner.net, joiner.ring.get(), *c.resume, ReturnToken{}, c.hostPeer, 8,
                       w->net.nowMs);
  outOf(joiner);
  joiner.playing = true;
  run(*w, 60 * 6);

  const Box& host = *w->boxes[0];
  EXPECT_EQ(host.back.joins, 1);
  EXPECT_TRUE(joiner.back.tokenHeard) << "the joiner can come back after a drop";
  EXPECT_GT(host.back.backConfirmed[3], backFrame) << "the first digest after the frame confirms it";
  ASSERT_GT(host.s.confirmed, backFrame + 60);
  const std::vector<FrameRecord> hostFrames = framesOf(host.back.history);
  for (size_t i = 0; i < w->boxes.size(); ++i) {
    const Box& b = *w->boxes[i];
    EXPECT_EQ(b.s.desyncFrame, NoFrame) << "machine " << i;
    EXPECT_EQ(b.s.machines[3].joinedAt, backFrame) << "machine " << i;
    EXPECT_EQ(b.s.owners[3], 3) << "machine " << i;
    const std::vector<FrameRecord> frames = framesOf(b.back.history);
    ASSERT_GT(frames.size(), (size_t)backFrame + 30) << "machine " << i;
    for (int f = 0; f < (int)frames.size() && f < (int)hostFrames.size(); ++f) {
      ASSERT_EQ(frames[(size_t)f], hostFrames[(size_t)f]) << "machine " << i << " frame " << f;
      ASSERT_EQ((frames[(size_t)f].computer & 8) != 0, f >= backFrame) << "machine " << i << " frame " << f;
    }
    EXPECT_GT(alikeDigests(b, host, (size_t)backFrame), 60)
        << "machine " << i << " (below 0: -1 - the first frame that differs)";
  }
  into(*w->boxes[1]);
  EXPECT_EQ(playerSetup.source[3], SourcePad1 + 3) << "its fighter reads the joiner's joypad";
  EXPECT_EQ(replayedDigest(*w), host.back.history.digest) << "the host's recording plays the same match";
  EXPECT_EQ(replayedDigest(*w, 3), joiner.back.history.digest) << "and so does the joiner's";
}

// The run lines' mask of changed hands, as every machine and a recording
// read it: a slot that began with its joypad is the computer's while its
// bit is set, one that began as the computer's is its own joypad's then.
TEST_F(NetLateJoinTest, EachSlotsBitSaysItsHandsChangedFromThoseItBeganWith) {
  SetupChoices setup;
  const int began[NetSlots] = {SourcePad1, SourcePad1 + 1, SourceComputer, SourceComputer};
  for (int slot = 0; slot < NetSlots; ++slot) setup.controls[slot] = began[slot];
  startNetMatch(1, 2, setup);
  struct Case {
    uint8_t changed;
    int sources[NetSlots];
  };
  const Case cases[] = {
      {0b0000, {SourcePad1, SourcePad1 + 1, SourceComputer, SourceComputer}},
      {0b0101, {SourceComputer, SourcePad1 + 1, SourcePad1 + 2, SourceComputer}},
      {0b1010, {SourcePad1, SourceComputer, SourceComputer, SourcePad1 + 3}},
      {0b0000, {SourcePad1, SourcePad1 + 1, SourceComputer, SourceComputer}},
  };
  for (const Case& c : cases) {
    handOverSlots(c.changed);
    for (int slot = 0; slot < NetSlots; ++slot) {
      EXPECT_EQ(playerSetup.source[slot], c.sources[slot]) << "mask " << (int)c.changed << " slot " << slot;
    }
  }
}

struct Refusal {
  const char* name;
  BedChoices bed;
  uint64_t rules;
  RefuseReason reason;
  const char* why;
};

class ALateJoin : public NetLateJoinTest, public testing::WithParamInterface<Refusal> {};

// Refused, the newcomer hears why on its lobby connection, and the computer
// plays on in every slot it played.
TEST_P(ALateJoin, IsRefusedWithItsReason) {
  const Refusal r = GetParam();
  auto w = threeMachines(fair(), r.bed);
  w->boxes[0]->back.me = thisGame(Rules);
  run(*w, 120);
  const uint8_t computer = computerSlots(w->boxes[0]->s, w->boxes[0]->s.frame);
  LobbyClient lobby;
  ASSERT_EQ(sayHello(*w, lobby, r.rules, 5000), ClientState::Refused);
  EXPECT_EQ(lobby.refusal.reason, r.reason);
  EXPECT_STREQ(lobby.refusal.why, r.why);
  run(*w, 60);
  const Box& host = *w->boxes[0];
  EXPECT_EQ(host.back.joins, 0);
  EXPECT_EQ(host.back.refusedJoins, 1);
  EXPECT_EQ(computerSlots(host.s, host.s.frame), computer);
  EXPECT_EQ(host.s.desyncFrame, NoFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Joins, ALateJoin,
    testing::Values(Refusal{"forbidden", BedChoices{{0, 1, 2, NoOwner}, 0}, Rules, RefuseReason::InMatch,
                            "a match is running: the host lets nobody join"},
                    Refusal{"no_computer_slot", BedChoices{{0, 1, 2, 0}, 1}, Rules, RefuseReason::Full,
                            "no slot the computer plays is free to join"},
                    Refusal{"rules_differ", BedChoices{}, Rules + 1, RefuseReason::RulesDiffer,
                            "the rules differ from the host's"}),
    [](const testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

}  // namespace
