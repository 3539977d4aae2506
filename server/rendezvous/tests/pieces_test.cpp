// The pieces of the rendezvous on their own: JSON bodies, codes and tokens,
// TURN credentials, the rate buckets and the command line.
#include <gtest/gtest.h>

#include <set>

#include "json.h"
#include "options.h"
#include "rate_bucket.h"
#include "secure.h"
#include "server_process.h"

namespace rdv {
namespace {

TEST(RendezvousJson, ReadsFlatObjectsAndRefusesTheRest) {
  struct Case {
    const char* body;
    bool good;
    const char* name;
  } cases[] = {
      {"", true, ""},
      {"{}", true, ""},
      {" {\"name\" : \"Ann\"} ", true, "Ann"},
      {"{\"name\":\"A\\\"n\\\\n\"}", true, "A\"n\\n"},
      {"{\"name\":\"\\u00e9\\ud83d\\ude00\"}", true, "\xc3\xa9\xf0\x9f\x98\x80"},
      {"{\"spectator\":true,\"name\":\"x\"}", true, "x"},
      {"{\"name\":\"x\"", false, ""},
      {"{\"name\":\"x\"} trailing", false, ""},
      {"{\"name\":{\"deep\":\"x\"}}", false, ""},
      {"{\"name\":12}", false, ""},
      {"{\"name\":\"\\ud83d\"}", false, ""},  // half a surrogate pair
      {"{\"name\":\"\\q\"}", false, ""},
      {"{\"name\":\"a\nb\"}", false, ""},  // a raw line break inside a string
      {"[\"name\"]", false, ""},
  };
  // For the empty body and "{}", text has no "name"; operator[] then makes an empty one, which is
  // what those cases expect.
  for (const Case& c : cases) {
    auto f = read_object(c.body);
    EXPECT_EQ(f.has_value(), c.good) << c.body;
    if (f && c.good) {
      EXPECT_EQ(f->text["name"], c.name) << c.body;
    }
  }
}

TEST(RendezvousJson, QuotedTextReadsBackTheSame) {
  std::string odd = std::string("a\"b\\c\n\t\x01") + "\xc3\xa9";
  // quote() supplies the surrounding quotes as well as the escapes, so its result stands directly
  // as the value.
  auto f = read_object("{\"data\":" + quote(odd) + "}");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->text["data"], odd);
}

TEST(RendezvousJson, Utf8Checks) {
  EXPECT_TRUE(valid_utf8("plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"));
  // In order: a sequence cut short, two overlong forms, a surrogate, a code point above U+10FFFF,
  // a continuation byte alone, and a byte UTF-8 never uses.
  for (const char* bad : {"\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                          "\x80", "\xff"})
    EXPECT_FALSE(valid_utf8(bad)) << testing::PrintToString(bad);
}

TEST(RendezvousCodes, DrawnFromTheAlphabetAndMatchedInAnyCase) {
  std::set<std::string> seen;
  std::set<char> letters;
  for (int i = 0; i < 2000; ++i) {
    std::string c = new_code();
    // clean_code gives a valid code back unchanged and an empty string for a bad one, so this
    // checks length and alphabet at once.
    ASSERT_EQ(clean_code(c), c);
    letters.insert(c.begin(), c.end());
    seen.insert(c);
  }
  // 2000 codes of six make 12000 draws, about 375 for each of 32 letters if drawn evenly, so a
  // missing one is no accident.
  EXPECT_EQ(letters.size(), 32u);  // every letter turns up, and no other
  // Six places of 32 letters give about a thousand million codes; even one repeat in 2000 is
  // unlikely, and the bound still allows a few.
  EXPECT_GT(seen.size(), 1990u);
  EXPECT_EQ(clean_code("abc234"), "ABC234");
  for (const char* bad : {"ABC23", "ABC2345", "ABC20O", "ABC21I", "ABC2 4", "ABC2/4", ""})
    EXPECT_EQ(clean_code(bad), "") << bad;
}

TEST(RendezvousCodes, TokensAreLongRandomAndComparedWhole) {
  std::string a = new_token(), b = new_token();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(same_secret(a, a));
  EXPECT_FALSE(same_secret(a, b));
  EXPECT_FALSE(same_secret(a, a.substr(0, 31)));
  // Two empty strings are equal but must not match, so that an absent token never passes for an
  // absent secret.
  EXPECT_FALSE(same_secret("", ""));
}

TEST(RendezvousTurn, CredentialsInCoturnsSharedSecretForm) {
  // Worked out apart from this code: base64(HMAC-SHA1("s3cret", username)).
  TurnCredentials t = turn_credentials("s3cret", "TVE8VW", 0, 1798981334);
  // The username is the expiry time, the room code and the member number; the password signs
  // exactly this text, so a change of format changes the password too.
  EXPECT_EQ(t.username, "1798981334:TVE8VW-0");
  EXPECT_EQ(t.password, "cZisl4r1nXEFVNVb+MOFR6hIL67=");
  EXPECT_NE(turn_credentials("other", "TVE8VW", 0, 1798981334).password, t.password);
}

TEST(RendezvousRate, ABucketEmptiesAndRefills) {
  using namespace std::chrono;
  RateBuckets b(6);  // six a minute: one every ten seconds
  // The time is handed in, so the test moves the clock itself and never sleeps.
  auto t = steady_clock::time_point{} + hours(1);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(b.take("create 10.0.0.1", t));
  EXPECT_FALSE(b.take("create 10.0.0.1", t));
  EXPECT_TRUE(b.take("create 10.0.0.2", t));  // another address has its own
  // At one every ten seconds, 0.9 has come back after 9 seconds, too little. After 11 it is 1.1:
  // one is taken, 0.1 stays, and a second later 0.2 is again too little.
  EXPECT_FALSE(b.take("create 10.0.0.1", t + seconds(9)));
  EXPECT_TRUE(b.take("create 10.0.0.1", t + seconds(11)));
  EXPECT_FALSE(b.take("create 10.0.0.1", t + seconds(12)));
}

TEST(RendezvousRate, RemembersABoundedNumberOfAddresses) {
  using namespace std::chrono;
  // Two a minute for each address, and at most 100 addresses remembered.
  RateBuckets b(2, 100);
  auto t = steady_clock::time_point{} + hours(1);
  // Each address uses one of its two, so no bucket is full and none can be dropped without
  // forgetting a use.
  for (int i = 0; i < 100; ++i) b.take("a" + std::to_string(i), t);
  EXPECT_FALSE(b.take("newcomer", t));  // every bucket still in use
  // After a minute the old buckets are full again. A full bucket says the same as none, so
  // dropping it gives nobody extra calls and makes room for the newcomer.
  EXPECT_TRUE(b.take("newcomer", t + minutes(1)));  // the full ones forgotten
  EXPECT_LE(b.keys(), 100u);
}

TEST(RendezvousOptions, ReadsAWholeCommandLine) {
  const auto& k = testkit::test_keys();
  std::string error;
  // The list starts at the first option, without the program's name.
  auto o = read_options({"--listen", "[::1]:8443", "--cert", k.cert, "--key", k.key, "--turn",
                         "turn:turn.example.net:3478", "--turn-secret-file", k.secret_file,
                         "--redis", "127.0.0.1:6379", "--room-seconds", "90"},
                        error);
  ASSERT_TRUE(o) << error;
  // The brackets only part the IPv6 address from the port and are not kept in the host.
  EXPECT_EQ(o->listen_host, "::1");
  EXPECT_EQ(o->listen_port, 8443);
  EXPECT_EQ(o->service.turn_secret, k.secret);
  EXPECT_EQ(o->redis_port, 6379);
  EXPECT_EQ(o->limits.room_seconds, 90);
  // One option feeds two settings, the store's limit and the service's, and the two must agree.
  EXPECT_EQ(o->service.room_seconds, 90);
}

}  // namespace
}  // namespace rdv
