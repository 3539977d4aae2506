// What --watch runs (net_watch_play.h).
#include "net/net_watch_play.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/match.h"
#include "core/match_state.h"
#include "core/match_walk.h"
#include "core/net_view.h"
#include "loop/frame_loop.h"
#include "loop/sound_controls.h"
#include "net/net_start.h"
#include "net/net_watch_client.h"
#include "platform/platform.h"
#include "replay/match_digest.h"
#include "replay/match_start.h"
#include "replay/replay.h"
#include "scenes/net_screens.h"

namespace {

constexpr int FarewellMs = 3000;
// Frames in hand before the match is shown, and again after running dry.
constexpr int CushionFrames = WatchBatchFrames + 10;
// Further behind than this the spectator catches up unseen to the cushion,
// at most CatchUpPerTick frames a tick (a few milliseconds).
constexpr int CatchUpAbove = 4 * WatchBatchFrames, CatchUpPerTick = 600;

struct Watching {
  const NetOptions& o;
  const RunOptions& run;
  OnlineLink* link;   // online: the helper, told as it speaks
  SetupChoices mine;  // the player's own choices, for the title after
  Watcher w;
  bool begun = false;
  bool dry = true;
  int caughtUp = 0;  // frames played unseen to catch up, told once it is done
  bool recording = false;
  uint64_t digest = MatchDigestStart;
  int64_t due = 0;
};

void pace(Watching& v) {
  v.due += 17;
  const int64_t now = clockMs();
  if (v.due < now - 100) v.due = now;
  while (clockMs() < v.due) sleepMicroseconds(500);
}

void drawLine(const char* text, int y) { drawCentredLine(text, y); }

// The names and slots as the host's start says; this machine plays none.
void showWatchedMatch(const MatchStartPacket& start) {
  netView = NetView{};
  netView.active = true;
  netView.machine = NetMachineCount;
  for (int slot = 0; slot < NetSlots; ++slot) {
    const uint8_t owner = start.lobby.owners[slot];
    netView.owners[slot] = owner == NoOwner ? NetOwnerComputer : owner;
  }
  std::memcpy(netView.names, start.lobby.names, sizeof netView.names);
}

void begin(Watching& v) {
  const MatchStartPacket& start = v.w.start;
  startNetMatch((int)start.matchSeed, (int)start.showSeed, netMatchSetup(start.lobby));
  showWatchedMatch(start);
  v.begun = true;
  if (v.run.recordPath != nullptr) v.recording = startRecording(v.run.recordPath, netRecordingHeader(start));
  std::printf("watching the match at %s port %d\n", v.o.joinHost, v.o.port);
  std::fflush(stdout);
}

// The next frame, recorded as the machines record it.
void playOne(Watching& v, bool shown) {
  const int f = v.w.played;
  playWatchedFrame(v.w, shown);
  if (v.recording) v.recording = recordFrame(watchedInput(*v.w.pool, f), v.digest, watchedComputer(*v.w.pool, f));
  v.digest = foldReplayFields(v.digest, match);
}

// Catches up unseen when far behind; then one frame shown, if one is in hand.
// True when a frame was shown.
bool playFrames(Watching& v) {
  const int lack = v.w.pool->frames - v.w.played;
  int n = 0;
  for (; lack > CatchUpAbove && n < lack - CushionFrames && n < CatchUpPerTick; ++n) playOne(v, false);
  const int left = v.w.pool->frames - v.w.played;
  v.caughtUp += n;
  if (n > 0 && left <= CatchUpAbove) {
    std::printf("watching: caught up %d frames\n", v.caughtUp);
    std::fflush(stdout);
  }
  if (v.dry && (left >= CushionFrames || v.w.state == WatchState::Over)) v.dry = false;
  if (v.dry || left == 0) {
    v.dry = true;
    return false;
  }
  playOne(v, true);
  return true;
}

void drawPicture(const Watching& v, bool shown) {
  const int lack = v.w.pool->frames - v.w.played;
  if (!v.begun || lack > CatchUpAbove) {
    clearScreen();
    netView.waitingPhase = NetNotWaiting;
    drawNetWaitingPage();
    char line[64];
    if (!v.begun) std::snprintf(line, sizeof line, "WATCHING: THE MATCH HAS NOT BEGUN YET");
    else std::snprintf(line, sizeof line, "WATCHING: CATCHING UP ON %d SECONDS OF PLAY", lack / 60);
    drawLine(line, 400);
  } else if (shown) {
    // Over the arena's bottom wall, clear of every fighter's marker.
    drawText(8, ScreenHeight - 20, "WATCHING", colorRGB(255, 255, 255), colorRGB(0, 0, 0));
  }
  presentScreen();
}

const char* endWords(const Watcher& w) {
  if (w.state == WatchState::HostLost) return "the host is gone";
  if (w.why == WatchEndWhy::HostLeft) return "the host has left";
  if (w.why == WatchEndWhy::Stopped) return "the match was stopped";
  return "the match has ended";
}

void farewell(Watching& v, const char* words) {
  char line[64];
  std::snprintf(line, sizeof line, "%s", words);
  for (char* c = line; *c; ++c) *c = (char)(*c >= 'a' && *c <= 'z' ? *c - 32 : *c);
  const int64_t until = clockMs() + (v.run.unseen ? 0 : FarewellMs);
  netView.waitingPhase = NetNotWaiting;
  do {
    clearScreen();
    drawNetWaitingPage();
    drawLine(line, 400);
    presentScreen();
    pace(v);
  } while (clockMs() < until && processMessages() == 0 && keyHeld(Key::Escape) == 0);
}

// The recording closed and the host told this spectator goes.
void stopWatching(Watching& v, const char* words) {
  replaceInput(nullptr);
  beginPlayedFrame(-1, false);
  if (v.recording) finishRecording(v.digest);
  v.recording = false;
  std::printf("watching: %s after %d frames\n", words, v.w.played);
  std::fflush(stdout);
  leaveWatching(v.w);
}

// The watching is over: the words said, and then the title (a headless
// spectator ends).
int finish(Watching& v, const char* words, int result) {
  stopWatching(v, words);
  farewell(v, words);
  if (v.run.unseen) return result;
  netView = NetView{};
  rememberedSetup = v.mine;
  resetMatch();
  resetShow();
  return playUntilQuit();
}

// Before the match: why it cannot be watched, or nothing.
const char* cannotWatch(const Watcher& w) {
  if (w.state == WatchState::Refused) return w.refusal.why;
  if (w.state == WatchState::Unreachable) return "the host could not be reached";
  if (w.state == WatchState::HostLost) return "the host is gone";
  return nullptr;
}

int watchLoop(Watching& v) {
  for (;;) {
    replaceInput(nullptr);
    // Closing the window or Escape ends the game, as on a joined machine.
    if (processMessages() != 0 || keyHeld(Key::Escape)) {
      stopWatching(v, "the player stopped watching");
      return 0;
    }
    if (v.link != nullptr && v.link->pid > 0) pollOnlineLink(*v.link);
    pollWatcher(v.w, clockMs());
    if (!v.begun && v.w.state == WatchState::Watching) begin(v);
    if (!v.begun && v.w.state != WatchState::Waiting && v.w.state != WatchState::Connecting) {
      const char* why = v.w.state == WatchState::Over ? endWords(v.w) : cannotWatch(v.w);
      std::fprintf(stderr, "quentariso: cannot watch the match at %s port %d: %s\n", v.o.joinHost, v.o.port, why);
      return finish(v, why, v.w.state == WatchState::Over ? 0 : 1);
    }
    const bool shown = v.begun && playFrames(v);
    if (watchedToTheEnd(v.w)) return finish(v, endWords(v.w), 0);
    if (v.w.state == WatchState::HostLost && v.w.played >= v.w.pool->frames) return finish(v, endWords(v.w), 1);
    runSoundControls();
    drawPicture(v, shown);
    pace(v);
  }
}

}  // namespace

int watchNetGame(Transport& net, const NetOptions& o, const RunOptions& run, const LobbyIdentity& me,
                 OnlineLink* link) {
  std::unique_ptr<WatchPool> pool(newWatchPool());
  Watching v{o, run, link, rememberedSetup, {}};
  v.due = clockMs();
  startWatcher(v.w, &net, pool.get(), o.joinHost, o.port, me, o.playerName, clockMs());
  netView = NetView{};
  netView.active = true;
  netView.machine = NetMachineCount;
  const int result = watchLoop(v);
  rememberedSetup = v.mine;
  return result;
}
