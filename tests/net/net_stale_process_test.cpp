// A machine that stops playing but not talking, among real game processes
// on loopback: a headless host, an honest headless client, and a third
// machine driven from this test over ENet with the game's packets. The third
// joins as a player does, plays along for a while, then sends its newest
// frame of input again and again and never a newer one, while ENet goes on
// answering for it. The host must let it go after five seconds of holding
// the match up, and the computer plays its fighter; the two honest machines
// play on to the end of the match and record the same match.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "net/net_lobby.h"
#include "replay/replay.h"
#include "net/relay_process.h"
#include "platform/net_enet.h"

namespace {

using relaytest::readAll;
using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point from) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count();
}

// One game process, its stdout and stderr in `base`.out and `base`.err.
struct Game {
  pid_t pid = -1;
  int code = -1;  // its exit code once it ended, -1 when killed
  std::string out, err;

  Game(const std::vector<std::string>& args, const std::string& base, const std::string& config)
      : out(base + ".out"), err(base + ".err") {
    std::vector<std::string> all = {QUENTARISO_GAME};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string home = "XDG_CONFIG_HOME=" + config, audio = "SDL_AUDIODRIVER=dummy";
    char* envp[] = {const_cast<char*>(home.c_str()), const_cast<char*>(audio.c_str()), nullptr};
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&io, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid, QUENTARISO_GAME, &io, nullptr, argv.data(), envp) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&io);
  }
  bool running() {
    int s = 0;
    if (pid < 0 || waitpid(pid, &s, WNOHANG) != pid) return pid >= 0;
    code = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    pid = -1;
    return false;
  }
  // Waits up to `ms` for it to end by itself.
  bool endsWithin(int ms) {
    const auto from = Clock::now();
    while (running() && msSince(from) < ms) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return pid < 0;
  }
  std::string said() const { return readAll(out) + readAll(err); }
  ~Game() {
    if (pid < 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

// A feed of `frames` frames: runs of held keys (scan codes), each for so many frames.
std::string feed(const std::vector<std::pair<int, std::vector<int>>>& runs) {
  ReplayTape tape;
  for (const auto& [frames, held] : runs) {
    ReplayRun run{frames, InputFrame{}, 0};
    for (int k : held) run.input.keys[k >> 5] |= 1u << (k & 31);
    tape.runs.push_back(run);
    tape.frames += frames;
  }
  return replayText(tape);
}

bool write(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  std::fwrite(text.data(), 1, text.size(), f);
  return std::fclose(f) == 0;
}

// The keys of the first keyboard set, and the pause key.
constexpr int Up = 0xC8, Right = 0xCD, Down = 0xD0, Left = 0xCB, Bomb = 0x2C, Enter = 0x1C;

// The fighter on the first keyboard set wanders and lays bombs for
// `battle` frames; with `quit`, then the pause and the pause menu's way back
// to the title, which ends the match on every machine at the same frame.
std::string wanderer(int battle, bool quit) {
  std::vector<std::pair<int, std::vector<int>>> runs;
  const int ways[] = {Right, Down, Left, Up};
  for (int n = 0; n * 22 < battle; ++n) {
    runs.push_back({18, {ways[n % 4]}});
    runs.push_back({4, {Bomb}});
  }
  if (quit) {
    for (int k : {Enter, Down, Bomb}) runs.insert(runs.end(), {{40, {}}, {8, {k}}});
    runs.push_back({300, {}});
  }
  return feed(runs);
}

// ---- the machine that stops playing -----------------------------------------------

// It joins through the game's own lobby client (so it answers the host's
// pings and the start as a player's machine does), then keeps its input
// level with the host's own: the host's newest frame of input is its newest
// too, all of it "nothing pressed". From the host's frame `playFor` on its
// newest frame stays where it was, sent again every tick.
struct StaleMachine {
  static constexpr int Machines = 4;
  std::atomic<bool> stop{false};
  std::atomic<int> machine{-1}, slots{0}, frozenAt{-1};
  std::atomic<long long> playedMs{-1}, frozenMs{-1}, letGoMs{-1};
  std::string failed;  // set before the thread ends
  std::thread thread;

  void start(int port, int playFor) {
    thread = std::thread([this, port, playFor] { run(port, playFor); });
  }
  ~StaleMachine() {
    stop = true;
    if (thread.joinable()) thread.join();
  }

  void run(int port, int playFor) {
    ReplayTape kept;  // the rules check is the kept replay's digest
    readReplayText(readAll(std::string(SOURCE_DIR) + "/tests/replays/standard.replay"), kept);
    Transport t = enetTransport();
    if (t.self == nullptr) {
      failed = "ENet did not start";
      return;
    }
    LobbyClient c;
    const auto from = Clock::now();
    startLobbyClient(c, t, "127.0.0.1", port, thisGame(kept.digest), 1, "stale", 0);
    while (!stop && c.state != ClientState::Started && msSince(from) < 20000) {
      pollLobbyClient(c, t, msSince(from));
      if (c.welcomed) machine = c.machine, slots = c.slots;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (c.state == ClientState::Started) {
      play(t, c, playFor);
    } else {
      failed = std::string("never started: ") + clientStateName(c.state);
    }
    t.close(t.self);
  }

  void play(Transport& t, const LobbyClient& c, int playFor) {
    const auto from = Clock::now();
    const int delay = c.start.lobby.inputDelay;
    // Each machine's input as far as it has come here without a gap; this
    // machine's own is its newest frame.
    int known[Machines];
    std::fill(known, known + Machines, MaxSessionFrame);
    for (int slot = 0; slot < NetSlots; ++slot) {
      if (c.start.lobby.owners[slot] != NoOwner) known[c.start.lobby.owners[slot]] = delay - 1;
    }
    int& mine = known[c.machine];
    NetEvent e;
    while (!stop && letGoMs < 0 && msSince(from) < 40000) {
      while (t.poll(t.self, e)) {
        if (e.kind == NetEventKind::Disconnected && e.peer == c.hostPeer) letGoMs = msSince(from);
        if (e.kind != NetEventKind::Received) continue;
        PacketExpect expect;
        expect.session = c.start.session;
        Packet p;
        if (decodePacket(e.bytes, e.size, expect, p) != PacketResult::Ok || p.kind != PacketKind::Inputs) continue;
        const InputsPacket& in = p.inputs;
        if (in.sender < Machines && in.sender != c.machine && in.firstFrame <= known[in.sender] + 1)
          known[in.sender] = std::max(known[in.sender], in.firstFrame + in.frames - 1);
      }
      if (frozenAt < 0 && known[0] >= playFor) {
        frozenAt = mine;
        frozenMs = msSince(from);
      }
      if (frozenAt < 0) mine = std::max(mine, known[0]);
      send(t, c, known);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    playedMs = msSince(from);
  }

  // This machine's last sixteen frames (all it has when fewer), and what it
  // has of everyone's: the frames the host need not send again.
  void send(Transport& t, const LobbyClient& c, const int known[Machines]) {
    Packet p;
    p.kind = PacketKind::Inputs;
    InputsPacket& in = p.inputs;
    in.session = c.start.session;
    in.sender = c.machine;
    in.slots = c.slots;
    in.ackFrame = *std::min_element(known, known + Machines);
    in.firstFrame = std::max(0, known[c.machine] - MaxInputFrames + 1);
    in.frames = (uint8_t)std::max(0, known[c.machine] - in.firstFrame + 1);
    uint8_t bytes[MaxPacketBytes];
    const int size = encodePacket(p, bytes, MaxPacketBytes);
    if (size > 0) t.send(t.self, c.hostPeer, NetInputs, bytes, size);
  }
};

// The first frame the computer plays a slot of, with the slots it took.
struct TakenOver {
  int from = -1;
  uint8_t slots = 0;
};

TakenOver takenOver(const std::string& recording) {
  ReplayTape tape;
  TakenOver t;
  if (!readReplayText(recording, tape).empty()) return t;
  int frame = 0;
  for (const ReplayRun& run : tape.runs) {
    if (run.computer != 0 && t.from < 0) t.from = frame;
    t.slots |= run.computer;
    frame += run.frames;
  }
  return t;
}

// ---- the test ---------------------------------------------------------------------

// The honest part of the stale machine's play, in frames of the host, and
// when the host's player goes back to the title.
constexpr int PlayFor = 90, HostQuitsAfter = 300;

TEST(NetStaleProcess, AMachineWhoseInputStopsComingOnIsLetGoAndTheOthersPlayOn) {
  char name[] = "/tmp/quentariso_stale.XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string dir = name, config = dir + "/config";
  struct Gone {
    std::string dir;
    ~Gone() { std::system(("rm -rf '" + dir + "'").c_str()); }
  } gone{dir};
  ASSERT_TRUE(write(dir + "/m0.feed", wanderer(HostQuitsAfter, true)));
  ASSERT_TRUE(write(dir + "/honest.feed", wanderer(HostQuitsAfter - 240, false)));
  const auto from = Clock::now();
  Game host({"--headless", "--seed", "5", "--host", "127.0.0.1:0", "--start-with", "3", "--feed", dir + "/m0.feed",
             "--record", dir + "/m0.replay"},
            dir + "/m0", config);
  int port = 0;
  for (int i = 0; i < 500 && port == 0; ++i) {
    const std::string text = readAll(host.out);
    const size_t at = text.find(" port ");
    if (at != std::string::npos && text.find('\n', at) != std::string::npos) port = std::atoi(text.c_str() + at + 6);
    else std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_GT(port, 0) << host.said();
  StaleMachine stale;
  stale.start(port, PlayFor);
  // The stale machine is welcomed first: it is machine 2, the honest one 3.
  for (int i = 0; i < 250 && stale.machine < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(stale.machine, 1) << stale.failed << host.said();
  Game honest({"--headless", "--join", "127.0.0.1:" + std::to_string(port), "--feed", dir + "/honest.feed",
               "--record", dir + "/honest.replay"},
              dir + "/honest", config);
  // Before the stale-input check the match waits for it forever.
  const bool ended = host.endsWithin(25000) && honest.endsWithin(3000);
  stale.stop = true;
  stale.thread.join();
  const long long tookMs = msSince(from);
  ASSERT_TRUE(ended) << "the match never ended; the stale machine was "
                     << (stale.letGoMs < 0 ? "never let go" : "let go") << "\n"
                     << host.said() << honest.said();
  EXPECT_EQ(stale.failed, "");
  ASSERT_GE(stale.frozenAt, 0) << "the stale machine never played to frame " << PlayFor;
  ASSERT_GE(stale.letGoMs, 0) << host.said();
  const long long heldUpMs = stale.letGoMs - stale.frozenMs;
  std::printf("the stale machine froze at frame %d and was let go %lld ms later; the whole run %lld ms\n",
              stale.frozenAt.load(), heldUpMs, tookMs);
  EXPECT_GE(heldUpMs, 5000);
  EXPECT_LE(heldUpMs, 7000);
  for (Game* g : {&host, &honest}) {
    EXPECT_EQ(g->code, 0) << g->said();
    EXPECT_NE(readAll(g->out).find(", ended after "), std::string::npos) << g->said();
  }
  // The computer plays the stale machine's slot from the frame after its
  // newest input, and no other slot.
  const std::string recording = readAll(dir + "/m0.replay");
  const TakenOver t = takenOver(recording);
  EXPECT_EQ(t.slots, stale.slots) << recording;
  EXPECT_EQ(t.from, stale.frozenAt + 1) << recording;
  EXPECT_EQ(readAll(dir + "/honest.replay"), recording) << "the honest client's recording differs";
  Game replayed({"--headless", "--replay", dir + "/m0.replay"}, dir + "/replayed", config);
  ASSERT_TRUE(replayed.endsWithin(30000));
  EXPECT_NE(readAll(replayed.out).find("the same match"), std::string::npos) << replayed.said();
}

}  // namespace
