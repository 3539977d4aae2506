/*
 * Feeds command lines to parseOptions and checks its three outcomes: options to play with, an
 * answer such as the help text, or a mistake. The result is 0 for the first two, told apart by the
 * answered flag, and 2 for a mistake. parse() makes the argument array, captures both output
 * streams and returns everything in one Parsed, so a test can also ask that nothing was printed.
 * Most tests walk tables of argument lists; the accepted and refused values together mark the
 * limits of an option.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game.h"
#include "core/names.h"

namespace {

struct Parsed {
  int result;
  GameOptions options;
  std::string out, err;
};

Parsed parse(const std::vector<const char*>& args) {
  // The parser takes its arguments as main does, program name first and as char*, hence the casts.
  std::vector<char*> argv = {const_cast<char*>("quentariso")};
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  Parsed p{};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The argv array is gone once parse() returns, but the arguments are string literals, so options
  // that keep a pointer to one, such as a path, can still be read by the tests.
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

// Where two window options are given the later one wins, whatever stands between them. A valid
// line prints nothing on either stream.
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
    // The first case has no arguments, so args[0] cannot serve as the label here; the count does.
    EXPECT_EQ(p.result, c.result) << c.args.size();
    EXPECT_EQ(p.options.run.seeded, c.seeded);
    EXPECT_EQ(p.options.run.seed, c.seed);
    EXPECT_EQ(p.options.window, c.window);
    EXPECT_FALSE(p.options.answered);
    EXPECT_EQ(p.out + p.err, "");
  }
}

// Many entries sit one step beyond a value accepted elsewhere in these tests: a delay of 5 against
// 4, port 65536 against 65535, a name of 16 characters against 15, four local players against
// three. The first mistake decides the outcome, so --bogus before --help is still an error. Each
// list needs at least one argument, because args[0] labels the failures.
TEST(Options, MistakesEndWithCodeTwoAndOneLine) {
  const std::vector<const char*> cases[] = {
      {"--seed"},          {"--seed", "4x"}, {"--seed", "99999999999"}, {"--seed", ""},
      {"--bogus"},         {"-fullscreen"},  {"--fullscreen=yes"},      {"--seed", "1", "extra"},
      {"--bogus", "--help"},
      {"--record"},        {"--replay"},     {"--replay", ""},
      {"--record", "a", "--replay", "b"},   {"--headless"},
      {"--headless", "--record", "a"},
      // networked play
      {"--host", "65536"},  {"--host", "port"},  {"--host", "-1"},
      {"--host", "1.2.3:80"},  {"--host", "a.b.c.d:80"},  {"--host", "127.0.0.1:"},
      {"--host", "127.0.0.1.5:80"},  {"--host", ":80"},
      {"--start-with", "2"},  {"--join", "a", "--start-with", "2"},
      {"--host", "--start-with", "1"},  {"--host", "--start-with", "5"},  {"--host", "--start-with"},
      {"--matches", "2"},  {"--join", "a", "--matches", "2"},  {"--host", "--matches", "0"},
      {"--host", "--matches"},
      {"--host", "--join", "a"},              {"--join", "a", "--host"},   {"--host", "--host"},
      {"--host", "--replay", "a"},            {"--join", "a", "--replay", "b"},
      {"--join"},          {"--join", ""},    {"--join", ":40150"},   {"--join", "a:"},
      {"--join", "a:0"},   {"--join", "a:70000"},  {"--join", "a b"}, {"--join", "a:1:2"},
      {"--join", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},  // 64
      {"--host", "--players"},                {"--host", "--players", ""},
      {"--host", "--players", "keys4"},       {"--host", "--players", "keys1,keys1"},
      {"--host", "--players", "keys1,"},      {"--host", "--players", "pad1,pad2,pad3,pad4"},
      {"--host", "--players", "Keys1"},       {"--host", "--players", "pad0"},
      {"--host", "--delay"},  {"--host", "--delay", "5"},  {"--host", "--delay", "-1"},
      {"--host", "--delay", "2x"},            {"--host", "--window", "9"},
      {"--host", "--window", ""},             {"--host", "--name", ""},
      {"--host", "--name", "sixteen letters!"},  {"--host", "--name", "tab\there"},
      {"--host", "--feed"},   {"--host", "--feed", ""},  {"--feed", "a.replay"},
      {"--watch"},  {"--watch", "a:0"},  {"--watch", "a b"},  {"--watch", "a", "--join", "b"},
      {"--host", "--watch", "a"},  {"--watch", "a", "--watch", "b"},  {"--watch", "a", "--replay", "b"},
      {"--watch", "a", "--feed", "in.replay"},  {"--watch-code"},  {"--watch-code", "ABC12O"},
      {"--watch-code", "ABC234", "--join-code", "ABC234"},  {"--watch", "a", "--watch-code", "ABC234"},
      // online play
      {"--online"},  {"--join", "a", "--online"},  {"--join-code"},  {"--join-code", "ABC12O"},
      {"--join-code", "ABC23"},  {"--join-code", "ABC2345"},  {"--join-code", "ABC234", "--host"},
      {"--join", "a", "--join-code", "ABC234"},  {"--host", "--online", "--rendezvous"},
      {"--host", "--online", "--rendezvous", "http://plain.example"},  {"--host", "--online", "--rendezvous-ca", ""},
      {"--host", "--rendezvous", "https://r.example"},  {"--join", "a", "--rendezvous-ca", "ca.pem"},
  };
  for (const auto& args : cases) {
    const Parsed p = parse(args);
    EXPECT_EQ(p.result, 2) << args[0];
    EXPECT_FALSE(p.options.answered);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(lines(p.err), 1) << p.err;
    // Searching backwards from position 0 can match only at the very start, so this asks for a
    // prefix.
    EXPECT_EQ(p.err.rfind("quentariso: ", 0), 0u) << p.err;
  }
}

TEST(Options, RecordAndReplayTakeTheirFile) {
  const Parsed record = parse({"--record", "match.replay", "--seed", "9"});
  EXPECT_EQ(record.result, 0);
  EXPECT_STREQ(record.options.run.recordPath, "match.replay");
  EXPECT_EQ(record.options.replayPath, nullptr);
  const Parsed replay = parse({"--headless", "--replay", "--seed"});  // a file may be named so
  EXPECT_EQ(replay.result, 0) << replay.err;
  // The word after --replay is taken as the file name even when it looks like an option, so no
  // seed is set and no number is missed.
  EXPECT_STREQ(replay.options.replayPath, "--seed");
  EXPECT_TRUE(replay.options.run.unseen);
  EXPECT_FALSE(replay.options.run.seeded);
}

// Each row gives the whole expected outcome, defaults included: without the options, the delay is
// 2, the window 8 and the one local player uses keys1. Pads are numbered on from SourcePad1, so
// pad4 is SourcePad1 + 3, and the players keep the order in which the list names them.
TEST(Options, NetworkedPlay) {
  const struct {
    std::vector<const char*> args;
    int role;
    const char* joinHost;
    int port;
    std::vector<int> sources;
    int delay, window;
  } cases[] = {
      {{"--host"}, NetHosting, "", NetDefaultPort, {SourceKeys1}, 2, 8},
      {{"--host", "5000"}, NetHosting, "", 5000, {SourceKeys1}, 2, 8},
      {{"--host", "65535", "--delay", "0", "--window", "0"}, NetHosting, "", 65535, {SourceKeys1}, 0, 0},
      {{"--host", "--seed", "4"}, NetHosting, "", NetDefaultPort, {SourceKeys1}, 2, 8},
      {{"--join", "192.168.1.20"}, NetJoining, "192.168.1.20", NetDefaultPort, {SourceKeys1}, 2, 8},
      {{"--join", "game-box.lan:1"}, NetJoining, "game-box.lan", 1, {SourceKeys1}, 2, 8},
      {{"--delay", "4", "--join", "h:40151", "--window", "3"}, NetJoining, "h", 40151, {SourceKeys1}, 4, 3},
      {{"--host", "--players", "pad2"}, NetHosting, "", NetDefaultPort, {SourcePad1 + 1}, 2, 8},
      {{"--host", "--players", "keys3,pad4,keys1"}, NetHosting, "", NetDefaultPort,
       {SourceKeys3, SourcePad1 + 3, SourceKeys1}, 2, 8},
      {{"--watch", "192.168.1.20"}, NetWatching, "192.168.1.20", NetDefaultPort, {SourceKeys1}, 2, 8},
      {{"--watch", "game-box.lan:41000", "--headless", "--record", "w.replay"}, NetWatching, "game-box.lan", 41000,
       {SourceKeys1}, 2, 8},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    SCOPED_TRACE(c.args[0]);
    ASSERT_EQ(p.result, 0) << p.err;
    EXPECT_EQ(p.out + p.err, "");
    EXPECT_EQ(p.options.net.role, c.role);
    EXPECT_STREQ(p.options.net.joinHost, c.joinHost);
    EXPECT_EQ(p.options.net.port, c.port);
    // Checked with ASSERT so that the loop below never compares sources beyond those the parser
    // filled in.
    ASSERT_EQ(p.options.net.localPlayers, (int)c.sources.size());
    for (size_t k = 0; k < c.sources.size(); ++k) EXPECT_EQ(p.options.net.localSources[k], c.sources[k]);
    EXPECT_EQ(p.options.net.inputDelay, c.delay);
    // Worked out from the arguments themselves: the flag tells a delay that was typed from the
    // default, whatever its value.
    EXPECT_EQ(p.options.net.delayByHand, std::find(c.args.begin(), c.args.end(), std::string("--delay")) != c.args.end());
    EXPECT_EQ(p.options.net.predictionWindow, c.window);
    EXPECT_EQ(p.options.window, WindowAsLeft);  // --window is not the window's
  }
}

TEST(Options, NetworkedPlayNameStatsFeedAndHeadless) {
  const Parsed p = parse({"--join", "h", "--name", "Ada ~ 15 chars.", "--netstats", "--feed", "in.replay",
                          "--headless"});
  ASSERT_EQ(p.result, 0) << p.err;
  EXPECT_STREQ(p.options.net.playerName, "Ada ~ 15 chars.");
  EXPECT_TRUE(p.options.net.netStats);
  EXPECT_STREQ(p.options.net.feedPath, "in.replay");
  EXPECT_TRUE(p.options.run.unseen);
  // A host may name port 0 after an address, though --join refuses it.
  const Parsed bound = parse({"--host", "127.0.0.1:0", "--start-with", "3", "--matches", "2"});
  EXPECT_EQ(bound.result, 0);
  EXPECT_STREQ(bound.options.net.hostAddress, "127.0.0.1");
  EXPECT_EQ(bound.options.net.port, 0);
  EXPECT_EQ(bound.options.net.startWith, 3);
  EXPECT_EQ(bound.options.net.matches, 2);
  EXPECT_TRUE(bound.options.net.lateJoin) << "a running match takes joiners unless the host forbids it";
  EXPECT_FALSE(parse({"--host", "--no-late-join"}).options.net.lateJoin);
  // These are the values that mean "not given". For --matches the 0 cannot be confused with a
  // typed one, since typing it is a mistake.
  const Parsed plain = parse({"--host"});
  EXPECT_STREQ(plain.options.net.hostAddress, "0.0.0.0");
  EXPECT_EQ(plain.options.net.startWith, 0);
  EXPECT_EQ(plain.options.net.matches, 0);
  EXPECT_STREQ(plain.options.net.playerName, "");
  EXPECT_FALSE(plain.options.net.netStats);
  EXPECT_EQ(plain.options.net.feedPath, nullptr);
  EXPECT_EQ(parse({}).options.net.role, NetAlone);
}

// Codes are typed in either case and kept in capitals: k7pz2q becomes K7PZ2Q. A code alone makes
// the game an online one, while a host has to add --online; plain --host and --join stay off it.
TEST(Options, OnlinePlay) {
  const Parsed host = parse({"--host", "--online", "--rendezvous", "https://r.example:8443", "--rendezvous-ca",
                             "ca.pem", "--start-with", "2"});
  ASSERT_EQ(host.result, 0) << host.err;
  EXPECT_EQ(host.options.net.role, NetHosting);
  EXPECT_TRUE(host.options.net.online && playingOnline(host.options.net));
  EXPECT_STREQ(host.options.net.onlineConfig.rendezvous, "https://r.example:8443");
  EXPECT_STREQ(host.options.net.onlineConfig.rendezvousCa, "ca.pem");
  const Parsed watch = parse({"--watch-code", "k7pz2q", "--headless", "--record", "w.replay"});
  ASSERT_EQ(watch.result, 0) << watch.err;
  EXPECT_EQ(watch.options.net.role, NetWatching);
  EXPECT_STREQ(watch.options.net.joinCode, "K7PZ2Q");
  EXPECT_TRUE(playingOnline(watch.options.net));
  const Parsed join = parse({"--join-code", "k7pz2q", "--headless"});
  ASSERT_EQ(join.result, 0) << join.err;
  EXPECT_EQ(join.options.net.role, NetJoining);
  EXPECT_STREQ(join.options.net.joinCode, "K7PZ2Q");
  EXPECT_STREQ(join.options.net.onlineConfig.rendezvous, "");  // the settings file's, then
  EXPECT_FALSE(playingOnline(parse({"--host"}).options.net));
  EXPECT_FALSE(playingOnline(parse({"--join", "h"}).options.net));
  // A game alone takes them for its title's PLAY ONLINE.
  const Parsed alone = parse({"--rendezvous", "https://r.example", "--rendezvous-ca", "ca.pem"});
  // Beside --host without --online the same --rendezvous is a mistake; with no role at all it is
  // accepted and the role stays NetAlone.
  ASSERT_EQ(alone.result, 0) << alone.err;
  EXPECT_EQ(alone.options.net.role, NetAlone);
  EXPECT_STREQ(alone.options.net.onlineConfig.rendezvous, "https://r.example");
}

// Help ends the reading where it stands: the valid --seed before it does no harm and the unknown
// --bogus after it is never reported. Both spellings must give the same answer, on stdout only.
TEST(Options, HelpListsEveryOptionOnStdout) {
  for (const char* flag : {"--help", "-h"}) {
    const Parsed p = parse({"--seed", "5", flag, "--bogus"});
    EXPECT_EQ(p.result, 0);
    // The result is 0 here as for a normal start, so this flag is what tells the caller that there
    // is no game to run.
    EXPECT_TRUE(p.options.answered);
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.out.rfind("usage: quentariso", 0), 0u) << p.out;
    for (const char* option : {"--seed N", "--fullscreen", "--windowed", "--help", "--version",
                               "--record FILE", "--replay FILE", "--headless", "--host [[ADDRESS:]PORT]", "--start-with N", "--matches N",
                               "--join HOST[:PORT]", "--players LIST", "--delay N", "--window N",
                               "--no-late-join", "--netstats", "--name NAME", "--feed FILE", "40150"}) {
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
  // The whole string has to match, so the build must supply exactly three dotted numbers: 1.2.3
  // passes, while 1.2 and 1.2.3-beta do not.
  EXPECT_TRUE(testing::internal::RE::FullMatch(QUENTARISO_VERSION, "[0-9]+\\.[0-9]+\\.[0-9]+"));
}

}  // namespace
