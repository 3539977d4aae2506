// The UDP relay the networked tests put between machines: datagrams cross
// both ways intact and never twice, the share lost matches the odds asked
// for, nothing comes back sooner than the delay allows, each client reaches
// the host from an address of its own, the queue stays within its bound,
// and ENet peers connect and talk through a bad link. The relay runs as a
// child process on loopback ports the system picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <set>
#include <thread>

#include "net/relay_process.h"
#include "platform/net_enet.h"

namespace {

using relaytest::loopback;
using relaytest::RelayProcess;
using relaytest::Udp;
using Clock = std::chrono::steady_clock;

std::vector<std::string> towards(int port, std::vector<std::string> more) {
  more.insert(more.begin(), {"--to", "127.0.0.1:" + std::to_string(port)});
  return more;
}

// Datagram i: its number, then bytes that follow from it.
constexpr int DatagramSize = 16;
void fill(uint8_t* d, uint32_t i) {
  std::memcpy(d, &i, 4);
  for (int k = 4; k < DatagramSize; ++k) d[k] = uint8_t(i * 31u + uint32_t(k));
}
// The number of an intact datagram, or -1.
int numberOf(const uint8_t* d, int size) {
  if (size != DatagramSize) return -1;
  uint32_t i = 0;
  std::memcpy(&i, d, 4);
  uint8_t want[DatagramSize];
  fill(want, i);
  return std::memcmp(d, want, DatagramSize) == 0 ? int(i) : -1;
}

struct Tally {
  std::vector<int> atEcho, back;  // times each datagram was seen
  int broken = 0;
  int highestAtEcho = -1;
  explicit Tally(int n) : atEcho(size_t(n)), back(size_t(n)) {}
  static int distinct(const std::vector<int>& seen) {
    int n = 0;
    for (int s : seen) n += s > 0;
    return n;
  }
  static int most(const std::vector<int>& seen) {
    int m = 0;
    for (int s : seen) m = std::max(m, s);
    return m;
  }
};

void count(std::vector<int>& seen, int number, int& broken) {
  if (number < 0 || number >= int(seen.size())) ++broken;
  else ++seen[size_t(number)];
}

// Echoes whatever reaches `echo` and counts what returns to `client`, for
// `ms` milliseconds.
void pump(const Udp& echo, const Udp& client, Tally& t, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  uint8_t buf[64];
  sockaddr_in from{};
  do {
    for (int n; (n = echo.receive(buf, sizeof buf, from)) >= 0;) {
      count(t.atEcho, numberOf(buf, n), t.broken);
      t.highestAtEcho = std::max(t.highestAtEcho, numberOf(buf, n));
      echo.sendTo(from, buf, size_t(n));
    }
    for (int n; (n = client.receive(buf, sizeof buf, from)) >= 0;) count(t.back, numberOf(buf, n), t.broken);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  } while (Clock::now() < end);
}

// Sends `n` numbered datagrams in batches of 50, each once the echo has
// seen the end of the one before (or after two seconds: its last datagrams
// may all have been lost), so that no socket buffer on the way overflows
// however slowly the relay is run; then waits until nothing more arrives.
Tally echoThrough(const RelayProcess& relay, const Udp& echo, int n) {
  Udp client;
  Tally t(n);
  uint8_t d[DatagramSize];
  for (int i = 0; i < n; ++i) {
    fill(d, uint32_t(i));
    EXPECT_TRUE(client.sendTo(loopback(relay.port), d, sizeof d));
    for (int wait = 0; i % 50 == 49 && t.highestAtEcho < i - 10 && wait < 2000; wait += 2) pump(echo, client, t, 2);
  }
  for (int quiet = 0, last = -1; quiet < 3;) {
    pump(echo, client, t, 100);
    const int now = Tally::distinct(t.back) + Tally::distinct(t.atEcho);
    quiet = now == last ? quiet + 1 : 0;
    last = now;
  }
  return t;
}

TEST(UdpRelay, LosesAboutTheAskedShareEachWayAndNeverBreaksOrRepeats) {
  const struct {
    const char* loss;
    double share;  // of the datagrams sent, kept by one leg
  } cases[] = {{"0", 1.0}, {"10", 0.90}, {"35", 0.65}};
  constexpr int Sent = 2000;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("loss ") + c.loss + "%");
    Udp echo;
    ASSERT_GT(echo.port, 0);
    RelayProcess relay;
    ASSERT_TRUE(relay.start(towards(echo.port, {"--delay-ms", "1", "--jitter-ms", "2", "--loss-percent",
                                                c.loss, "--seed", "7"})));
    const Tally t = echoThrough(relay, echo, Sent);
    ASSERT_EQ(relay.stop(), 0);
    const int there = Tally::distinct(t.atEcho), back = Tally::distinct(t.back);
    EXPECT_EQ(t.broken, 0);
    EXPECT_LE(Tally::most(t.atEcho), 1);
    EXPECT_LE(Tally::most(t.back), 1);
    if (c.share == 1.0) {
      EXPECT_EQ(there, Sent);
      EXPECT_EQ(back, Sent);
    } else {
      // some twelve standard deviations either way at these counts
      EXPECT_NEAR(there, c.share * Sent, 0.06 * Sent);
      EXPECT_NEAR(back, c.share * there, 0.06 * there);
    }
    // every datagram either crossed or was dropped, each leg counted
    EXPECT_EQ(relay.counter("forwarded"), there + back);
    EXPECT_EQ(relay.counter("forwarded") + relay.counter("dropped"), Sent + there);
    EXPECT_EQ(relay.counter("queue-full"), 0);
  }
}

// Two clients: the echo sees each from an address of its own, neither the
// relay's, and each client gets back only what it sent, no sooner than two
// legs of the delay.
TEST(UdpRelay, EachClientReachesTheHostFromItsOwnAddressAfterTheDelay) {
  Udp echo, a, b;
  ASSERT_GT(echo.port, 0);
  RelayProcess relay;
  ASSERT_TRUE(relay.start(towards(echo.port, {"--delay-ms", "40", "--jitter-ms", "10", "--seed", "3"})));
  const auto sentAt = Clock::now();
  const uint8_t fromA[3] = {'a', 1, 2}, fromB[3] = {'b', 3, 4};
  ASSERT_TRUE(a.sendTo(loopback(relay.port), fromA, 3));
  ASSERT_TRUE(b.sendTo(loopback(relay.port), fromB, 3));
  std::set<int> sources;
  std::string gotA, gotB;
  uint8_t buf[16];
  sockaddr_in from{};
  for (int i = 0; i < 5000 && (gotA.empty() || gotB.empty()); ++i) {
    for (int n; (n = echo.receive(buf, sizeof buf, from)) >= 0;) {
      sources.insert(ntohs(from.sin_port));
      echo.sendTo(from, buf, size_t(n));
    }
    for (int n; (n = a.receive(buf, sizeof buf, from)) >= 0;) gotA.append(reinterpret_cast<char*>(buf), size_t(n));
    for (int n; (n = b.receive(buf, sizeof buf, from)) >= 0;) gotB.append(reinterpret_cast<char*>(buf), size_t(n));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sentAt).count();
  EXPECT_EQ(gotA, std::string("a\1\2"));
  EXPECT_EQ(gotB, std::string("b\3\4"));
  EXPECT_GE(took, 80) << "back sooner than two legs of 40 ms";
  EXPECT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources.count(relay.port), 0u);
  ASSERT_EQ(relay.stop(), 0);
  EXPECT_EQ(relay.counter("clients"), 2);
}

// Two clients that have each reached the host reach each other at the
// addresses the host sees them at, from those addresses, after the delay; a
// stranger's datagram to a client's address goes nowhere.
TEST(UdpRelay, ClientsReachEachOtherWhereTheHostSeesThem) {
  Udp host, a, b, stranger;
  ASSERT_GT(host.port, 0);
  RelayProcess relay;
  ASSERT_TRUE(relay.start(towards(host.port, {"--delay-ms", "40", "--seed", "3"})));
  const uint8_t hello[1] = {'h'};
  ASSERT_TRUE(a.sendTo(loopback(relay.port), hello, 1));
  ASSERT_TRUE(b.sendTo(loopback(relay.port), hello, 1));
  // Which of the two the host heard first is not known: it answers the
  // first, and whoever hears the answer is that one.
  uint8_t buf[16];
  sockaddr_in from{}, seenA{}, seenB{};
  int seen = 0;
  for (int i = 0; i < 3000 && seen < 2; ++i) {
    for (int n; (n = host.receive(buf, sizeof buf, from)) >= 0; ++seen) (seen == 0 ? seenA : seenB) = from;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(seen, 2);
  const uint8_t which[1] = {'?'};
  ASSERT_TRUE(host.sendTo(seenA, which, 1));
  bool aIsFirst = false;
  for (int i = 0; i < 3000; ++i) {
    if (a.receive(buf, sizeof buf, from) >= 0) {
      aIsFirst = true;
      break;
    }
    if (b.receive(buf, sizeof buf, from) >= 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!aIsFirst) std::swap(seenA, seenB);
  const uint8_t toB[2] = {'a', 'b'}, fromStranger[2] = {'s', 's'};
  const auto sentAt = Clock::now();
  ASSERT_TRUE(a.sendTo(seenB, toB, 2));
  ASSERT_TRUE(stranger.sendTo(seenB, fromStranger, 2));
  std::string got;
  sockaddr_in gotFrom{};
  for (int i = 0; i < 3000 && got.size() < 2; ++i) {
    for (int n; (n = b.receive(buf, sizeof buf, from)) >= 0;) {
      got.append(reinterpret_cast<char*>(buf), size_t(n));
      gotFrom = from;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sentAt).count();
  EXPECT_EQ(got, "ab");
  EXPECT_EQ(ntohs(gotFrom.sin_port), ntohs(seenA.sin_port)) << "from where the host sees a";
  EXPECT_GE(took, 40);
  // Nothing more: the stranger's never came.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_LT(b.receive(buf, sizeof buf, from), 0);
  ASSERT_EQ(relay.stop(), 0);
  EXPECT_EQ(relay.counter("clients"), 2);
}

// A burst larger than the queue keeps the first datagrams and counts the rest.
TEST(UdpRelay, AFullQueueDropsAndCounts) {
  Udp echo, client;
  ASSERT_GT(echo.port, 0);
  RelayProcess relay;
  ASSERT_TRUE(relay.start(towards(echo.port, {"--delay-ms", "300", "--queue", "8"})));
  uint8_t d[DatagramSize];
  for (int i = 0; i < 20; ++i) {
    fill(d, uint32_t(i));
    ASSERT_TRUE(client.sendTo(loopback(relay.port), d, sizeof d));
  }
  Tally t(20);
  pump(echo, client, t, 1500);
  ASSERT_EQ(relay.stop(), 0);
  EXPECT_EQ(Tally::distinct(t.atEcho), 8);
  EXPECT_EQ(t.atEcho[0], 1);
  EXPECT_EQ(t.atEcho[7], 1);
  EXPECT_EQ(Tally::distinct(t.back), 8);
  EXPECT_EQ(relay.counter("queue-full"), 12);
}

TEST(UdpRelay, CommandLine) {
  const struct {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"--to", "127.0.0.1:9", "--seconds", "1"}, 0},  // ends by itself
      {{"--to", "localhost:9"}, 2},
      {{"--to", "127.0.0.1"}, 2},
      {{"--to", "127.0.0.1:9", "--loss-percent", "101"}, 2},
      {{"--to", "127.0.0.1:9", "--queue", "0"}, 2},
      {{"--to", "127.0.0.1:9", "--delay"}, 2},
      {{"--seconds", "1"}, 2},
  };
  for (const auto& c : cases) {
    RelayProcess relay;
    std::vector<std::string> args = c.args;
    relay.start(args);
    EXPECT_EQ(relay.waitForExit(), c.code) << args.size() << " arguments from " << args[0] << " " << args[1];
  }
}

// ---- ENet through the relay -------------------------------------------------

struct Machines {
  Transport host = enetTransport();
  Transport clients[2] = {enetTransport(), enetTransport()};
  ~Machines() {
    for (Transport& t : clients)
      if (t.self != nullptr) t.close(t.self);
    if (host.self != nullptr) host.close(host.self);
  }
  // Polls everyone, handing every event on (-1 the host, else the client),
  // until `done` or thirty seconds: a lossy link only has to get there.
  bool pump(const std::function<void(int who, const NetEvent&)>& seen, const std::function<bool()>& done) {
    NetEvent e;
    for (int i = 0; i < 30000 && !done(); ++i) {
      while (host.poll(host.self, e)) seen(-1, e);
      for (int c = 0; c < 2; ++c)
        while (clients[c].poll(clients[c].self, e)) seen(c, e);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST(UdpRelay, EnetPeersConnectAndTalkOverABadLink) {
  Machines m;
  ASSERT_NE(m.host.self, nullptr);
  if (!m.host.host(m.host.self, "127.0.0.1", 0)) GTEST_SKIP() << "no loopback port to bind";
  RelayProcess relay;
  ASSERT_TRUE(relay.start(towards(m.host.boundPort(m.host.self), {"--delay-ms", "50", "--jitter-ms", "20",
                                                                  "--loss-percent", "5", "--seed", "11"})));
  int toHost[2];
  for (int c = 0; c < 2; ++c) toHost[c] = m.clients[c].connect(m.clients[c].self, "127.0.0.1", relay.port, 7u);
  std::set<int> hostPeers;
  int up[2] = {}, heardAt[2] = {-1, -1}, answered[2] = {};
  auto seen = [&](int who, const NetEvent& e) {
    if (e.kind == NetEventKind::Connected) (who < 0 ? (void)hostPeers.insert(e.peer) : (void)++up[who]);
    if (e.kind != NetEventKind::Received || e.size != 2) return;
    if (who < 0 && e.bytes[0] == 'c' && e.bytes[1] < 2) heardAt[e.bytes[1]] = e.peer;
    if (who >= 0 && e.bytes[0] == 'h' && e.bytes[1] == who) ++answered[who];
  };
  ASSERT_TRUE(m.pump(seen, [&] { return hostPeers.size() == 2 && up[0] == 1 && up[1] == 1; }));
  for (uint8_t c = 0; c < 2; ++c) {
    const uint8_t hello[2] = {'c', c};
    EXPECT_TRUE(m.clients[c].send(m.clients[c].self, toHost[c], NetControl, hello, 2));
  }
  ASSERT_TRUE(m.pump(seen, [&] { return heardAt[0] >= 0 && heardAt[1] >= 0; }));
  EXPECT_NE(heardAt[0], heardAt[1]);
  for (uint8_t c = 0; c < 2; ++c) {
    const uint8_t reply[2] = {'h', c};
    EXPECT_TRUE(m.host.send(m.host.self, heardAt[c], NetControl, reply, 2));
  }
  EXPECT_TRUE(m.pump(seen, [&] { return answered[0] == 1 && answered[1] == 1; }));
  ASSERT_EQ(relay.stop(), 0);
  EXPECT_EQ(relay.counter("clients"), 2);
  EXPECT_GT(relay.counter("forwarded"), 0);
}

}  // namespace
