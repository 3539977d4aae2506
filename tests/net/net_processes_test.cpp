// Networked play between real game processes on loopback, through the UDP
// relay that adds a round trip of about 100 ms, 20 ms of jitter per leg and
// 5 % loss. Each machine's input is fed from a recording made here: fighters
// walking and laying bombs, and on the host, once the rounds have been
// fought for a while, the pause menu's way back to the title, which ends the
// match on every machine at the same frame.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/replay.h"
#include "net/relay_process.h"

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

  bool start(const std::vector<std::string>& args, const std::string& base, const std::string& config) {
    out = base + ".out";
    err = base + ".err";
    std::vector<std::string> all = {QUENTARISO_GAME};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string env1 = "XDG_CONFIG_HOME=" + config, env2 = "SDL_AUDIODRIVER=dummy";
    char* envp[] = {const_cast<char*>(env1.c_str()), const_cast<char*>(env2.c_str()), nullptr};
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

// Key codes of the first keyboard set and the pause key.
constexpr int Up = 0xC8, Down = 0xD0, Left = 0xCB, Right = 0xCD, Bomb = 0x2C, Enter = 0x1C;

InputFrame keys(std::initializer_list<int> held) {
  InputFrame f;
  for (int k : held) f.keys[k >> 5] |= 1u << (k & 31);
  return f;
}

// A fighter that wanders and lays a bomb now and then; `pauseAfter` frames
// in, the host's player pauses and goes back to the title (never, for 0).
std::string feedText(int seed, int frames, int pauseAfter) {
  ReplayTape tape;
  tape.header.matchSeed = seed;
  const int dirs[4] = {Up, Right, Down, Left};
  auto add = [&](int n, const InputFrame& f) {
    if (!tape.runs.empty() && tape.runs.back().input == f) {
      tape.runs.back().frames += n;
    } else {
      tape.runs.push_back(ReplayRun{n, f, 0});
    }
    tape.frames += n;
  };
  uint32_t r = (uint32_t)seed * 2654435761u + 1;
  while (tape.frames < frames) {
    r = r * 1664525u + 1013904223u;
    add(18, keys({dirs[(r >> 10) % 4]}));
    if ((r >> 20) % 3 == 0) add(4, keys({Bomb}));
  }
  if (pauseAfter > 0) {
    tape.runs.clear();
    tape.frames = 0;
    uint32_t q = (uint32_t)seed;
    while (tape.frames < pauseAfter) {
      q = q * 1664525u + 1013904223u;
      add(18, keys({dirs[(q >> 10) % 4]}));
      if ((q >> 20) % 3 == 0) add(4, keys({Bomb}));
    }
    for (int k : {Enter, Down, Bomb}) {
      add(40, InputFrame{});
      add(8, keys({k}));
    }
    add(300, InputFrame{});
  }
  return replayText(tape);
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
};

Ending endingOf(const std::string& out) {
  Ending e;
  const std::string text = readAll(out);
  const size_t line = text.find("networked match: machine ");
  const size_t after = text.find(" after ", line);
  const size_t wins = text.find("wins ", line);
  if (line == std::string::npos || after == std::string::npos || wins == std::string::npos) return e;
  const size_t how = line + std::string("networked match: machine 0, ").size();
  e.how = text.substr(how, after - how);
  e.frames = std::atoi(text.c_str() + after + 7);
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
  std::string config() const { return dir.path + "/config"; }
  std::string file(const std::string& name) const { return dir.path + "/" + name; }

  // The host, then `clients` machines joining through the relay.
  void start(int clients, int pauseAfter) {
    ASSERT_FALSE(dir.path.empty());
    ASSERT_TRUE(writeFile(file("host.feed"), feedText(11, 0, pauseAfter)));
    auto host = std::make_unique<GameProcess>();
    ASSERT_TRUE(host->start({"--headless", "--host", "127.0.0.1:0", "--start-with", std::to_string(clients + 1),
                             "--feed", file("host.feed"), "--record", file("m0.replay")},
                            file("m0"), config()));
    const int port = hostPort(host->out);
    ASSERT_GT(port, 0) << readAll(host->err);
    games.push_back(std::move(host));
    ASSERT_TRUE(relay.start({"--to", "127.0.0.1:" + std::to_string(port), "--delay-ms", "50", "--jitter-ms", "20",
                             "--loss-percent", "5", "--seed", "7"}));
    for (int c = 1; c <= clients; ++c) {
      const std::string feed = file("m" + std::to_string(c) + ".feed");
      // The others stop before the pause: their bomb key is the pause
      // menu's confirm too, and would take the host's player back to the match.
      ASSERT_TRUE(writeFile(feed, feedText(11 + c * 31, pauseAfter - 240, 0)));
      auto g = std::make_unique<GameProcess>();
      ASSERT_TRUE(g->start({"--headless", "--join", "127.0.0.1:" + std::to_string(relay.port), "--feed", feed,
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

void expectTheSameMatch(Session& s, const std::vector<int>& machines) {
  const std::string first = readAll(s.file("m" + std::to_string(machines[0]) + ".replay"));
  ASSERT_NE(first.find("start networked"), std::string::npos);
  for (int m : machines) {
    const std::string name = "m" + std::to_string(m);
    EXPECT_EQ(s.games[(size_t)m]->status, 0) << name << "\n" << s.logs();
    const Ending e = endingOf(s.games[(size_t)m]->out);
    EXPECT_EQ(e.how, "ended") << name << "\n" << s.logs();
    EXPECT_GE(e.wins, 1) << name << ": no round was won";
    EXPECT_EQ(readAll(s.file(name + ".replay")), first) << name << "'s recording differs";
    const std::string verdict = replayVerdict(s.file(name + ".replay"), s.file(name + "-replayed"), s.config());
    EXPECT_NE(verdict.find("the same match"), std::string::npos) << name << ": " << verdict;
  }
}

TEST(NetProcesses, TwoMachinesThroughABadLinkPlayTheSameMatch) {
  Session s;
  s.start(1, PauseAfter);
  ASSERT_TRUE(waitAll(s.games, 150)) << s.logs();
  expectTheSameMatch(s, {0, 1});
}

TEST(NetProcesses, FourMachinesThroughABadLinkPlayTheSameMatch) {
  Session s;
  s.start(3, PauseAfter);
  ASSERT_TRUE(waitAll(s.games, 150)) << s.logs();
  expectTheSameMatch(s, {0, 1, 2, 3});
}

TEST(NetProcesses, AKilledMachineIsPlayedByTheComputerAndTheOthersFinish) {
  Session s;
  s.start(2, PauseAfter);
  std::this_thread::sleep_for(std::chrono::seconds(15));
  s.games[2]->kill9();
  ASSERT_TRUE(waitAll(s.games, 150)) << s.logs();
  expectTheSameMatch(s, {0, 1});
  // The recording says from which frame the computer played the killed
  // machine's slot: its runs end with that slot's bit from then on.
  const std::string text = readAll(s.file("m0.replay"));
  const size_t end = text.rfind("\nend ");
  const size_t lastRun = text.rfind('\n', end - 1);
  ASSERT_NE(lastRun, std::string::npos);
  const std::string line = text.substr(lastRun + 1, end - lastRun - 1);
  const int mask = std::atoi(line.c_str() + line.rfind(' ') + 1);
  EXPECT_TRUE(mask == 2 || mask == 4) << line;
}

}  // namespace
