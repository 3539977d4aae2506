/*
 * Feeds turnFromJson small TURN objects and checks which URL it picks and which it refuses.
 */
#include <gtest/gtest.h>

#include "turn.h"

namespace {

// urls is raw JSON put in without quotes, so a test can also pass something that is not an array.
std::optional<online::TurnServer> turnOf(const std::string& urls) {
  auto j = online::parseJson(R"({"urls":)" + urls + R"(,"username":"99:ABC234-1","password":"cGFzcw==","ttl":600})");
  return j ? online::turnFromJson(*j) : std::nullopt;
}

}  // namespace

TEST(OnlineTurn, TakesTheFirstUdpServer) {
  // The first entry is turns: over TCP and is passed over, so port 3479 shows the second was
  // taken.
  auto t = turnOf(R"(["turns:203.0.113.10:443?transport=tcp","turn:203.0.113.10:3479?transport=udp"])");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->address, "203.0.113.10");
  EXPECT_EQ(t->port, 3479u);
  EXPECT_EQ(t->username, "99:ABC234-1");
  EXPECT_EQ(t->password, "cGFzcw==");
}

TEST(OnlineTurn, PortDefaultsAndNamesResolve) {
  auto plain = turnOf(R"(["turn:203.0.113.10"])");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->port, 3478u);
  auto named = turnOf(R"(["turn:localhost:3478?transport=udp"])");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->address, "127.0.0.1");
}

// Among these are a bare string in place of the array, an empty host before the port, and a number
// as an entry.
TEST(OnlineTurn, RefusesWhatIsNoUdpTurnServer) {
  for (const char* urls : {R"([])", R"("turn:1.2.3.4")", R"(["stun:1.2.3.4:3478"])",
                           R"(["turn:1.2.3.4:3478?transport=tcp"])", R"(["turn:1.2.3.4:0"])",
                           R"(["turn:1.2.3.4:99999"])", R"(["turn::3478"])", R"([7])"})
    EXPECT_FALSE(turnOf(urls)) << urls;
  auto j = online::parseJson(R"({"urls":["turn:1.2.3.4"],"username":"u"})");
  EXPECT_FALSE(online::turnFromJson(*j));  // no password
}
