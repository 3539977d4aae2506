/*
 * Checks the client's JSON reader and jsonQuote on room answers, escapes, malformed text and
 * mistyped numbers.
 */
#include <gtest/gtest.h>

#include "json.h"

using online::Json;
using online::parseJson;

TEST(OnlineJson, ReadsARoomAnswer) {
  auto j = parseJson(R"({"code":"ABC234","member":0,"expires_in":60,
    "turn":{"urls":["turn:203.0.113.10:3478?transport=udp"],"username":"1:ABC234-0","ttl":600}})");
  ASSERT_TRUE(j);
  EXPECT_EQ(j->string("code"), "ABC234");
  EXPECT_EQ(j->integer("member", -1), 0);
  EXPECT_EQ(j->integer("absent", 7), 7);
  const Json* turn = j->get("turn");
  ASSERT_TRUE(turn);
  ASSERT_EQ(turn->get("urls")->items.size(), 1u);
  EXPECT_EQ(turn->get("urls")->items[0].text, "turn:203.0.113.10:3478?transport=udp");
}

TEST(OnlineJson, DecodesEscapesAndSurrogatePairs) {
  auto j = parseJson(R"({"data":"a=candidate 1\r\nx\"\\\/\u00e9\ud83d\ude00"})");
  ASSERT_TRUE(j);
  EXPECT_EQ(j->string("data"), "a=candidate 1\r\nx\"\\/\xc3\xa9\xf0\x9f\x98\x80");
}

TEST(OnlineJson, QuotedTextReadsBackTheSame) {
  // The parser refuses raw control characters inside strings, so this reads back only if jsonQuote
  // escapes them.
  std::string text = "v=0\r\na=ice-ufrag:x\t\"q\"\\ \x01 \xc3\xa9";
  auto j = parseJson("{\"d\":" + online::jsonQuote(text) + "}");
  ASSERT_TRUE(j);
  EXPECT_EQ(j->string("d"), text);
}

TEST(OnlineJson, RefusesMalformedText) {
  const char* bad[] = {"", "{", "{\"a\":}", "{\"a\":1,}", "[1,2", "\"open", "{\"a\":1} x", "\"\\x\"",
                       "\"\\ud83d\"", "\"tab\there\"", "nul", "-", "1e999", "{1:2}"};
  for (const char* text : bad) EXPECT_FALSE(parseJson(text)) << text;
  // The 40 brackets are properly closed, so only the nesting depth can be the reason for refusal.
  std::string deep(40, '[');
  deep += std::string(40, ']');
  EXPECT_FALSE(parseJson(deep));
}

// A value of the wrong type gives the default and is not converted: "3" stays a string and 1.5 is
// not rounded.
TEST(OnlineJson, IntegerOnlyFromWholeNumbers) {
  auto j = parseJson(R"({"a":1.5,"b":"3","c":-2,"d":true})");
  ASSERT_TRUE(j);
  EXPECT_EQ(j->integer("a", -9), -9);
  EXPECT_EQ(j->integer("b", -9), -9);
  EXPECT_EQ(j->integer("c", -9), -2);
  EXPECT_EQ(j->integer("d", -9), -9);
  EXPECT_EQ(j->string("c"), "");
}
