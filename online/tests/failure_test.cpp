/*
 * Checks how HTTP statuses and server addresses become failures, calling the plain functions
 * without a server.
 */
#include <gtest/gtest.h>

#include "rendezvous.h"

TEST(OnlineFailure, StatusesBecomeStatusWords) {
  struct Case {
    int status;
    const char* word;
  };
  // 400, 401 and 503 have no case of their own and take the default word.
  for (Case c : {Case{200, ""}, {201, ""}, {204, ""}, {404, "no-such-room"}, {409, "room-full"},
                 {429, "slow-down"}, {400, "rendezvous-unreachable"}, {401, "rendezvous-unreachable"},
                 {503, "rendezvous-unreachable"}}) {
    // With an empty body the sentence can only be the built-in fallback, which must not be empty.
    online::Failure f = online::failureOfStatus(c.status, "");
    EXPECT_EQ(f.word, c.word) << c.status;
    EXPECT_EQ(bool(f), *c.word != 0);
    if (f) {
      EXPECT_FALSE(f.sentence.empty());
    }
  }
}

TEST(OnlineFailure, TheServersSentenceIsKept) {
  auto f = online::failureOfStatus(409, R"({"error":"room-full","message":"That game already has four players."})");
  EXPECT_EQ(f.word, "room-full");
  EXPECT_EQ(f.sentence, "That game already has four players.");
  EXPECT_EQ(f.status, 409);
}

TEST(OnlineFailure, OnlyHttpsAddressesAreTried) {
  EXPECT_EQ(online::refuseAddress("").word, "no-rendezvous");
  EXPECT_EQ(online::refuseAddress("http://r.test").word, "no-rendezvous");
  // The bare scheme is exactly 8 characters and names no host.
  EXPECT_EQ(online::refuseAddress("https://").word, "no-rendezvous");
  EXPECT_FALSE(online::refuseAddress("https://r.test:8443"));
}
