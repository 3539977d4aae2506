#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"

namespace {

struct Parsed {
  int result;
  GameOptions options;
  std::string out, err;
};

Parsed parse(const std::vector<const char*>& args) {
  std::vector<char*> argv = {const_cast<char*>("quentariso")};
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  Parsed p{};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  p.result = parseOptions((int)argv.size(), argv.data(), p.options);
  p.out = testing::internal::GetCapturedStdout();
  p.err = testing::internal::GetCapturedStderr();
  return p;
}

int lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n' ? 1 : 0;
  return n;
}

TEST(Options, CommandLines) {
  const struct {
    std::vector<const char*> args;
    int result;
    bool seeded;
    int seed;
    int window;
  } cases[] = {
      {{}, 0, false, 0, WindowAsLeft},
      {{"--seed", "42"}, 0, true, 42, WindowAsLeft},
      {{"--seed", "-7"}, 0, true, -7, WindowAsLeft},
      {{"--fullscreen"}, 0, false, 0, WindowFullscreen},
      {{"--windowed"}, 0, false, 0, WindowWindowed},
      {{"--windowed", "--fullscreen"}, 0, false, 0, WindowFullscreen},
      {{"--fullscreen", "--seed", "3", "--windowed"}, 0, true, 3, WindowWindowed},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    EXPECT_EQ(p.result, c.result) << c.args.size();
    EXPECT_EQ(p.options.seeded, c.seeded);
    EXPECT_EQ(p.options.seed, c.seed);
    EXPECT_EQ(p.options.window, c.window);
    EXPECT_FALSE(p.options.answered);
    EXPECT_EQ(p.out + p.err, "");
  }
}

TEST(Options, MistakesEndWithCodeTwoAndOneLine) {
  const std::vector<const char*> cases[] = {
      {"--seed"},          {"--seed", "4x"}, {"--seed", "99999999999"}, {"--seed", ""},
      {"--bogus"},         {"-fullscreen"},  {"--fullscreen=yes"},      {"--seed", "1", "extra"},
      {"--bogus", "--help"},
      {"--record"},        {"--replay"},     {"--replay", ""},
      {"--record", "a", "--replay", "b"},   {"--headless"},
      {"--headless", "--record", "a"},
  };
  for (const auto& args : cases) {
    const Parsed p = parse(args);
    EXPECT_EQ(p.result, 2) << args[0];
    EXPECT_FALSE(p.options.answered);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(lines(p.err), 1) << p.err;
    EXPECT_EQ(p.err.rfind("quentariso: ", 0), 0u) << p.err;
  }
}

TEST(Options, RecordAndReplayTakeTheirFile) {
  const Parsed record = parse({"--record", "match.replay", "--seed", "9"});
  EXPECT_EQ(record.result, 0);
  EXPECT_STREQ(record.options.recordPath, "match.replay");
  EXPECT_EQ(record.options.replayPath, nullptr);
  const Parsed replay = parse({"--headless", "--replay", "--seed"});  // a file may be named so
  EXPECT_EQ(replay.result, 0) << replay.err;
  EXPECT_STREQ(replay.options.replayPath, "--seed");
  EXPECT_TRUE(replay.options.unseen);
  EXPECT_FALSE(replay.options.seeded);
}

TEST(Options, HelpListsEveryOptionOnStdout) {
  for (const char* flag : {"--help", "-h"}) {
    const Parsed p = parse({"--seed", "5", flag, "--bogus"});
    EXPECT_EQ(p.result, 0);
    EXPECT_TRUE(p.options.answered);
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.out.rfind("usage: quentariso", 0), 0u) << p.out;
    for (const char* option : {"--seed N", "--fullscreen", "--windowed", "--help", "--version",
                               "--record FILE", "--replay FILE", "--headless"}) {
      EXPECT_NE(p.out.find(option), std::string::npos) << option;
    }
  }
}

TEST(Options, VersionComesFromTheBuild) {
  const Parsed p = parse({"--version"});
  EXPECT_EQ(p.result, 0);
  EXPECT_TRUE(p.options.answered);
  EXPECT_EQ(p.err, "");
  EXPECT_EQ(p.out, std::string("quentariso ") + QUENTARISO_VERSION + "\n");
  EXPECT_TRUE(testing::internal::RE::FullMatch(QUENTARISO_VERSION, "[0-9]+\\.[0-9]+\\.[0-9]+"));
}

}  // namespace
