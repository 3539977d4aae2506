// What two processes sharing rooms through Redis must agree on beyond a
// room's life (which flow_test.cpp runs through both): the rate limits, the
// room cap, and Redis forgetting ended rooms by itself.
#include <hiredis/hiredis.h>

#include <chrono>
#include <thread>

#include "rooms.h"

namespace rdv::testkit {
namespace {

using namespace std::chrono;

// The keys of Redis that match the pattern.
long long keys(const Redis& redis, const std::string& pattern) {
  timeval t{1, 0};
  redisContext* c = redisConnectWithTimeout("127.0.0.1", redis.port, t);
  auto* r = static_cast<redisReply*>(redisCommand(c, "KEYS %s", pattern.c_str()));
  long long n = r ? static_cast<long long>(r->elements) : -1;
  if (r) freeReplyObject(r);
  redisFree(c);
  return n;
}

TEST(RendezvousSharedRooms, RateLimitsCountBothProcesses) {
  Service service(true, {"--rate", "4"});
  Caller a(service.port(0)), b(service.port(1));
  int made = 0;
  for (int i = 0; i < 4; ++i) made += create(i % 2 ? b : a).answer.status == 201;
  EXPECT_EQ(made, 4);
  Answer fifth = create(b).answer;
  EXPECT_EQ(fifth.status, 429);
  EXPECT_EQ(fifth.word(), "slow-down");
  EXPECT_EQ(create(a).answer.status, 429);
}

TEST(RendezvousSharedRooms, TheRoomCapCountsBothProcesses) {
  Service service(true, {"--max-rooms", "3"});
  Caller a(service.port(0)), b(service.port(1));
  EXPECT_EQ(create(a).answer.status, 201);
  EXPECT_EQ(create(b).answer.status, 201);
  Member third = create(a);
  EXPECT_EQ(third.answer.status, 201);
  Answer fourth = create(b).answer;
  EXPECT_EQ(fourth.status, 503);
  EXPECT_EQ(fourth.word(), "busy");
  EXPECT_EQ(a.post("/rooms/" + third.code + "/leave", "", third.token).status, 204);
  EXPECT_EQ(create(b).answer.status, 201);  // the ended room made place
}

TEST(RendezvousSharedRooms, RedisForgetsARoomNobodyRenews) {
  Service service(true, {"--room-seconds", "1"});
  Caller a(service.port(0)), b(service.port(1));
  Member host = create(a);
  Member guest = join(b, host.code);
  send(b, guest, 0, "offer");
  send(a, host, 1, "answer");
  EXPECT_EQ(keys(*service.redis, "rdv:" + host.code + ":*"), 5);  // room, two inboxes, their sizes
  std::this_thread::sleep_for(milliseconds(1600));
  EXPECT_EQ(keys(*service.redis, "rdv:" + host.code + ":*"), 0);
  EXPECT_EQ(inbox(b, guest).status, 404);
}

}  // namespace
}  // namespace rdv::testkit
