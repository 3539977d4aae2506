/*
 * Runs parseOptions on whole command lines, good and bad, and normalCode on single room codes.
 * Good lines are checked field by field; bad ones must give no options and a problem text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "options.h"

namespace {

// Puts a program name in front, as in argv, so the tests list only the words after it. words is a
// copy, so the caller's list stays as it was.
std::optional<online::Options> parse(std::vector<const char*> words, std::string& problem) {
  words.insert(words.begin(), "quentariso-online");
  return online::parseOptions(static_cast<int>(words.size()), words.data(), problem);
}

}  // namespace

TEST(OnlineOptions, HostAndJoinLines) {
  std::string problem;
  auto host = parse({"host", "--rendezvous", "https://r.test", "--game-port", "7777", "--name", "Ann"}, problem);
  ASSERT_TRUE(host) << problem;
  EXPECT_TRUE(host->host);
  EXPECT_EQ(host->gamePort, 7777u);
  EXPECT_EQ(host->name, "Ann");
  auto join = parse({"join", "abc234", "--rendezvous", "https://r.test", "--rendezvous-ca", "ca.pem"}, problem);
  ASSERT_TRUE(join) << problem;
  EXPECT_FALSE(join->host);
  // The code is kept as typed; upper case comes from normalCode, tested below.
  EXPECT_EQ(join->code, "abc234");
  EXPECT_EQ(join->caFile, "ca.pem");
  EXPECT_FALSE(join->spectator);
  auto watch = parse({"join", "abc234", "--rendezvous", "https://r.test", "--as", "spectator"}, problem);
  ASSERT_TRUE(watch) << problem;
  EXPECT_TRUE(watch->spectator);
}

TEST(OnlineOptions, RefusesWrongLines) {
  // The ports cover a missing one, zero, 70000 (above 65535) and digits followed by a letter. The
  // last line shows that a host cannot be a spectator.
  std::vector<std::vector<const char*>> wrong = {
      {},
      {"serve"},
      {"host", "--rendezvous", "https://r.test"},
      {"host", "--rendezvous", "https://r.test", "--game-port", "0"},
      {"host", "--rendezvous", "https://r.test", "--game-port", "70000"},
      {"host", "--rendezvous", "https://r.test", "--game-port", "12x"},
      {"join"},
      {"join", "ABC234", "--game-port", "7777"},
      {"join", "ABC234", "--rendezvous"},
      {"join", "ABC234", "--colour", "red"},
      {"join", "ABC234", "--as", "judge"},
      {"host", "--rendezvous", "https://r.test", "--game-port", "7777", "--as", "spectator"},
  };
  for (const auto& words : wrong) {
    // Fresh for each line, so a message left by an earlier one cannot satisfy the check.
    std::string problem;
    EXPECT_FALSE(parse(words, problem)) << (words.empty() ? "(nothing)" : words[0]);
    EXPECT_FALSE(problem.empty());
  }
}

TEST(OnlineOptions, CodesUseTheirAlphabetOnly) {
  EXPECT_EQ(online::normalCode("zz99ab"), "ZZ99AB");
  // I, 1, 0 and O are outside the alphabet; the rest fail for a space, a seventh character and a
  // percent sign.
  for (const char* bad : {"ABC23I", "ABC231", "ABC230", "ABCDEO", "AB C23", "ABC2345", "ABC2%3"})
    EXPECT_EQ(online::normalCode(bad), "") << bad;
}
