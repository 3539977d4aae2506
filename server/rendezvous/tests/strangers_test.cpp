// Callers who should not get in, or who ask for too much: each is refused
// with its status and word, and the honest room goes on as if nothing came.
#include <functional>

#include "rooms.h"

namespace rdv::testkit {
namespace {

// The honest room, whose members must not notice the strangers.
void expect_untouched(Caller& c, const Member& host, const Member& guest) {
  EXPECT_EQ(send(c, host, 1, "still here").status, 202);
  // The body is compared whole, so the guest's inbox must be empty beforehand: any notice or
  // message left there by a stranger's call would fail this.
  EXPECT_EQ(inbox(c, guest).body,
            "{\"messages\":[{\"from\":0,\"kind\":\"ice\",\"data\":\"still here\"}]}");
  // Renewing needs the host's own token, so this shows that both the room and that token still
  // work.
  EXPECT_EQ(c.post("/rooms/" + host.code + "/renew", "", host.token).status, 200);
}

TEST(RendezvousStrangers, EachRefusedWithItsWord) {
  Service service(false);
  Caller c(service.port(0));
  Member host = create(c), guest = join(c, host.code);
  Member other = create(c, "Eve");
  Member full = create(c, "Fay");
  // The creator and three joiners make four members, so the join in the table below would be a
  // fifth and must get 409.
  for (int i = 0; i < 3; ++i) join(c, full.code);
  Member gone = join(c, host.code, "Gus");
  c.post("/rooms/" + host.code + "/leave", "", gone.token);
  inbox(c, host);  // the notices of Gus
  const std::string room = "/rooms/" + host.code;
  // Changing only the first character keeps the length and guarantees a different code: 2ABCDE
  // becomes 3ABCDE, and 7ABCDE becomes 2ABCDE.
  std::string unused_code = host.code[0] == '2' ? "3" + host.code.substr(1) : "2" + host.code.substr(1);

  // The calls run only in the loop below and capture by reference, so the rooms and tokens above
  // must stay as they are until then. The 8193 bytes are 8 * 1024 + 1, one past the limit on data,
  // while 40000 must be refused as a whole body, with 413 instead of 400.
  struct Case {
    const char* what;
    std::function<Answer()> call;
    int status;
    const char* word;
  } cases[] = {
      {"no token", [&] { return c.get(room); }, 401, "no-token"},
      {"an empty token", [&] { return c.get(room, " "); }, 401, "no-token"},
      {"a wrong code", [&] { return join(c, unused_code).answer; }, 404, "no-such-room"},
      {"a code that cannot be one", [&] { return join(c, "ABC10O").answer; }, 404, "no-such-room"},
      {"a wrong code with a token", [&] { return c.get("/rooms/" + unused_code, host.token); }, 404,
       "no-such-room"},
      {"a full room", [&] { return join(c, full.code).answer; }, 409, "room-full"},
      {"another room's token", [&] { return c.get(room + "/inbox", other.token); }, 401, "bad-token"},
      {"a left member's token replayed", [&] { return c.get(room + "/inbox", gone.token); }, 401,
       "bad-token"},
      {"a made-up token", [&] { return c.get(room, std::string(32, 'a')); }, 401, "bad-token"},
      {"a guest renewing", [&] { return c.post(room + "/renew", "", guest.token); }, 401, "bad-token"},
      {"a guest ending the host", [&] { return c.post(room + "/leave", "", other.token); }, 401,
       "bad-token"},
      {"a forged notice", [&] { return send(c, guest, 0, "Mallory", "joined"); }, 400, "bad-request"},
      {"an odd kind", [&] { return send(c, guest, 0, "x", "ICE!"); }, 400, "bad-request"},
      {"data over 8 KB", [&] { return send(c, guest, 0, std::string(8193, 'x')); }, 400, "bad-request"},
      {"a member not there", [&] { return send(c, guest, 3, "x"); }, 404, "no-such-room"},
      {"a body too large", [&] { return send(c, guest, 0, std::string(40000, 'x')); }, 413,
       "bad-request"},
      {"a broken body", [&] { return c.post("/rooms", "{\"name\":"); }, 400, "bad-request"},
      {"a long name", [&] { return join(c, host.code, std::string(33, 'n')).answer; }, 400,
       "bad-request"},
      {"a bad wait", [&] { return c.get(room + "/inbox?wait=soon", guest.token); }, 400, "bad-request"},
      {"no such call", [&] { return c.post(room + "/explode", "", host.token); }, 404, "bad-request"},
  };
  // A failed EXPECT does not end the test, so the remaining cases still run, and k.what tells
  // which one failed.
  for (const Case& k : cases) {
    Answer a = k.call();
    EXPECT_EQ(a.status, k.status) << k.what << ": " << a.body;
    EXPECT_EQ(a.word(), k.word) << k.what << ": " << a.body;
    EXPECT_NE(text_field(a.body, "message"), "") << k.what;
  }
  expect_untouched(c, host, guest);
}

TEST(RendezvousStrangers, AFloodOfRoomsFromOneAddressSlowsDown) {
  Service service(false, {"--rate", "5"});
  Caller c(service.port(0));
  Member host = create(c), guest = join(c, host.code);
  // made starts at 1 for the host's room. With a rate of 5 the loop makes 4 more, and the other 26
  // of its 30 tries are refused, which is 29 - 3. The guest's join must not count against the
  // rate, or made would stop at 4.
  int made = 1, refused = 0;
  for (int i = 0; i < 30; ++i) {
    Answer a = create(c).answer;
    made += a.status == 201;
    if (a.status == 429 && a.word() == "slow-down") ++refused;
  }
  EXPECT_EQ(made, 5);
  EXPECT_EQ(refused, 29 - 3);
  // The same caller has just been refused new rooms, yet sending, reading and renewing must still
  // work for it.
  expect_untouched(c, host, guest);
}

TEST(RendezvousStrangers, BoundedRoomsAndInboxesAnswerBusy) {
  Service service(false, {"--max-rooms", "2"});
  Caller c(service.port(0));
  Member host = create(c), guest = join(c, host.code);
  // Takes out the notice of the guest's join, which would otherwise use up part of the inbox whose
  // capacity is counted below.
  inbox(c, host);
  EXPECT_EQ(create(c).answer.status, 201);
  Answer third = create(c).answer;
  EXPECT_EQ(third.status, 503);
  EXPECT_EQ(third.word(), "busy");

  int taken = 0;  // a host that never reads its inbox
  // Declared outside the loop to keep the answer that ended it: 32 sends are accepted and the next
  // gets 503. If no refusal came, the bound of 1000 would end the loop and the status check would
  // fail.
  Answer a;
  while ((a = send(c, guest, 0, std::string(1000, 'x'))).status == 202 && taken < 1000) ++taken;
  EXPECT_EQ(a.status, 503);
  EXPECT_EQ(a.word(), "busy");
  EXPECT_EQ(taken, 32);
  EXPECT_EQ(inbox(c, host).status, 200);  // read, and there is room again
  EXPECT_EQ(send(c, guest, 0, "after").status, 202);
}

}  // namespace
}  // namespace rdv::testkit
