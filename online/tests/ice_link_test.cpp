// Two ICE links in one process on loopback, their descriptions handed over
// directly (the rendezvous's part), no relay.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "bridge.h"
#include "ice_link.h"
#include "main_loop.h"

namespace {

using online::IceLink;

// Both links share one loop, run by the test's own thread, so the tests wait through runUntil.
// Member order matters: the loop is built before the links that take its context, and the strings
// and flags before the callbacks that hold references to them; destruction then runs the other way
// round.
struct Pair {
  online::MainLoop loop;
  std::string gotByA, gotByB;
  bool failedA = false, failedB = false;
  IceLink a{loop.context(), settings(true), events(gotByA, failedA)};
  IceLink b{loop.context(), settings(false), events(gotByB, failedB)};

  // ICE pairs one controlling agent with one controlled agent, so a passes true and b false.
  static online::LinkSettings settings(bool controlling) { return {{}, controlling, {"127.0.0.1"}}; }
  static online::LinkEvents events(std::string& got, bool& failed) {
    online::LinkEvents e;
    e.failed = [&failed] { failed = true; };
    // Appends, so text that arrives in several pieces still adds up to what the tests compare.
    e.received = [&got](const char* data, size_t size) { got.append(data, size); };
    return e;
  }
  // Turns the loop until done() holds or ms have passed. The last call to done() lets a success in
  // the final turn count.
  template <class Done>
  bool runUntil(Done done, int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < until) loop.runOnce(10);
    return done();
  }
};

}  // namespace

TEST(OnlineIceLink, PathIsRelayWhenEitherEndIsRelayed) {
  EXPECT_EQ(online::pathOf(false, false), online::LinkPath::Direct);
  EXPECT_EQ(online::pathOf(true, false), online::LinkPath::Relay);
  EXPECT_EQ(online::pathOf(false, true), online::LinkPath::Relay);
  EXPECT_STREQ(online::pathWord(online::LinkPath::Relay), "relay");
  EXPECT_STREQ(online::pathWord(online::LinkPath::Direct), "direct");
}

TEST(OnlineIceLink, TwoLinksConnectCarryDataAndClose) {
  Pair p;
  ASSERT_TRUE(p.a.start());
  ASSERT_TRUE(p.b.start());
  // Both ends finish gathering first, so the descriptions exchanged below carry their candidates.
  ASSERT_TRUE(p.runUntil([&] { return p.a.gathered() && p.b.gathered(); }, 3000));
  // One side's description given before the other's: either order works.
  ASSERT_TRUE(p.b.setRemote(p.a.localDescription()));
  ASSERT_TRUE(p.a.setRemote(p.b.localDescription()));
  ASSERT_TRUE(p.runUntil([&] { return p.a.ready() && p.b.ready(); }, 5000));
  EXPECT_EQ(p.a.path(), online::LinkPath::Direct);
  p.a.send("ping", 4);
  p.b.send("pong", 4);
  // One wait covers both directions, since both links are served by the same loop.
  ASSERT_TRUE(p.runUntil([&] { return p.gotByA == "pong" && p.gotByB == "ping"; }, 2000));
  p.a.close();
  p.b.close();
  // Closing is given loop time to finish, so closed() is not expected right after close().
  EXPECT_TRUE(p.runUntil([&] { return p.a.closed() && p.b.closed(); }, 2000));
  EXPECT_FALSE(p.failedA || p.failedB);
}

// Here b receives a's description before its own start, and must still connect once it has
// gathered.
TEST(OnlineIceLink, ADescriptionBeforeGatheringEndsIsKeptForLater) {
  Pair p;
  ASSERT_TRUE(p.a.start());
  ASSERT_TRUE(p.runUntil([&] { return p.a.gathered(); }, 3000));
  ASSERT_TRUE(p.b.setRemote(p.a.localDescription()));  // b has not even started
  ASSERT_TRUE(p.b.start());
  ASSERT_TRUE(p.runUntil([&] { return p.b.gathered(); }, 3000));
  ASSERT_TRUE(p.a.setRemote(p.b.localDescription()));
  EXPECT_TRUE(p.runUntil([&] { return p.a.ready() && p.b.ready(); }, 5000));
}

TEST(OnlineIceLink, ADescriptionWithoutCandidatesFails) {
  Pair p;
  ASSERT_TRUE(p.a.start());
  ASSERT_TRUE(p.runUntil([&] { return p.a.gathered(); }, 3000));
  EXPECT_FALSE(p.a.setRemote("v=0\r\nnothing useful\r\n"));
  // The loop is not run after setRemote, so the failure must already have been reported when it
  // returns.
  EXPECT_TRUE(p.failedA);
}

TEST(OnlineBridge, HostSideForwardsToTheGamePortAndBack) {
  online::Bridge game;  // stands for the game's ENet socket
  ASSERT_TRUE(game.openForGuest());
  online::Bridge host;
  ASSERT_TRUE(host.openForHost(game.port()));
  host.sendToGame("hello", 5);
  char buffer[64];
  online::MainLoop loop;
  bool seen = false;
  // The callback writes to seen and buffer by reference, so both must live as long as the loop may
  // call it.
  loop.watch(game.fd(), [&] { seen = game.receive(buffer, sizeof buffer) == 5; });
  // At most 50 turns, so a lost datagram fails the test instead of hanging it.
  for (int i = 0; i < 50 && !seen; ++i) loop.runOnce(10);
  ASSERT_TRUE(seen);
  game.sendToGame("back", 4);  // answers whoever sent last: the host bridge
  // Still true from the first leg; without the reset the next loop would end before anything came
  // back.
  seen = false;
  loop.watch(host.fd(), [&] { seen = host.receive(buffer, sizeof buffer) == 4; });
  for (int i = 0; i < 50 && !seen; ++i) loop.runOnce(10);
  EXPECT_TRUE(seen);
  EXPECT_EQ(std::string(buffer, 4), "back");
}
