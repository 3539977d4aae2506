// The in-memory network: connections, the reliable channel's promise under
// every fault a link can have, what the unsequenced channel suffers, and
// that a seed plays the same traffic again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/net_memory.h"

namespace {

// Runs MemoryNet on a simulated clock and checks what its transports deliver. Tests that need
// traffic get a joined pair from `connected`, push numbered packets through `stream`, and judge
// the Arrival list by number and clock time; `suffered` turns that list into counts of damage.
// Time moves only through advanceMemoryNet, so a test must advance the net before it can expect
// delayed traffic, and must drain a transport to see its events. The helpers hold EXPECT checks of
// their own, so a broken setup also shows up as a failure there.
struct Arrival {
  int64_t at;
  int number;
};

// `toHost` is the client's number for the host and `toClient` the host's number for the client, so
// each is valid only with its own side's transport. `net` is declared first and therefore
// destroyed last, after both transports.
struct Pair {
  std::unique_ptr<MemoryNet> net = std::make_unique<MemoryNet>();
  Transport host, client;
  int toHost = -1, toClient = -1;
  uint32_t connectData = 0;  // what the host saw
};

std::vector<NetEvent> drain(Transport& t) {
  std::vector<NetEvent> events;
  NetEvent e;
  while (t.poll(t.self, e)) events.push_back(e);
  return events;
}

// A host on endpoint 0 and a client on endpoint 1, connected over `link`.
std::unique_ptr<Pair> connected(const LinkModel& link, uint64_t seed = 1) {
  auto p = std::make_unique<Pair>();
  resetMemoryNet(*p->net, seed);
  setLinks(*p->net, 0, 1, link);
  p->host = memoryTransport(*p->net, 0);
  p->client = memoryTransport(*p->net, 1);
  EXPECT_TRUE(p->host.host(p->host.self, "127.0.0.1", 0));
  p->toHost = p->client.connect(p->client.self, "127.0.0.1", p->host.boundPort(p->host.self), 7);
  // The two sides finish at different moments: the host needs its Connected event, and the client
  // a measured round trip, which reads negative until then.
  auto done = [&] { return p->toClient >= 0 && p->client.roundTripMs(p->client.self, p->toHost) >= 0; };
  // The 5000 ms are simulated, leaving lossy links time for repeated tries. Both sides are drained
  // in every step, so the tests start without leftover connection events.
  for (int ms = 0; ms < 5000 && !done(); ms += 10) {
    advanceMemoryNet(*p->net, 10);
    for (const NetEvent& e : drain(p->host)) {
      if (e.kind != NetEventKind::Connected) continue;
      p->toClient = e.peer;
      p->connectData = e.connectData;
    }
    drain(p->client);
  }
  EXPECT_GE(p->toClient, 0);
  return p;
}

// The number travels low byte first, as `stream` reads it back: 300 goes out as 44, 1 and returns
// as 44 | 1 << 8. Two bytes hold numbers up to 65535.
void sendNumber(Transport& t, int peer, int channel, int n) {
  const uint8_t bytes[2] = {(uint8_t)(n & 0xFF), (uint8_t)(n >> 8)};
  EXPECT_TRUE(t.send(t.self, peer, channel, bytes, 2));
}

// `count` numbered packets from the client, one every 10 ms, then three
// seconds of quiet; what reached the host, in the order it came.
std::vector<Arrival> stream(Pair& p, int channel, int count) {
  std::vector<Arrival> got;
  for (int i = 0; i < count + 300; ++i) {
    // Sending comes before the advance, so packet i leaves at the starting clock plus 10 * i. `at`
    // is the clock after the step, so it is the end of the 10 ms in which the packet came.
    if (i < count) sendNumber(p.client, p.toHost, channel, i);
    advanceMemoryNet(*p.net, 10);
    for (const NetEvent& e : drain(p.host)) {
      if (e.kind == NetEventKind::Received && e.channel == channel)
        got.push_back({p.net->nowMs, e.bytes[0] | e.bytes[1] << 8});
    }
  }
  return got;
}

TEST(MemoryNet, ConnectCarriesTheDataAndTheLinksRoundTrip) {
  const auto p = connected({.delayMs = 30, .jitterMs = 10});
  EXPECT_EQ(p->host.boundPort(p->host.self), NetDefaultPort);
  EXPECT_EQ(p->connectData, 7u);
  // Twice the 30 ms delay plus 10 makes 70, and both ends must report the same figure.
  EXPECT_EQ(p->client.roundTripMs(p->client.self, p->toHost), 70);
  EXPECT_EQ(p->host.roundTripMs(p->host.self, p->toClient), 70);
  EXPECT_EQ(p->host.roundTripMs(p->host.self, 3), -1);
}

TEST(MemoryNet, APortIsBoundOnce) {
  auto net = std::make_unique<MemoryNet>();
  resetMemoryNet(*net, 1);
  Transport a = memoryTransport(*net, 0), b = memoryTransport(*net, 1);
  ASSERT_TRUE(a.host(a.self, "127.0.0.1", 40200));
  EXPECT_FALSE(b.host(b.self, "127.0.0.1", 40200));
  // The same port on another address is free, and the refused attempt just before does not keep
  // `b` from hosting.
  EXPECT_TRUE(b.host(b.self, "127.0.0.2", 40200));
}

// The clock is never advanced here: every connection and refusal must be ready at the next drain.
TEST(MemoryNet, NobodyListeningOrAFullHostEndsInDisconnected) {
  auto net = std::make_unique<MemoryNet>();
  resetMemoryNet(*net, 1);
  Transport t[MemoryNetEndpoints];
  for (int i = 0; i < MemoryNetEndpoints; ++i) t[i] = memoryTransport(*net, i);
  ASSERT_TRUE(t[0].host(t[0].self, "127.0.0.1", 0));
  const int peer = t[7].connect(t[7].self, "127.0.0.1", 1234, 0);
  EXPECT_NE(t[7].connect(t[7].self, "127.0.0.1", 1234, 0), peer);  // held until its notice
  std::vector<NetEvent> events = drain(t[7]);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, NetEventKind::Disconnected);
  EXPECT_EQ(events[0].peer, peer);
  EXPECT_EQ(t[7].connect(t[7].self, "127.0.0.1", 1234, 0), peer);  // free again
  // One endpoint takes every connection the host holds; the next is turned away.
  for (int c = 0; c < NetMaxPeers; ++c) t[1].connect(t[1].self, "127.0.0.1", NetDefaultPort, 0);
  t[2].connect(t[2].self, "127.0.0.1", NetDefaultPort, 0);
  // The host hears nothing of the client it turned away; only that client gets an event.
  EXPECT_EQ(drain(t[0]).size(), (size_t)NetMaxPeers);
  events = drain(t[1]);
  ASSERT_EQ(events.size(), (size_t)NetMaxPeers);
  for (const NetEvent& e : events) EXPECT_EQ(e.kind, NetEventKind::Connected);
  events = drain(t[2]);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, NetEventKind::Disconnected);
}

// The reliable channel's promise: every packet, once, in order, whatever
// the link does; an outage only delays.
TEST(MemoryNet, TheReliableChannelDeliversEverythingInOrder) {
  const LinkModel links[] = {
      {},
      {.delayMs = 40, .jitterMs = 30},
      {.delayMs = 20, .jitterMs = 20, .lossPercent = 40, .duplicatePercent = 50, .reorderPercent = 50},
      {.delayMs = 10, .outageFromMs = 600, .outageUntilMs = 1400},
      {.delayMs = 25, .jitterMs = 50, .lossPercent = 60},
  };
  for (const LinkModel& link : links) {
    const auto p = connected(link);
    const std::vector<Arrival> got = stream(*p, NetControl, 120);
    // A fatal check, because the loop below indexes 120 entries.
    ASSERT_EQ(got.size(), 120u) << "loss " << link.lossPercent;
    for (int i = 0; i < 120; ++i) EXPECT_EQ(got[i].number, i);
    for (const Arrival& a : got) {
      // The lower bound is strict because a packet sent at 590 with 10 ms of delay rightly lands
      // at 600. At 1400 itself nothing can have crossed yet.
      EXPECT_FALSE(a.at > link.outageFromMs && a.at <= link.outageUntilMs) << a.number;
    }
  }
}

struct Suffered {
  int lost = 0, duplicated = 0, reordered = 0;
};

// Every number must lie in 0 to count - 1, as it indexes `seen`. For 0, 2, 1, 1, 4 with a count of
// 5: 3 is lost, the second 1 is a duplicate, and the step from 2 down to 1 is one reordering. An
// equal neighbour is not a reordering.
Suffered suffered(const std::vector<Arrival>& got, int count) {
  Suffered s;
  std::vector<int> seen(count, 0);
  for (size_t i = 0; i < got.size(); ++i) {
    if (seen[got[i].number]++ > 0) ++s.duplicated;
    if (i > 0 && got[i].number < got[i - 1].number) ++s.reordered;
  }
  for (int n : seen) s.lost += n == 0;
  return s;
}

// Each flag is checked both ways, so a link must cause its own fault and no other. The last case
// has no reorderPercent: packets leave 10 ms apart, so up to 40 ms of jitter lets later ones
// overtake.
TEST(MemoryNet, TheUnsequencedChannelSuffersWhatTheLinkSays) {
  struct Case {
    LinkModel link;
    bool lost, duplicated, reordered;
  } cases[] = {
      {{.delayMs = 30}, false, false, false},
      {{.delayMs = 30, .lossPercent = 20}, true, false, false},
      {{.delayMs = 30, .duplicatePercent = 20}, false, true, false},
      {{.delayMs = 30, .reorderPercent = 20}, false, false, true},
      {{.delayMs = 5, .jitterMs = 40}, false, false, true},
  };
  for (const Case& c : cases) {
    const auto p = connected(c.link);
    const Suffered s = suffered(stream(*p, NetInputs, 400), 400);
    EXPECT_EQ(s.lost > 0, c.lost) << s.lost;
    EXPECT_EQ(s.duplicated > 0, c.duplicated) << s.duplicated;
    EXPECT_EQ(s.reordered > 0, c.reordered) << s.reordered;
  }
}

TEST(MemoryNet, NothingSentInAnOutageCrosses) {
  const auto p = connected({.delayMs = 20, .outageFromMs = 1000, .outageUntilMs = 1500});
  // Connecting has already used up simulated time, so send times count from here and not from
  // zero.
  const int64_t start = p->net->nowMs;
  const std::vector<Arrival> got = stream(*p, NetInputs, 200);
  ASSERT_FALSE(got.empty());
  for (const Arrival& a : got) {
    const int64_t sent = start + 10 * a.number;  // the clock when it left
    EXPECT_FALSE(sent >= 1000 && sent < 1500) << a.number;
  }
  // One packet per 10 ms over the half-open 500 ms gives sends at 1000, 1010 and so on to 1490,
  // which is 50. Packets already in flight when the outage starts must therefore still arrive.
  EXPECT_EQ(suffered(got, 200).lost, 50);
}

TEST(MemoryNet, ASeedPlaysTheSameTrafficAgain) {
  const LinkModel link{
      .delayMs = 15, .jitterMs = 25, .lossPercent = 15, .duplicatePercent = 10, .reorderPercent = 10};
  // The seed covers the connection as well as the stream, so absolute arrival times can be
  // compared, not just the order.
  auto timeline = [&](uint64_t seed) {
    const auto p = connected(link, seed);
    std::vector<std::pair<int64_t, int>> t;
    for (const Arrival& a : stream(*p, NetInputs, 300)) t.push_back({a.at, a.number});
    return t;
  };
  EXPECT_EQ(timeline(5), timeline(5));
  EXPECT_NE(timeline(5), timeline(6));
}

TEST(MemoryNet, ALeaverIsSeenOnBothSidesAfterItsLastReliablePacket) {
  const auto p = connected({.delayMs = 30, .lossPercent = 30});
  sendNumber(p->client, p->toHost, NetControl, 1);
  p->client.disconnect(p->client.self, p->toHost);
  EXPECT_FALSE(p->client.send(p->client.self, p->toHost, NetControl, nullptr, 0));
  // Drained before the clock moves: the leaver gets its own Disconnected at once, while the host
  // learns of it only after the link has carried the last packet.
  std::vector<NetEvent> client = drain(p->client), host;
  // Three simulated seconds give the reliable packet room to be sent again despite the 30 % loss.
  for (int ms = 0; ms < 3000; ms += 10) {
    advanceMemoryNet(*p->net, 10);
    for (const NetEvent& e : drain(p->host)) host.push_back(e);
  }
  ASSERT_EQ(client.size(), 1u);
  EXPECT_EQ(client[0].kind, NetEventKind::Disconnected);
  ASSERT_EQ(host.size(), 2u);
  EXPECT_EQ(host[0].kind, NetEventKind::Received);
  EXPECT_EQ(host[1].kind, NetEventKind::Disconnected);
  EXPECT_EQ(host[1].peer, p->toClient);
  EXPECT_FALSE(p->host.send(p->host.self, p->toClient, NetInputs, nullptr, 0));
}

TEST(MemoryNet, ClosingAnEndpointDropsItsPeers) {
  const auto p = connected({.delayMs = 10});
  p->host.close(p->host.self);
  advanceMemoryNet(*p->net, 100);
  const std::vector<NetEvent> events = drain(p->client);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, NetEventKind::Disconnected);
  NetEvent e;
  // The side that closed gets no Disconnected of its own; only the peer is told.
  EXPECT_FALSE(p->host.poll(p->host.self, e));
}

}  // namespace
