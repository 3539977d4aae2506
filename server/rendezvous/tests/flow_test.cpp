// A room's whole life through the service, with rooms in one process's
// memory and with two processes sharing them through Redis (then every other
// call goes to the other process, as a load balancer might send it).
#include <chrono>
#include <thread>

#include "rooms.h"

namespace rdv::testkit {
namespace {

using namespace std::chrono;

// The parameter goes to Service as shared. With false, port(0) and port(1) are the same process;
// with true they are two, so a test written with both ports checks in its second run that rooms,
// tokens and messages cross between processes.
class RendezvousFlow : public testing::TestWithParam<bool> {};

TEST_P(RendezvousFlow, CreateJoinSwapRenewLeave) {
  Service service(GetParam());
  Caller a(service.port(0)), b(service.port(1));

  Member host = create(a, "Ann");
  ASSERT_EQ(host.answer.status, 201) << host.answer.body;
  EXPECT_EQ(host.code.size(), 6u);
  EXPECT_EQ(host.number, 0);
  EXPECT_EQ(number_field(host.answer.body, "expires_in"), 60);
  EXPECT_NE(text_field(host.answer.body, "username").find(":" + host.code + "-0"), std::string::npos);
  // An HMAC-SHA1 is 20 bytes, and base64 writes them as seven groups of four characters: 28.
  EXPECT_EQ(text_field(host.answer.body, "password").size(), 28u);

  // The guest types the code in lower case. The join must still find the room, and the TURN
  // username below must carry the code as the host got it.
  std::string lower = host.code;
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  Member bo = join(b, lower, "Bo");
  ASSERT_EQ(bo.answer.status, 200) << bo.answer.body;
  EXPECT_EQ(bo.number, 1);
  EXPECT_NE(text_field(bo.answer.body, "username").find(":" + host.code + "-1"), std::string::npos);
  // join() keeps the code as it was typed, here in lower case; from now on Bo's calls use the
  // room's own spelling.
  bo.code = host.code;
  Member cy = join(a, host.code, "Cy");
  EXPECT_EQ(cy.number, 2);

  // The notices wait in the order of the joins, with the newcomer's number as sender and the name
  // as data.
  Answer news = inbox(b, host);
  EXPECT_EQ(news.body, "{\"messages\":[{\"from\":1,\"kind\":\"joined\",\"data\":\"Bo\"},"
                       "{\"from\":2,\"kind\":\"joined\",\"data\":\"Cy\"}]}");

  EXPECT_EQ(send(a, host, 1, "offer from 0").status, 202);
  EXPECT_EQ(send(b, bo, 0, "answer from 1").status, 202);
  EXPECT_EQ(send(a, cy, 1, "guest to guest").status, 202);
  EXPECT_EQ(inbox(a, bo).body, "{\"messages\":[{\"from\":0,\"kind\":\"ice\",\"data\":\"offer from 0\"},"
                               "{\"from\":2,\"kind\":\"ice\",\"data\":\"guest to guest\"}]}");
  EXPECT_EQ(inbox(b, host).body,
            "{\"messages\":[{\"from\":1,\"kind\":\"ice\",\"data\":\"answer from 1\"}]}");
  EXPECT_EQ(inbox(a, host).body, "{\"messages\":[]}");  // taken messages are gone

  // Reading the room takes any member's token, here a guest's, while the renewals in these tests
  // use the host's.
  Answer room = b.get("/rooms/" + host.code, cy.token);
  EXPECT_EQ(room.body, "{\"code\":\"" + host.code + "\",\"members\":[{\"member\":0,\"name\":\"Ann\"},"
                       "{\"member\":1,\"name\":\"Bo\"},{\"member\":2,\"name\":\"Cy\"}]}");
  Answer renewed = b.post("/rooms/" + host.code + "/renew", "", host.token);
  EXPECT_EQ(renewed.status, 200);
  EXPECT_EQ(renewed.body, "{\"expires_in\":60}");
  Answer fresh = a.post("/rooms/" + host.code + "/turn", "", cy.token);
  EXPECT_EQ(fresh.status, 200);
  EXPECT_NE(text_field(fresh.body, "username").find(":" + host.code + "-2"), std::string::npos);

  // Bo drops and comes back: a new member number 1, a new token.
  EXPECT_EQ(b.post("/rooms/" + host.code + "/leave", "", bo.token).status, 204);
  EXPECT_EQ(inbox(a, host).body, "{\"messages\":[{\"from\":1,\"kind\":\"left\",\"data\":\"\"}]}");
  // Seat 1 is free again while Cy still holds 2, so the newcomer gets 1 and not 3.
  Member back = join(a, host.code, "Bo");
  EXPECT_EQ(back.number, 1);
  // The number is in use again, but the old token went with the member who left: 401, although the
  // room is there.
  EXPECT_EQ(inbox(b, bo).status, 401);
  Member watcher = join(b, host.code, "Di", true);
  // Spectators count from kPlayers, so Di gets 4 although player seat 3 is free.
  EXPECT_EQ(watcher.number, 4);

  EXPECT_EQ(a.post("/rooms/" + host.code + "/leave", "", host.token).status, 204);
  // The host's leaving ends the room for everyone. Cy's token was good until then, and the answer
  // is 404 for the room, not 401 for the token.
  Answer gone = b.get("/rooms/" + host.code, cy.token);
  EXPECT_EQ(gone.status, 404);
  EXPECT_EQ(gone.word(), "no-such-room");
  EXPECT_EQ(join(a, host.code).answer.status, 404);
}

TEST_P(RendezvousFlow, ARoomLivesWhileItsHostRenewsItAndEndsAfter) {
  Service service(GetParam(), {"--room-seconds", "1"});
  Caller a(service.port(0)), b(service.port(1));
  Member host = create(a);
  Member guest = join(b, host.code);
  // Each renewal comes half a second after the last, inside the room's one second; without them
  // the room would be gone before the third round.
  for (int i = 0; i < 3; ++i) {  // 1.5 s in all, past the room's second
    std::this_thread::sleep_for(milliseconds(500));
    ASSERT_EQ(b.post("/rooms/" + host.code + "/renew", "", host.token).status, 200) << i;
  }
  EXPECT_EQ(inbox(a, guest).status, 200);
  // Longer than the room's second counted from the last call, so the room must have run out by
  // itself, with nobody leaving.
  std::this_thread::sleep_for(milliseconds(1300));
  Answer gone = inbox(a, guest);
  EXPECT_EQ(gone.status, 404);
  EXPECT_EQ(gone.word(), "no-such-room");
  EXPECT_EQ(b.post("/rooms/" + host.code + "/renew", "", host.token).status, 404);
  EXPECT_EQ(join(a, host.code).answer.status, 404);
}

TEST_P(RendezvousFlow, ALongPollAnswersAsSoonAsAMessageComes) {
  Service service(GetParam());
  // The poll on c and the post on b run at the same time in two threads, so each has its own
  // Caller. With Redis they also reach different processes, and the message has to wake a poll
  // held by the other one.
  Caller a(service.port(0)), b(service.port(1)), c(service.port(0));
  Member host = create(a);
  Member guest = join(b, host.code);
  inbox(a, host);  // the joined notice
  auto start = steady_clock::now();
  std::thread poster([&] {
    std::this_thread::sleep_for(milliseconds(300));
    send(b, host, 1, "late offer");
  });
  Answer got = inbox(c, guest, 10);
  auto took = steady_clock::now() - start;
  poster.join();
  EXPECT_EQ(got.body, "{\"messages\":[{\"from\":0,\"kind\":\"ice\",\"data\":\"late offer\"}]}");
  // The message leaves 300 ms after the start: an answer before 250 ms cannot have waited for it,
  // and one after 2 s, though short of the 10 asked for, was not woken by it.
  EXPECT_GE(took, milliseconds(250));
  EXPECT_LT(took, milliseconds(2000));
  auto quiet = steady_clock::now();
  EXPECT_EQ(inbox(c, guest, 1).body, "{\"messages\":[]}");
  // With nothing to deliver, the poll must be held for about the whole second it asked for; 100 ms
  // are left for timer slack.
  EXPECT_GE(steady_clock::now() - quiet, milliseconds(900));
}

TEST_P(RendezvousFlow, AHeldLongPollOfALeftMemberGetsNothingOfTheNextOne) {
  Service service(GetParam());
  Caller a(service.port(0)), b(service.port(1)), held(service.port(0));
  Member host = create(a);
  Member gone = join(b, host.code, "Mal");
  Answer stolen;
  std::thread poll([&] { stolen = inbox(held, gone, 3); });
  // The poll must be held before the member leaves; otherwise it would be refused on arrival and
  // the test would not reach the case it is for.
  std::this_thread::sleep_for(milliseconds(300));
  b.post("/rooms/" + host.code + "/leave", "", gone.token);
  Member next = join(a, host.code, "Bo");
  // The rest proves something only if the newcomer has the very seat the held poll was opened for.
  ASSERT_EQ(next.number, gone.number);  // the same seat
  send(b, host, 1, "offer for Bo");
  // stolen is written by the polling thread, so it may be read only after the join.
  poll.join();
  EXPECT_EQ(stolen.status, 401) << stolen.body;
  // The offer is still there for Bo: the old poll neither showed it nor took it out of the inbox.
  EXPECT_EQ(inbox(b, next).body,
            "{\"messages\":[{\"from\":0,\"kind\":\"ice\",\"data\":\"offer for Bo\"}]}");
}

INSTANTIATE_TEST_SUITE_P(Rooms, RendezvousFlow, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "SharedThroughRedis" : "InMemory"; });

}  // namespace
}  // namespace rdv::testkit
