// The ENet transport on loopback: connect with the protocol number, a
// reliable packet each way, unsequenced ones, and a goodbye seen on both
// sides; a flood of strangers' datagrams and an empty packet from a raw ENet
// peer, which must crowd out or end nothing. Skipped where no loopback port
// can be bound.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "net/relay_process.h"
#include "platform/net_enet.h"

namespace {

struct Loop {
  Transport host = enetTransport();
  Transport client = enetTransport();
  ~Loop() {
    if (client.self != nullptr) client.close(client.self);
    if (host.self != nullptr) host.close(host.self);
  }
};

// Polls both sides, handing every event to `seen`, until `done` or two seconds.
bool pump(Loop& l, const std::function<void(bool atHost, const NetEvent&)>& seen,
          const std::function<bool()>& done) {
  NetEvent e;
  for (int i = 0; i < 2000 && !done(); ++i) {
    while (l.host.poll(l.host.self, e)) seen(true, e);
    while (l.client.poll(l.client.self, e)) seen(false, e);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

TEST(EnetTransport, LoopbackConnectExchangeAndLeave) {
  Loop l;
  ASSERT_NE(l.host.self, nullptr);
  if (!l.host.host(l.host.self, "127.0.0.1", 0)) GTEST_SKIP() << "no loopback port to bind";
  const int port = l.host.boundPort(l.host.self);
  ASSERT_GT(port, 0);
  const int toHost = l.client.connect(l.client.self, "127.0.0.1", port, 0x51A7u);
  ASSERT_GE(toHost, 0);
  int toClient = -1, clientUp = 0, reliable = 0, unsequenced = 0, gone = 0;
  uint32_t data = 0;
  auto seen = [&](bool atHost, const NetEvent& e) {
    if (e.kind == NetEventKind::Connected && atHost) {
      toClient = e.peer;
      data = e.connectData;
    }
    if (e.kind == NetEventKind::Connected && !atHost) ++clientUp;
    if (e.kind == NetEventKind::Disconnected) ++gone;
    if (e.kind != NetEventKind::Received) return;
    const bool ok = e.size == 3 && e.bytes[0] == (atHost ? 'c' : 'h');
    EXPECT_TRUE(ok);
    (e.channel == NetControl ? reliable : unsequenced) += ok;
  };
  ASSERT_TRUE(pump(l, seen, [&] { return toClient >= 0 && clientUp == 1; }));
  EXPECT_EQ(data, 0x51A7u);
  const uint8_t fromHost[3] = {'h', 1, 2}, fromClient[3] = {'c', 3, 4};
  EXPECT_TRUE(l.host.send(l.host.self, toClient, NetControl, fromHost, 3));
  EXPECT_TRUE(l.client.send(l.client.self, toHost, NetControl, fromClient, 3));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(l.client.send(l.client.self, toHost, NetInputs, fromClient, 3));
  EXPECT_FALSE(l.client.send(l.client.self, toHost, 2, fromClient, 3));
  EXPECT_FALSE(l.client.send(l.client.self, toHost + 1, NetControl, fromClient, 3));
  ASSERT_TRUE(pump(l, seen, [&] { return reliable == 2 && unsequenced >= 1; }));
  EXPECT_GE(l.client.roundTripMs(l.client.self, toHost), 0);
  l.client.disconnect(l.client.self, toHost);
  EXPECT_TRUE(pump(l, seen, [&] { return gone == 2; }));
}

TEST(EnetTransport, ABadAddressIsRefused) {
  Loop l;
  ASSERT_NE(l.host.self, nullptr);
  EXPECT_FALSE(l.host.host(l.host.self, "not an address", 0));
  EXPECT_EQ(l.client.connect(l.client.self, "127.0.0.1", 0, 0), -1);
  EXPECT_EQ(l.client.connect(l.client.self, "300.1.1.1", NetDefaultPort, 0), -1);
  EXPECT_EQ(l.client.connect(l.client.self, "", NetDefaultPort, 0), -1);
  EXPECT_EQ(l.host.boundPort(l.host.self), 0);
}

TEST(EnetTransport, ConnectsByName) {
  Loop l;
  ASSERT_NE(l.host.self, nullptr);
  if (!l.host.host(l.host.self, "127.0.0.1", 0)) GTEST_SKIP() << "no loopback port to bind";
  const int toHost = l.client.connect(l.client.self, "localhost", l.host.boundPort(l.host.self), 1);
  ASSERT_GE(toHost, 0);
  bool up = false;
  auto seen = [&](bool atHost, const NetEvent& e) {
    up = up || (!atHost && e.kind == NetEventKind::Connected);
  };
  EXPECT_TRUE(pump(l, seen, [&] { return up; }));
}

// Connects the loop's client to its host; the peer ids on both sides.
bool connectLoop(Loop& l, int& toHost, int& toClient) {
  if (!l.host.host(l.host.self, "127.0.0.1", 0)) return false;
  toHost = l.client.connect(l.client.self, "127.0.0.1", l.host.boundPort(l.host.self), 1);
  toClient = -1;
  bool up = false;
  auto seen = [&](bool atHost, const NetEvent& e) {
    if (e.kind == NetEventKind::Connected) (atHost ? toClient = e.peer : up = true);
  };
  return toHost >= 0 && pump(l, seen, [&] { return up && toClient >= 0; });
}

long rmemMax() {
  std::FILE* f = std::fopen("/proc/sys/net/core/rmem_max", "r");
  long n = 0;
  if (f != nullptr && std::fscanf(f, "%ld", &n) != 1) n = 0;
  if (f != nullptr) std::fclose(f);
  return n;
}

// Between two polls, bursts of strangers' datagrams far more than one pass
// of ENet's reading takes (a few hundred), as a flood of 100,000 a second
// brings between two frames; then one packet from the peer. It must come
// on the next poll or the one after, every time.
TEST(EnetTransport, PacketsComeThroughAFloodOfStrangersDatagrams) {
  // The kernel caps a socket's queue at rmem_max: below 2 MB no burst of
  // this size fits, whatever the transport asks for.
  if (rmemMax() < (2 << 20)) GTEST_SKIP() << "net.core.rmem_max is below 2 MB";
  Loop l;
  ASSERT_NE(l.host.self, nullptr);
  int toHost = -1, toClient = -1;
  if (!connectLoop(l, toHost, toClient)) GTEST_SKIP() << "no loopback connection";
  relaytest::Udp stranger;
  ASSERT_GT(stranger.port, 0);
  const sockaddr_in host = relaytest::loopback(l.host.boundPort(l.host.self));
  const uint8_t junk[8] = {0xF1, 0x00, 0xD5, 0x7A, 0x6E, 0x60, 0x12, 0x9C};
  constexpr int Rounds = 20, Burst = 1500;
  int late = 0;
  NetEvent e;
  for (int round = 0; round < Rounds; ++round) {
    for (int i = 0; i < Burst; ++i) stranger.sendTo(host, junk, sizeof junk);
    const uint8_t packet[2] = {'r', (uint8_t)round};
    ASSERT_TRUE(l.client.send(l.client.self, toHost, NetInputs, packet, 2));
    bool came = false;
    for (int poll = 0; poll < 2 && !came; ++poll) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      while (l.client.poll(l.client.self, e)) {
      }
      while (l.host.poll(l.host.self, e)) {
        came = came || (e.kind == NetEventKind::Received && e.size == 2 && e.bytes[1] == round);
      }
    }
    late += came ? 0 : 1;
  }
  EXPECT_EQ(late, 0) << "of " << Rounds << " packets";
}

// A raw ENet peer: not the game, but speaking ENet.
struct RawEnet {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  ~RawEnet() {
    if (host != nullptr) enet_host_destroy(host);
  }
  // Services it once; true when it has a connected peer.
  bool service() {
    ENetEvent e;
    while (enet_host_service(host, &e, 0) > 0) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) peer = e.peer;
      if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
    return peer != nullptr && peer->state == ENET_PEER_STATE_CONNECTED;
  }
  void send(const uint8_t* bytes, size_t size) {
    enet_peer_send(peer, NetControl, enet_packet_create(bytes, size, ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
  }
};

// An empty packet has no bytes to read: it is dropped, on the host and on
// a client, and the packet after it comes through.
TEST(EnetTransport, AnEmptyPacketIsDroppedAndTheNextOneComes) {
  for (const bool rawHosts : {false, true}) {
    SCOPED_TRACE(rawHosts ? "a raw host to a client" : "a raw client to the host");
    Loop l;  // its host only
    Transport& t = l.host;
    ASSERT_NE(t.self, nullptr);
    RawEnet raw;
    ENetAddress a{};
    ASSERT_EQ(enet_address_set_host_ip(&a, "127.0.0.1"), 0);
    if (rawHosts) {
      raw.host = enet_host_create(&a, 1, 2, 0, 0);
      ENetAddress bound{};
      if (raw.host == nullptr || enet_socket_get_address(raw.host->socket, &bound) != 0) GTEST_SKIP() << "no port";
      ASSERT_GE(t.connect(t.self, "127.0.0.1", bound.port, 1), 0);
    } else {
      if (!t.host(t.self, "127.0.0.1", 0)) GTEST_SKIP() << "no loopback port to bind";
      raw.host = enet_host_create(nullptr, 1, 2, 0, 0);
      ASSERT_NE(raw.host, nullptr);
      a.port = (enet_uint16)t.boundPort(t.self);
      ASSERT_NE(enet_host_connect(raw.host, &a, 2, 1), nullptr);
    }
    bool sent = false;
    int empty = 0, real = 0;
    NetEvent e;
    for (int i = 0; i < 2000 && real == 0; ++i) {
      if (raw.service() && !sent) {
        raw.send(nullptr, 0);
        const uint8_t ok[2] = {'o', 'k'};
        raw.send(ok, 2);
        sent = true;
      }
      while (t.poll(t.self, e)) {
        if (e.kind != NetEventKind::Received) continue;
        (e.size == 0 ? empty : real) += 1;
        EXPECT_TRUE(e.size == 0 || (e.size == 2 && e.bytes[0] == 'o' && e.bytes[1] == 'k'));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(real, 1);
    EXPECT_EQ(empty, 0);
  }
}

}  // namespace
