// Networked play between real game processes on loopback, through the UDP
// relay that adds a round trip of about 100 ms, 20 ms of jitter per leg and
// 5 % loss. Each machine's input is fed from a recording made here: fighters
// walking and laying bombs, and on the host, once the rounds have been
// fought for a while, the pause menu's way back to the title, which ends the
// match on every machine at the same frame.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/net_lobby.h"
#include "net/net_session.h"
#include "replay/replay.h"
#include "net/relay_process.h"
#include "net/udp_flood.h"
#include "platform/net_enet.h"

namespace {

using relaytest::readAll;

struct Dir {
  std::string path;
  Dir() {
    char name[] = "/tmp/quentariso_net.XXXXXX";
    path = mkdtemp(name) ? name : "";
  }
  ~Dir() {
    if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
  }
};

// A game process with its output in files.
struct GameProcess {
  pid_t pid = -1;
  int status = -1;
  std::string out, err;

  // `runtime`: where it keeps its token for coming back (base.run when "").
  bool start(const std::vector<std::string>& args, const std::string& base, const std::string& config,
             std::string runtime = "") {
    out = base + ".out";
    err = base + ".err";
    if (runtime.empty()) runtime = base + ".run";
    mkdir(runtime.c_str(), 0700);
    std::vector<std::string> all = {QUENTARISO_GAME};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string env1 = "XDG_CONFIG_HOME=" + config, env2 = "SDL_AUDIODRIVER=dummy",
                      env3 = "XDG_RUNTIME_DIR=" + runtime;
    char* envp[] = {const_cast<char*>(env1.c_str()), const_cast<char*>(env2.c_str()),
                    const_cast<char*>(env3.c_str()), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = posix_spawn(&pid, QUENTARISO_GAME, &files, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) pid = -1;
    return rc == 0;
  }

  bool ended() {
    if (pid < 0) return true;
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) != pid) return false;
    status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    pid = -1;
    return true;
  }

  void kill9() {
    if (pid >= 0) kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }

  ~GameProcess() {
    if (pid >= 0) kill9();
  }
};

// The keys of the three keyboard sets (up, right, down, left, bomb) and the
// pause key.
constexpr int Sets[3][5] = {{0xC8, 0xCD, 0xD0, 0xCB, 0x2C},
                            {0x11, 0x20, 0x1F, 0x1E, 0x2E},
                            {0x18, 0x27, 0x26, 0x25, 0x35}};
constexpr int Down = 0xD0, Bomb = 0x2C, Enter = 0x1C;

InputFrame keys(std::initializer_list<int> held) {
  InputFrame f;
  for (int k : held) f.keys[k >> 5] |= 1u << (k & 31);
  return f;
}

// A feed made frame by frame: fighters on the first keyboard sets that
// wander and lay a bomb now and then, the pause menu's way back to the
// title, and nothing.
struct FeedMaker {
  ReplayTape tape;
  uint32_t r;
  explicit FeedMaker(int seed) : r((uint32_t)seed * 2654435761u + 1) { tape.header.matchSeed = seed; }
  void add(int n, const InputFrame& f) {
    if (n <= 0) return;
    if (!tape.runs.empty() && tape.runs.back().input == f) {
      tape.runs.back().frames += n;
    } else {
      tape.runs.push_back(ReplayRun{n, f, 0});
    }
    tape.frames += n;
  }
  // The fighters of the first `sets` sets wander until the feed is `until` long.
  void wander(int until, int sets) {
    while (tape.frames < until) {
      InputFrame walk, bombs;
      for (int k = 0; k < sets; ++k) {
        r = r * 1664525u + 1013904223u;
        const int key = Sets[k][(r >> 10) % 4];
        walk.keys[key >> 5] |= 1u << (key & 31);
        if ((r >> 20) % 3 == 0) bombs.keys[Sets[k][4] >> 5] |= 1u << (Sets[k][4] & 31);
      }
      add(18, walk);
      add(4, bombs);
    }
  }
  // The pause, then the pause menu's way back to the title.
  void backToTitle() {
    for (int k : {Enter, Down, Bomb}) {
      add(40, InputFrame{});
      add(8, keys({k}));
    }
  }
  void idleUntil(int until) { add(until - tape.frames, InputFrame{}); }
};

// Fighters on the first `sets` keyboard sets that wander and lay a bomb now
// and then, for `frames` frames; then, with `pause`, the pause
// and the pause menu's way back to the title, `tries` times (a pause
// pressed between rounds opens nothing).
std::string feedText(int seed, int frames, int sets, bool pause, int tries = 1) {
  FeedMaker f(seed);
  f.wander(frames, sets);
  for (int t = 0; pause && t < tries; ++t) {
    f.backToTitle();
    f.add(300, InputFrame{});
  }
  return replayText(f.tape);
}

// A feed for several matches, one after the other: each match takes the
// feed from the frame the one before ended on. Every machine's feed has the
// same sections, each `battle` frames and BetweenMatches more long: the
// host's player wanders and goes back to the title, the others wander and
// stop 240 frames before that (their bomb key is the pause menu's confirm
// too, and would take the host's player back to the match).
constexpr int BetweenMatches = 444;
std::string matchesFeed(int seed, const std::vector<int>& battles, bool host) {
  FeedMaker f(seed);
  int section = 0;
  for (int battle : battles) {
    f.wander(section + battle - (host ? 0 : 240), 1);
    if (host) f.backToTitle();
    section += battle + BetweenMatches;
    f.idleUntil(section);
  }
  return replayText(f.tape);
}

bool writeFile(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fwrite(text.data(), 1, text.size(), f);
  return std::fclose(f) == 0;
}

int hostPort(const std::string& out) {
  for (int i = 0; i < 1000; ++i) {
    const std::string text = readAll(out);
    const size_t at = text.find(" port ");
    if (at != std::string::npos && text.find('\n', at) != std::string::npos) return std::atoi(text.c_str() + at + 6);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

// Waits until `out` has a line that contains `what`.
bool waitForLine(const std::string& out, const std::string& what, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (readAll(out).find(what) == std::string::npos) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

bool waitAll(std::vector<std::unique_ptr<GameProcess>>& games, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    bool all = true;
    for (auto& g : games) all = g->ended() && all;
    if (all) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

struct Ending {
  int frames = -1;
  std::string how;
  int wins = 0;
  int waited = -1;  // frames the machine waited for input beyond its guesses
  int bytes = -1;   // it sent
};

// The ending of the `nth` match (0 for the first) a machine played.
Ending endingOf(const std::string& out, int nth = 0) {
  Ending e;
  const std::string text = readAll(out);
  size_t line = text.find("networked match: machine ");
  for (int n = 0; n < nth && line != std::string::npos; ++n) line = text.find("networked match: machine ", line + 1);
  const size_t after = text.find(" after ", line);
  const size_t wins = text.find("wins ", line);
  if (line == std::string::npos || after == std::string::npos || wins == std::string::npos) return e;
  const size_t how = line + std::string("networked match: machine 0, ").size();
  e.how = text.substr(how, after - how);
  e.frames = std::atoi(text.c_str() + after + 7);
  const size_t waited = text.find("waited ", line);
  if (waited != std::string::npos) e.waited = std::atoi(text.c_str() + waited + 7);
  const size_t sent = text.find("sent ", line);
  if (sent != std::string::npos) e.bytes = std::atoi(text.c_str() + sent + 5);
  int w[4] = {};
  if (std::sscanf(text.c_str() + wins, "wins %d %d %d %d", &w[0], &w[1], &w[2], &w[3]) == 4) e.wins = w[0] + w[1] + w[2] + w[3];
  return e;
}

std::string replayVerdict(const std::string& recording, const std::string& base, const std::string& config) {
  GameProcess p;
  if (!p.start({"--headless", "--replay", recording}, base, config)) return "cannot start";
  std::vector<std::unique_ptr<GameProcess>> one;
  for (int i = 0; i < 600 && !p.ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return readAll(p.out);
}

struct Session {
  Dir dir;
  relaytest::RelayProcess relay;
  std::vector<std::unique_ptr<GameProcess>> games;
  int hostPortNumber = 0;
  int pauseTries = 1;  // the host's ways back to the title
  std::string config() const { return dir.path + "/config"; }
  std::string file(const std::string& name) const { return dir.path + "/" + name; }

  // The host with `hostPlayers` on its keyboard sets, then `clients`
  // machines with one each, joining through the relay.
  // `relayed`: through the relay, else straight to the host. The clients
  // reach each other through the relay too, with the same delay and loss.
  void start(int clients, int pauseAfter, int hostPlayers = 1, bool relayed = true,
             const std::vector<std::string>& link = {"--delay-ms", "50", "--jitter-ms", "20", "--loss-percent", "5"}) {
    ASSERT_FALSE(dir.path.empty());
    ASSERT_TRUE(writeFile(file("host.feed"), feedText(11, pauseAfter, hostPlayers, true, pauseTries)));
    const char* const players[] = {"keys1", "keys1,keys2", "keys1,keys2,keys3"};
    auto host = std::make_unique<GameProcess>();
    // The match seed is fixed and every machine's input is fed by frame, so
    // the match is the same whatever the network does: its rounds are won.
    ASSERT_TRUE(host->start({"--headless", "--seed", "5", "--host", "127.0.0.1:0", "--start-with",
                             std::to_string(clients + 1), "--players", players[hostPlayers - 1], "--feed",
                             file("host.feed"), "--record", file("m0.replay")},
                            file("m0"), config()));
    const int port = hostPort(host->out);
    ASSERT_GT(port, 0) << readAll(host->err);
    hostPortNumber = port;
    games.push_back(std::move(host));
    int joinPort = port;
    if (relayed) {
      std::vector<std::string> args = {"--to", "127.0.0.1:" + std::to_string(port), "--seed", "7"};
      args.insert(args.end(), link.begin(), link.end());
      ASSERT_TRUE(relay.start(args));
      joinPort = relay.port;
    }
    for (int c = 1; c <= clients; ++c) {
      const std::string feed = file("m" + std::to_string(c) + ".feed");
      // The others stop before the pause: their bomb key is the pause
      // menu's confirm too, and would take the host's player back to the match.
      ASSERT_TRUE(writeFile(feed, feedText(11 + c * 31, pauseAfter - 240, 1, false)));
      auto g = std::make_unique<GameProcess>();
      ASSERT_TRUE(g->start({"--headless", "--join", "127.0.0.1:" + std::to_string(joinPort), "--feed", feed,
                            "--record", file("m" + std::to_string(c) + ".replay")},
                           file("m" + std::to_string(c)), config()));
      games.push_back(std::move(g));
    }
  }

  std::string logs() const {
    std::string text;
    for (const auto& g : games) text += readAll(g->out) + readAll(g->err);
    return text;
  }
};

// About a minute of battle before the host's player goes back to the title.
constexpr int PauseAfter = 3600;

void expectTheSameMatch(Session& s, const std::vector<int>& machines, bool roundsWon = true) {
  const std::string first = readAll(s.file("m" + std::to_string(machines[0]) + ".replay"));
  ASSERT_NE(first.find("start networked"), std::string::npos);
  for (int m : machines) {
    const std::string name = "m" + std::to_string(m);
    EXPECT_EQ(s.games[(size_t)m]->status, 0) << name << "\n" << s.logs();
    const Ending e = endingOf(s.games[(size_t)m]->out);
    EXPECT_EQ(e.how, "ended") << name << "\n" << s.logs();
    if (roundsWon) {
      EXPECT_GE(e.wins, 1) << name << ": no round was won";
    }
    EXPECT_EQ(readAll(s.file(name + ".replay")), first) << name << "'s recording differs";
    const std::string verdict = replayVerdict(s.file(name + ".replay"), s.file(name + "-replayed"), s.config());
    EXPECT_NE(verdict.find("the same match"), std::string::npos) << name << ": " << verdict;
  }
}

// What each machine of a match through the relay sent: the game's bytes in
// the match, a second of match at a time; and the relay's datagrams up
// (from the clients to the host), down (from the host) and across (from one
// client to another), ENet's own bytes included, from the first join to the
// host's leaving, over the host's match.
void printTraffic(const char* label, Session& s) {
  for (size_t m = 0; m < s.games.size(); ++m) {
    const Ending e = endingOf(s.games[m]->out);
    std::printf("traffic, %s: machine %zu sent %d game bytes in %d frames, %.0f B/s\n", label, m + 1, e.bytes,
                e.frames, e.frames > 0 ? (double)e.bytes * 60.0 / e.frames : 0.0);
  }
  s.relay.stop();
  const long up = s.relay.counter("bytes-up"), down = s.relay.counter("bytes-down");
  const long across = s.relay.counter("bytes-across");
  const double seconds = std::max(1, endingOf(s.games[0]->out).frames) / 60.0;
  const double links = (double)(s.games.size() - 1);
  std::printf("traffic, %s: through the relay %ld bytes up, %ld down and %ld across, %.0f, %.0f and %.0f B/s "
              "of the match for each joined machine\n",
              label, up, down, across, (double)up / seconds / links, (double)down / seconds / links,
              (double)across / seconds / links);
}

// The three games run at once, as they are played in real time and mostly
// wait: two machines, four machines, and three of which one is killed.
TEST(NetProcesses, TwoAndFourMachinesThroughABadLinkPlayTheSameMatchAndAKilledOneIsPlayedOn) {
  Session two, four, killed;
  // Two machines, the host with three fighters at its keyboard.
  two.start(1, PauseAfter, 3);
  four.start(3, PauseAfter);
  killed.start(2, PauseAfter);
  ASSERT_EQ(killed.games.size(), 3u);
  // Killed a few seconds into the battle, however slowly a busy machine
  // brought the three of them together.
  ASSERT_TRUE(waitForLine(killed.games[2]->out, "the match begins", 120)) << killed.logs();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  killed.games[2]->kill9();
  for (Session* s : {&two, &four, &killed}) ASSERT_TRUE(waitAll(s->games, 150)) << s->logs();
  {
    SCOPED_TRACE("two machines");
    expectTheSameMatch(two, {0, 1});
  }
  {
    SCOPED_TRACE("four machines");
    expectTheSameMatch(four, {0, 1, 2, 3});
  }
  printTraffic("two machines", two);
  printTraffic("four machines", four);
  // When the computer takes over depends on when the kill comes: the
  // rounds it plays are not known beforehand.
  SCOPED_TRACE("a killed machine");
  expectTheSameMatch(killed, {0, 1}, false);
  // The recording says from which frame the computer played the killed
  // machine's slot: its runs end with that slot's bit from then on.
  const std::string text = readAll(killed.file("m0.replay"));
  const size_t end = text.rfind("\nend ");
  const size_t lastRun = text.rfind('\n', end - 1);
  ASSERT_NE(lastRun, std::string::npos);
  const std::string line = text.substr(lastRun + 1, end - lastRun - 1);
  const int mask = std::atoi(line.c_str() + line.rfind(' ') + 1);
  EXPECT_TRUE(mask == 2 || mask == 4) << line;
}

// A client killed a few seconds into the battle and started again with the
// same --join through the relay comes back into its slot: the computer
// plays it only in between, and every machine's recording, the one the
// started-again machine wrote included, is the same match from its first
// frame.
TEST(NetProcesses, AKilledClientStartedAgainGetsItsSlotBack) {
  Session s;
  s.pauseTries = 4;
  s.start(2, 1500);
  ASSERT_TRUE(waitForLine(s.games[2]->out, "the match begins", 120)) << s.logs();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  s.games[2]->kill9();
  // Started again, its input ends long before the host's pause: it plays
  // its first frames fast, catching up, and its bomb key would answer the
  // pause menu.
  ASSERT_TRUE(writeFile(s.file("m2-again.feed"), feedText(11 + 2 * 31, 600, 1, false)));
  auto again = std::make_unique<GameProcess>();
  ASSERT_TRUE(again->start({"--headless", "--join", "127.0.0.1:" + std::to_string(s.relay.port), "--feed",
                            s.file("m2-again.feed"), "--record", s.file("m2.replay")},
                           s.file("m2-again"), s.config(), s.file("m2.run")));
  s.games[2] = std::move(again);
  ASSERT_TRUE(waitAll(s.games, 120)) << s.logs();
  const std::string said = readAll(s.games[2]->out);
  const size_t at = said.find("back in the match from frame");
  ASSERT_NE(at, std::string::npos) << s.logs();
  // Which machine it is depends on which of the two clients came first.
  const int machine = std::atoi(said.c_str() + said.find("machine", at + 20) + 8);
  ASSERT_TRUE(machine == 2 || machine == 3) << said;
  EXPECT_NE(readAll(s.games[0]->err).find("machine " + std::to_string(machine) + " is back in its slots from frame"),
            std::string::npos)
      << s.logs();
  expectTheSameMatch(s, {0, 1, 2}, false);
  // Its slot's bit in the runs: clear, then the computer's for a while, and
  // clear again to the end.
  ReplayTape tape;
  ASSERT_EQ(loadReplay(s.file("m0.replay"), tape), "");
  std::string marks;
  for (const ReplayRun& run : tape.runs) {
    const char mark = (run.computer & (1 << (machine - 1))) != 0 ? 'c' : 'm';
    if (marks.empty() || marks.back() != mark) marks += mark;
  }
  EXPECT_EQ(marks, "mcm") << s.logs();
  EXPECT_FALSE(std::ifstream(s.file("m2.run") + "/quentariso/return-127.0.0.1-" + std::to_string(s.relay.port)))
      << "the token is gone with the match";
}

// A machine that joins through the relay while three play waits for the
// next round and then plays the fighter the computer had: from its first
// frame on, its bit in the runs (the slot began as the computer's) is set to
// the end, and every machine's recording, the joiner's included, is the same
// whole match. It waits a round out in real time (a minute or more), so it
// is not in the suite:
//   build-test/quentariso_tests --gtest_also_run_disabled_tests --gtest_filter='*JoiningARunningMatch*'
TEST(NetProcesses, DISABLED_AMachineJoiningARunningMatchPlaysFromTheNextRound) {
  Session s;
  s.start(2, PauseAfter);
  ASSERT_TRUE(waitForLine(s.games[1]->out, "the match begins", 120)) << s.logs();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // Its feed counts from its first frame, some 600 in: it must end before the
  // host's pause, which its bomb key would answer.
  ASSERT_TRUE(writeFile(s.file("m3.feed"), feedText(11 + 3 * 31, PauseAfter - 1800, 1, false)));
  auto late = std::make_unique<GameProcess>();
  ASSERT_TRUE(late->start({"--headless", "--join", "127.0.0.1:" + std::to_string(s.relay.port), "--feed",
                           s.file("m3.feed"), "--record", s.file("m3.replay")},
                          s.file("m3"), s.config()));
  s.games.push_back(std::move(late));
  ASSERT_TRUE(waitAll(s.games, 240)) << s.logs();
  const std::string said = readAll(s.games[3]->out);
  ASSERT_NE(said.find("joining it at its next round"), std::string::npos) << s.logs();
  ASSERT_NE(said.find("joined the match from frame"), std::string::npos) << s.logs();
  expectTheSameMatch(s, {0, 1, 2, 3}, false);
  ReplayTape tape;
  ASSERT_EQ(loadReplay(s.file("m0.replay"), tape), "");
  std::string marks;
  for (const ReplayRun& run : tape.runs) {
    const char mark = (run.computer & 8) != 0 ? 'j' : 'c';
    if (marks.empty() || marks.back() != mark) marks += mark;
  }
  EXPECT_EQ(marks, "cj") << s.logs();
}

// Four machines a quarter of a second's round trip apart, every pair of
// them (the clients reach each other through the relay as they reach the
// host), with 20 ms of jitter and 1 % of the packets lost each way: a minute
// of battle and the same match on each. What each waited and sent is
// printed: about a second a minute on a quiet machine (the in-process test
// holds the goal of three on its virtual clock). Real processes share a
// busy machine with the rest of the suite, so this one fails only past
// eight seconds a minute, still far under the twenty-four that input sent
// only through the host waited. Other round trips and numbers of machines,
// for their figures:
//   QUENTARISO_FAR_MS=150 QUENTARISO_FAR_MACHINES=2 build-test/quentariso_tests --gtest_filter='*QuarterOfASecond*'
TEST(NetProcesses, FourMachinesAQuarterOfASecondApartWaitLittle) {
  const char* ms = std::getenv("QUENTARISO_FAR_MS");
  const char* count = std::getenv("QUENTARISO_FAR_MACHINES");
  const int roundTrip = ms ? std::atoi(ms) : 250, machines = count ? std::clamp(std::atoi(count), 2, 4) : 4;
  Session far;
  far.start(machines - 1, PauseAfter, 1, true,
            {"--delay-ms", std::to_string(roundTrip / 2 - 10), "--jitter-ms", "20", "--loss-percent", "1"});
  ASSERT_TRUE(waitAll(far.games, 180)) << far.logs();
  std::vector<int> all;
  for (int m = 0; m < machines; ++m) all.push_back(m);
  // Two fighters alone may fight a minute without winning a round.
  expectTheSameMatch(far, all, machines > 2);
  for (int m = 0; m < machines; ++m) {
    const Ending e = endingOf(far.games[(size_t)m]->out);
    // A frame of the match or of waiting, each a sixtieth of a second.
    const double seconds = (e.frames + e.waited) / 60.0, waitedPerMinute = e.waited / 60.0 / seconds * 60.0;
    std::printf("machine %d: waited %.2f s a minute, sent %.0f bytes a second\n", m, waitedPerMinute,
                e.bytes / seconds);
    EXPECT_LT(waitedPerMinute, 8.0) << "m" << m << "\n" << far.logs();
  }
}

// Two machines on loopback, and a stranger flooding both their ports with
// datagrams that are neither the game's nor ENet's, 100,000 a second to
// each, for five seconds of the match: it must go on to its end in step,
// neither machine waiting on the other for long. The host's processor time
// with and without the flood, and what reached its socket, are printed.
// The long run, thirty seconds of flood:
//   QUENTARISO_FLOOD_SECONDS=30 build-test/quentariso_tests --gtest_filter='NetProcesses.*Flood*'
TEST(NetProcesses, TwoMachinesPlayOnThroughAFloodOfStrangersDatagrams) {
  const char* asked = std::getenv("QUENTARISO_FLOOD_SECONDS");
  const int floodSeconds = asked != nullptr ? std::max(1, std::atoi(asked)) : 5;
  constexpr int PerSecond = 100000, QuietMs = 1500;
  Session s;
  // The match outlasts the start, the quiet while and the flood by a second or so.
  s.start(1, 60 * (floodSeconds + 4), 1, false);
  ASSERT_EQ(s.games.size(), 2u);
  int clientPort = 0;
  for (int i = 0; i < 500 && clientPort == 0; ++i) {
    clientPort = floodtest::udpPortOf(s.games[1]->pid);
    if (clientPort == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GT(clientPort, 0) << "the client's port was not found";
  // Let the match start, then a quiet while for the host's processor time.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const pid_t host = s.games[0]->pid;
  const long quiet0 = floodtest::cpuTicksOf(host);
  std::this_thread::sleep_for(std::chrono::milliseconds(QuietMs));
  const long quiet1 = floodtest::cpuTicksOf(host);
  const long drops0 = floodtest::dropsAt(s.hostPortNumber);
  const floodtest::Flooded f = floodtest::floodUdp({s.hostPortNumber, clientPort}, PerSecond, floodSeconds * 1000);
  const long flood1 = floodtest::cpuTicksOf(host), drops1 = floodtest::dropsAt(s.hostPortNumber);
  ASSERT_TRUE(waitAll(s.games, 60 + floodSeconds)) << s.logs();
  const double tick = 100.0 / (double)sysconf(_SC_CLK_TCK);  // percent of a core per tick a second
  std::printf("flood: sent %ld (refused %ld) in %d s; host's socket took %ld a second; host's processor "
              "%.0f %% of a core quiet, %.0f %% flooded; waited %d and %d frames\n",
              f.sent, f.refused, floodSeconds, (f.sent / 2 - (drops1 - drops0)) / floodSeconds,
              (double)(quiet1 - quiet0) * tick * 1000.0 / QuietMs, (double)(flood1 - quiet1) * tick / floodSeconds,
              endingOf(s.games[0]->out).waited, endingOf(s.games[1]->out).waited);
  EXPECT_GT(f.sent, (long)PerSecond * floodSeconds);
  expectTheSameMatch(s, {0, 1}, false);
  for (int m : {0, 1}) {
    // On loopback a machine waits only when the other's input is held up
    // beyond the frames it may guess.
    EXPECT_LE(endingOf(s.games[(size_t)m]->out).waited, MaxPredictionWindow) << "m" << m << "\n" << s.logs();
  }
}

// A short match: the host's player goes back to the title after a few
// seconds of battle, and the headless host, its feed used up, leaves from
// the lobby. Both machines end the match, and their recordings are the same
// to the last frame: straight over loopback the host's going reaches the
// client at once, maybe before the client has played the last frames it has
// all the input for.
TEST(NetProcesses, AHeadlessHostAndItsClientEndAShortMatchTogether) {
  Session s;
  s.start(1, 120, 1, false);
  ASSERT_TRUE(waitAll(s.games, 60)) << s.logs();
  expectTheSameMatch(s, {0, 1}, false);
}

// Every line of `text` that begins with `start`.
std::vector<std::string> linesFrom(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, start.size(), start) == 0) lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Three machines through the relay play two matches: after the first one's
// "back to title" every machine is back in the lobby at once, still joined,
// with the same choices and slots; the host's --start-with starts the
// second, which every machine plays and records the same; the host's feed
// used up before its third match, it leaves from the lobby and the others
// end with it.
TEST(NetProcesses, BackToTheTitleReturnsEveryMachineToTheLobbyForASecondMatch) {
  Session s;
  ASSERT_FALSE(s.dir.path.empty());
  const std::vector<int> battles = {300, 300};
  ASSERT_TRUE(writeFile(s.file("m0.feed"), matchesFeed(11, battles, true)));
  auto host = std::make_unique<GameProcess>();
  ASSERT_TRUE(host->start({"--headless", "--seed", "5", "--host", "127.0.0.1:0", "--start-with", "3", "--matches",
                           "3", "--feed", s.file("m0.feed"), "--record", s.file("m0.replay")},
                          s.file("m0"), s.config()));
  const int port = hostPort(host->out);
  ASSERT_GT(port, 0) << readAll(host->err);
  s.games.push_back(std::move(host));
  ASSERT_TRUE(s.relay.start({"--to", "127.0.0.1:" + std::to_string(port), "--delay-ms", "50", "--jitter-ms", "20",
                             "--loss-percent", "5", "--seed", "7"}));
  for (int c = 1; c <= 2; ++c) {
    const std::string name = "m" + std::to_string(c);
    ASSERT_TRUE(writeFile(s.file(name + ".feed"), matchesFeed(11 + c * 31, battles, false)));
    auto g = std::make_unique<GameProcess>();
    ASSERT_TRUE(g->start({"--headless", "--join", "127.0.0.1:" + std::to_string(s.relay.port), "--feed",
                          s.file(name + ".feed"), "--record", s.file(name + ".replay")},
                         s.file(name), s.config()));
    s.games.push_back(std::move(g));
  }
  ASSERT_TRUE(waitAll(s.games, 120)) << s.logs();
  const std::vector<std::string> lobby0 = linesFrom(readAll(s.games[0]->out), "back in the lobby: ");
  ASSERT_EQ(lobby0.size(), 2u) << s.logs();
  EXPECT_EQ(lobby0[0], "back in the lobby: STANDARD BATTLE  SPEED 4  FALLING BOMBS ON  180 SEC  ENDLESS  DELAY 2; slots 1 2 3 -");
  EXPECT_EQ(lobby0[1], lobby0[0]);
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE("m" + std::to_string(m));
    const GameProcess& g = *s.games[(size_t)m];
    EXPECT_EQ(g.status, 0) << s.logs();
    const std::string out = readAll(g.out);
    EXPECT_EQ(linesFrom(out, "back in the lobby: "), lobby0) << out;
    if (m > 0) {
      EXPECT_EQ(linesFrom(out, "joined the host").size(), 1u) << "joined again: " << out;
    }
    EXPECT_EQ(linesFrom(out, "the match begins").size(), 2u) << out;
    for (int match : {0, 1}) EXPECT_EQ(endingOf(g.out, match).how, "ended") << out;
  }
  EXPECT_EQ(readAll(s.games[0]->err).find("did not answer the start"), std::string::npos) << s.logs();
  for (const std::string recording : {"m0.replay", "m0-2.replay"}) {
    SCOPED_TRACE(recording);
    const std::string first = readAll(s.file(recording));
    ASSERT_NE(first.find("start networked"), std::string::npos);
    for (const std::string other : {"m1", "m2"}) {
      EXPECT_EQ(readAll(s.file(other + recording.substr(2))), first) << other << "'s recording differs";
    }
    const std::string verdict = replayVerdict(s.file(recording), s.file(recording + "-replayed"), s.config());
    EXPECT_NE(verdict.find("the same match"), std::string::npos) << verdict;
  }
  EXPECT_NE(readAll(s.file("m0.replay")), readAll(s.file("m0-2.replay")));
}

bool waitForFile(const std::string& path, int seconds) {
  for (int i = 0; i < seconds * 50; ++i) {
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
      std::fclose(f);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// A host told to end by a signal quits as if Escape were pressed twice: its
// client says the host has left (not that it was lost) within a second.
TEST(NetProcesses, AHostEndedByASignalIsSeenToLeaveWithinASecond) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
    Dir dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string base = dir.path + "/", config = base + "config";
    ASSERT_TRUE(writeFile(base + "host.feed", feedText(3, 3600, 1, false)));
    ASSERT_TRUE(writeFile(base + "m1.feed", feedText(4, 3600, 1, false)));
    GameProcess host, client;
    ASSERT_TRUE(host.start({"--headless", "--host", "127.0.0.1:0", "--start-with", "2", "--feed", base + "host.feed"},
                           base + "m0", config));
    const int port = hostPort(host.out);
    ASSERT_GT(port, 0) << readAll(host.err);
    ASSERT_TRUE(client.start({"--headless", "--join", "127.0.0.1:" + std::to_string(port), "--feed", base + "m1.feed",
                              "--record", base + "m1.replay"},
                             base + "m1", config));
    // The recording takes its place as the match begins.
    ASSERT_TRUE(waitForFile(base + "m1.replay", 10)) << readAll(client.err);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(host.pid, signal), 0);
    long seenMs = -1;
    for (int i = 0; i < 150 && seenMs < 0; ++i) {
      if (readAll(client.out).find("networked match:") != std::string::npos) {
        seenMs = (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent)
                     .count();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    std::printf("the client saw the host go after %ld ms\n", seenMs);
    EXPECT_GE(seenMs, 0) << readAll(client.err);
    EXPECT_LT(seenMs, 1000);
    const std::string how = readAll(client.out);
    EXPECT_NE(how.find("the host has left after"), std::string::npos) << how << readAll(client.err);
    for (int i = 0; i < 100 && !(host.ended() && client.ended()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(host.status, 0) << readAll(host.err);
    EXPECT_EQ(client.status, 0) << readAll(client.err);
    EXPECT_NE(readAll(host.out).find("networked match: machine 0, left after"), std::string::npos)
        << readAll(host.out);
  }
}

// A fed file that is no replay is refused before anything opens: exit code
// 2 and one line, as a bad --replay is.
TEST(NetProcesses, AFeedThatIsNotAFileIsRefusedWithOneLine) {
  Dir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string fifo = dir.path + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& feed : {dir.path, std::string("/dev/zero"), fifo}) {
    SCOPED_TRACE(feed);
    GameProcess p;
    ASSERT_TRUE(p.start({"--headless", "--host", "127.0.0.1:0", "--feed", feed}, dir.path + "/refused",
                        dir.path + "/config"));
    for (int i = 0; i < 200 && !p.ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(p.status, 2);
    const std::string err = readAll(p.err);
    EXPECT_EQ(err.rfind("quentariso: cannot feed " + feed + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

// ---- strangers, late comers, a host that is not there, lossy joins -------------------

using Clock = std::chrono::steady_clock;

// Waits up to `ms` for `text` in the file; how long it took, or -1.
int msUntil(const std::string& path, const std::string& text, int ms) {
  const auto from = Clock::now();
  for (;;) {
    const int took = (int)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count();
    if (readAll(path).find(text) != std::string::npos) return took;
    if (took > ms) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A host that starts once `startWith` machines are in and goes back to the
// title after `pauseAfter` frames; its port, 0 when it never said one.
int startHost(Session& s, int startWith, int pauseAfter, const std::vector<std::string>& more = {}) {
  if (s.dir.path.empty() || !writeFile(s.file("host.feed"), feedText(11, pauseAfter, 1, true))) return 0;
  auto host = std::make_unique<GameProcess>();
  std::vector<std::string> args = {"--headless", "--seed", "5", "--host", "127.0.0.1:0", "--start-with",
                                   std::to_string(startWith), "--feed", s.file("host.feed"), "--record",
                                   s.file("m0.replay")};
  args.insert(args.end(), more.begin(), more.end());
  if (!host->start(args, s.file("m0"), s.config()))
    return 0;
  const int port = hostPort(host->out);
  s.games.push_back(std::move(host));
  return port;
}

// Machine `m` joins 127.0.0.1:`port`, its fighter fed for `frames` frames.
GameProcess& startJoin(Session& s, int m, int port, int frames) {
  const std::string name = "m" + std::to_string(m);
  writeFile(s.file(name + ".feed"), feedText(11 + m * 31, frames, 1, false));
  auto g = std::make_unique<GameProcess>();
  g->start({"--headless", "--join", "127.0.0.1:" + std::to_string(port), "--feed", s.file(name + ".feed")},
           s.file(name), s.config());
  s.games.push_back(std::move(g));
  return *s.games.back();
}

// A stranger on the host's port from this process, through the game's own
// ENet transport: `silent` connections that say nothing and `hellos` that
// say a good Hello and nothing after, each opened again as soon as it is
// dropped. ENet itself answers all along.
struct Stranger {
  std::atomic<bool> stop{false};
  std::atomic<int> reopened{0};
  std::thread thread;

  void start(int port, int silent, int hellos) {
    thread = std::thread([this, port, silent, hellos] { run(port, silent, hellos); });
  }
  void run(int port, int silent, int hellos) {
    ReplayTape kept;  // the rules check is the kept replay's digest
    readReplayText(readAll(std::string(SOURCE_DIR) + "/tests/replays/standard.replay"), kept);
    Packet hello;
    hello.kind = PacketKind::Hello;
    std::snprintf(hello.hello.gameVersion, sizeof hello.hello.gameVersion, "%s", QUENTARISO_VERSION);
    hello.hello.replayVersion = (uint16_t)ReplayVersion;
    hello.hello.rulesCheck = kept.digest;
    uint8_t bytes[MaxPacketBytes];
    const int size = encodePacket(hello, bytes, MaxPacketBytes);
    Transport t = enetTransport();
    std::vector<int> peers;
    for (int i = 0; i < silent + hellos; ++i) peers.push_back(t.connect(t.self, "127.0.0.1", port, NetProtocol));
    for (int n = 0; n < 60000 && !stop; ++n) {
      NetEvent e;
      while (t.poll(t.self, e)) {
        for (size_t i = 0; i < peers.size(); ++i) {
          if (peers[i] != e.peer) continue;
          if (e.kind == NetEventKind::Connected && (int)i >= silent) t.send(t.self, e.peer, NetControl, bytes, size);
          if (e.kind == NetEventKind::Disconnected) {
            peers[i] = t.connect(t.self, "127.0.0.1", port, NetProtocol);
            ++reopened;
          }
          break;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    t.close(t.self);
  }
  ~Stranger() {
    stop = true;
    if (thread.joinable()) thread.join();
  }
};

// Eight connections that say nothing and three that say Hello and nothing
// more, from the same address as the player, reopened as fast as they are
// dropped: the player still joins within five seconds, the host's
// --start-with does not count the stranger, and the match is played.
TEST(NetProcesses, AStrangerOnThePortKeepsNoPlayerOut) {
  Session s;
  const int port = startHost(s, 2, 300);
  ASSERT_GT(port, 0) << s.logs();
  Stranger stranger;
  stranger.start(port, 8, 3);
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the stranger settles in
  EXPECT_EQ(readAll(s.games[0]->err).find("answer the start"), std::string::npos) << "started for the stranger";
  startJoin(s, 1, port, 300 - 240);
  const int took = msUntil(s.file("m1.out"), "joined the host", 5000);
  const int reopenedByThen = stranger.reopened;
  EXPECT_GE(took, 0) << s.logs();
  EXPECT_GE(reopenedByThen, 8);  // its silent ones were dropped and reopened
  ASSERT_TRUE(waitAll(s.games, 60)) << s.logs();
  stranger.stop = true;
  for (int m : {0, 1}) {
    EXPECT_EQ(s.games[(size_t)m]->status, 0) << s.logs();
    EXPECT_EQ(endingOf(s.file("m" + std::to_string(m) + ".out")).how, "ended") << s.logs();
  }
  std::printf("joined in %d ms; the stranger's connections were reopened %d times by then\n", took,
              reopenedByThen);
}

// A machine that joins once the match runs is told why, not that the host
// cannot be reached; one that joins where nobody answers gives up in ten
// seconds and says so.
TEST(NetProcesses, ALateComerHearsTheMatchIsRunningAndANoHostIsGivenUp) {
  Session s;
  const int port = startHost(s, 2, 600, {"--no-late-join"});
  ASSERT_GT(port, 0) << s.logs();
  startJoin(s, 1, port, 600 - 240);
  ASSERT_GE(msUntil(s.file("m1.out"), "joined the host", 5000), 0) << s.logs();
  // a port of this machine where nothing listens: the relay's, once it is gone
  relaytest::RelayProcess gone;
  ASSERT_TRUE(gone.start({"--to", "127.0.0.1:9"}));
  const int nobody = gone.port;
  gone.stop();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  GameProcess& late = startJoin(s, 2, port, 60);
  GameProcess& lost = startJoin(s, 3, nobody, 60);
  ASSERT_TRUE(waitAll(s.games, 60)) << s.logs();
  EXPECT_EQ(late.status, 1);
  EXPECT_NE(readAll(late.err).find("the host refused this machine: a match is running: the host lets nobody join"), std::string::npos)
      << readAll(late.err);
  EXPECT_EQ(lost.status, 1);
  EXPECT_NE(readAll(lost.err).find("could not reach the host at 127.0.0.1 port " + std::to_string(nobody)),
            std::string::npos)
      << readAll(lost.err);
  EXPECT_EQ(endingOf(s.file("m0.out")).how, "ended") << s.logs();
}

// Five joins, each through its own relay losing 10 % of the packets each
// way: every one gets in and plays its match to the end.
TEST(NetProcesses, FiveJoinsThroughTenPercentLossAllPlay) {
  std::vector<std::unique_ptr<Session>> runs;
  std::vector<int> ports;
  for (int i = 0; i < 5; ++i) {
    runs.push_back(std::make_unique<Session>());
    Session& s = *runs.back();
    const int port = startHost(s, 2, 240);
    ASSERT_GT(port, 0) << s.logs();
    ASSERT_TRUE(s.relay.start({"--to", "127.0.0.1:" + std::to_string(port), "--delay-ms", "40", "--jitter-ms", "20",
                               "--loss-percent", "10", "--seed", std::to_string(100 + i)}));
    startJoin(s, 1, s.relay.port, 1);
  }
  for (auto& s : runs) {
    ASSERT_TRUE(waitAll(s->games, 90)) << s->logs();
    for (int m : {0, 1}) {
      EXPECT_EQ(s->games[(size_t)m]->status, 0) << s->logs();
      EXPECT_EQ(endingOf(s->file("m" + std::to_string(m) + ".out")).how, "ended") << s->logs();
    }
  }
}

}  // namespace

namespace {

// A headless spectator of a two-machine match through the relay, coming a
// few seconds into the battle: it catches up from the first frame, follows
// to the end and says so, and its recording is the players' to the byte,
// which --replay finds to be the same match.
TEST(NetProcesses, ASpectatorComingLateRecordsTheSameMatchAsThePlayers) {
  Session s;
  s.start(1, 720);
  ASSERT_EQ(s.games.size(), 2u);
  ASSERT_TRUE(waitForLine(s.games[1]->out, "the match begins", 120)) << s.logs();
  std::this_thread::sleep_for(std::chrono::seconds(4));
  auto spectator = std::make_unique<GameProcess>();
  ASSERT_TRUE(spectator->start({"--headless", "--watch", "127.0.0.1:" + std::to_string(s.relay.port), "--record",
                                s.file("w.replay")},
                               s.file("w"), s.config()));
  GameProcess& w = *spectator;
  s.games.push_back(std::move(spectator));
  ASSERT_TRUE(waitAll(s.games, 150)) << s.logs();
  expectTheSameMatch(s, {0, 1}, false);
  EXPECT_EQ(w.status, 0) << readAll(w.err);
  const std::string said = readAll(w.out);
  EXPECT_NE(said.find("watching: the match has ended after"), std::string::npos) << said << readAll(w.err);
  // It came late: the seconds it missed were played unseen.
  const size_t caught = said.find("watching: caught up ");
  ASSERT_NE(caught, std::string::npos) << said;
  EXPECT_GE(std::atoi(said.c_str() + caught + 20), 120) << said;
  EXPECT_EQ(readAll(s.file("w.replay")), readAll(s.file("m0.replay"))) << "the spectator's recording differs";
  const std::string verdict = replayVerdict(s.file("w.replay"), s.file("w-replayed"), s.config());
  EXPECT_NE(verdict.find("the same match"), std::string::npos) << verdict;
  std::printf("%s", said.c_str());
}

}  // namespace
