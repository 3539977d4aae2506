#include "net/net_game.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>

#include "loop/frame_loop.h"
#include "replay/match_digest.h"
#include "net/net_return.h"
#include "net/net_start.h"
#include "replay/match_start.h"
#include "loop/quit_guard.h"
#include "loop/sound_controls.h"
#include "core/match_walk.h"
#include "core/net_view.h"
#include "fighters/controls.h"
#include "platform/platform.h"
#include "scenes/net_screens.h"

namespace {

// Pause, the pause menu's keys and fast-forward, from any of this machine's
// devices: the keyboard's own keys, and each joypad's.
uint8_t sharedByte(const NetMatchSetup& setup) {
  uint8_t shared = 0;
  if (keyHeld(Key::Enter)) shared |= SharedPause;
  if (keyHeld(Key::Up)) shared |= SharedUp;
  if (keyHeld(Key::Down)) shared |= SharedDown;
  if (keyHeld(Key::Z)) shared |= SharedConfirm;
  if (keyHeld(Key::Space)) shared |= SharedSpace;
  for (int i = 0; i < setup.localCount; ++i) {
    const int source = setup.localSources[i];
    if (source < SourcePad1 || source >= SourceComputer) continue;
    const int pad = padState(source - 2);
    if (pad & PadPause) shared |= SharedPause;
    if (pad & PadUp) shared |= SharedUp;
    if (pad & PadDown) shared |= SharedDown;
    if (pad & (PadButton1 | PadButton2)) shared |= SharedConfirm;
    if (pad & PadSpaceBit) shared |= SharedSpace;
  }
  return shared;
}

// What networked play adds on top of the picture: whom it waits for, and on
// request the figures line.
// The rounds each fighter has won, as far as the machines agree.
void noteWins(const NetSession& s, int wins[NetSlots]) {
  const FrameSave* agreed = frameSave(*s.ring, s.confirmed + 1);
  if (agreed == nullptr) return;
  for (int slot = 0; slot < NetSlots; ++slot) {
    wins[slot] = std::max(wins[slot], agreed->match.match.players.fighter[slot].wins);
  }
}

void showExtras(const NetSession& s, int64_t nowMs, int replayedPerSecond) {
  drawNetWaiting(waitingForSlot(s, nowMs));
  if (!netView.showStats) return;
  for (int m = 0; m < NetMachines; ++m) {
    const int peer = s.machines[m].peer;
    const bool there = m != s.machine && peer >= 0 && !s.machines[m].left;
    // On a client, the other clients it is linked to directly.
    const int direct = s.machines[m].left ? -1 : meshRoundTripMs(s, m, nowMs);
    netView.roundTripMs[m] = there ? s.net->roundTripMs(s.net->self, peer) : direct;
  }
  netView.replayedPerSecond = replayedPerSecond;
  netView.framesAhead = (int)(s.ahead + (s.ahead < 0 ? -0.5f : 0.5f));
  drawNetStats();
}

// The match at the frame its machines disagreed about, beside the recording.
void dumpAt(const NetMatchSetup& setup, const NetSession& s, int frame) {
  const MatchSave* save = digestSave(s, frame);
  if (setup.recordPath == nullptr || save == nullptr) return;
  const std::string dump = std::string(setup.recordPath) + ".dump";
  if (!writeWholeFile(dump, matchDump(*save), "write the match to")) return;
  std::fprintf(stderr, "quentariso: the recording is %s, the match at that frame %s\n",
               setup.recordPath, dump.c_str());
}

void stopForDesync(const NetMatchSetup& setup, const NetSession& s) {
  if (s.differsFrame != NoFrame) {
    std::fprintf(stderr,
                 "quentariso: this machine's match differs from the host's at frame %d: it leaves the match\n",
                 s.differsFrame);
    dumpAt(setup, s, s.differsFrame);
    return;
  }
  std::fprintf(stderr, "quentariso: the machines disagree about frame %d: the match stops here\n",
               s.desyncFrame);
  dumpAt(setup, s, s.desyncFrame);
}

// (host) The spectators get each frame as it is confirmed.
void followWatchers(const NetMatchSetup& setup, const NetSession& s, int64_t nowMs) {
  if (setup.watch == nullptr) return;
  takeConfirmedFrames(*setup.watch, s);
  serveWatchers(*setup.watch, nowMs);
}

// (host) A client whose match differed was let go; the match plays on.
void noteDiffering(const NetMatchSetup& setup, const NetSession& s, int& seen) {
  if (s.differedCount == seen) return;
  std::fprintf(stderr,
               "quentariso: machine %d's match differs from this one's at frame %d: "
               "the computer plays its fighters\n",
               s.differedMachine + 1, s.differedFrame);
  if (seen == 0) dumpAt(setup, s, s.differedFrame);  // the first one's; later ones are only told
  seen = s.differedCount;
}

// (host) A machine came back; told again once its first digest after the
// frame it came back at agrees.
void noteReturns(const NetSession& s, const NetReturn& back, int confirmedSeen[NetMachines]) {
  for (int m = 1; m < NetMachines; ++m) {
    if (back.backConfirmed[m] == NoFrame || back.backConfirmed[m] == confirmedSeen[m]) continue;
    confirmedSeen[m] = back.backConfirmed[m];
    std::fprintf(stderr, "quentariso: machine %d is back in its slots from frame %d (the digest of frame %d agrees)\n",
                 m + 1, s.machines[m].backAt, back.backConfirmed[m]);
  }
}

}  // namespace

MachineFrame localInput(const NetMatchSetup& setup, const NetSession& s) {
  MachineFrame in{};
  int next = 0;
  for (int slot = 0; slot < NetSlots && next < setup.localCount; ++slot) {
    if (s.owners[slot] != s.machine) continue;
    const int word = readLocalControls(setup.localSources[next++]);
    in.pads[slot] = (uint8_t)(word < 0 ? 0 : word);
  }
  in.shared = sharedByte(setup);
  return in;
}

namespace {

struct Loop {
  const NetMatchSetup& setup;
  NetSession& s;
  NetReturn& back;
  bool recording = false;
  HistoryCursor recorded{};  // the confirmed frames written to the recording
  bool ticketKept = false;
  int feedRun = 0, feedLeft = 0;  // where the fed replay stands
  int fedFrame = -1;              // the frame its input went to last
  // The frames the latest fed frames went to, and how many were taken: the
  // agreed match used those up to its last confirmed frame.
  int fedTo[NetInputRing] = {};
  int fedTaken = 0;
  int64_t replayedAt = 0;
  int replayedBefore = 0, replayedPerSecond = 0;
  bool waitShown = false;
  bool statsKeyWas = false;
  int differedSeen = 0;  // clients let go for a differing match, told on stderr
  int backSeen[NetMachines] = {NoFrame, NoFrame, NoFrame, NoFrame};  // returns confirmed, told on stderr
  QuitGuard quit{};  // the match goes on for everyone else: leaving takes two presses
};

// F3 shows or hides the figures line.
constexpr int StatsKey = 0x3D;

void toggleStats(Loop& l) {
  const bool held = keyHeld(StatsKey) != 0;
  if (held && !l.statsKeyWas) netView.showStats = !netView.showStats;
  l.statsKeyWas = held;
}

// The fed frames the match used up to its frame `last`: the frames taken
// less those that went past it (the delay may change, so it is counted).
int fedUpTo(const Loop& l, int last) {
  int used = l.fedTaken;
  for (int k = 1; k <= std::min(l.fedTaken, NetInputRing) && l.fedTo[(l.fedTaken - k) % NetInputRing] > last; ++k) {
    used -= 1;
  }
  return used;
}

// The fed replay from its frame `from` on.
void seekFeed(Loop& l, const ReplayTape& feed, int from) {
  const int runs = (int)feed.runs.size();
  for (l.feedRun = 0; l.feedRun < runs; ++l.feedRun) {
    const int frames = feed.runs[(size_t)l.feedRun].frames;
    if (from < frames) {
      l.feedLeft = frames - from;
      l.feedRun += 1;
      return;
    }
    from -= frames;
  }
  l.feedLeft = 0;
}

InputFrame nextFedFrame(Loop& l, const ReplayTape& feed) {
  while (l.feedLeft == 0 && l.feedRun < (int)feed.runs.size()) l.feedLeft = feed.runs[(size_t)l.feedRun++].frames;
  if (l.feedLeft == 0) return InputFrame{};
  --l.feedLeft;
  return feed.runs[(size_t)l.feedRun - 1].input;
}

// This machine's input, from the devices or from the fed replay: its frame n
// goes to the match's frame n + delay, however long the match waits
// (its Escape ends nothing: the match is left by the window or Escape here).
MachineFrame takeInput(Loop& l) {
  const ReplayTape* feed = l.setup.feed;
  if (feed == nullptr) {
    replaceInput(nullptr);
    return localInput(l.setup, l.s);
  }
  static InputFrame fed;
  if (l.fedFrame < l.s.frame + l.s.delay) {
    l.fedFrame = l.s.frame + l.s.delay;
    l.fedTo[l.fedTaken++ % NetInputRing] = l.fedFrame;
    fed = nextFedFrame(l, *feed);
  }
  replaceInput(&fed);
  return localInput(l.setup, l.s);
}


void countReplayed(Loop& l, int64_t nowMs) {
  if (nowMs - l.replayedAt < 1000) return;
  l.replayedPerSecond = l.s.counters.framesReplayed - l.replayedBefore;
  l.replayedBefore = l.s.counters.framesReplayed;
  l.replayedAt = nowMs;
}

static_assert(sizeof NetView::names == sizeof LobbyPacket::names, "the names as the host sent them");

// What the screens show of this machine's part in the match.
void showNetMatch(const NetMatchSetup& setup) {
  netView.active = true;
  netView.host = setup.machine == 0;
  netView.machine = setup.machine;
  for (int slot = 0; slot < NetSlots; ++slot) {
    const uint8_t owner = setup.start.lobby.owners[slot];
    netView.owners[slot] = owner == NoOwner ? NetOwnerComputer : owner;
  }
  std::memcpy(netView.names, setup.start.lobby.names, sizeof netView.names);
  netView.pausedBy = -1;
  netView.waitingPhase = NetNotWaiting;
}

NetMatchEnd matchEnd(NetTick tick) {
  switch (tick) {
    case NetTick::HostLost: return NetMatchEnd::HostLost;
    case NetTick::HostLeft: return NetMatchEnd::HostLeft;
    // A client whose match differs from the host's ends as in a disagreement.
    case NetTick::Desync:
    case NetTick::Differs: return NetMatchEnd::Desync;
    default: return NetMatchEnd::Ended;
  }
}

bool startRecordingMatch(const NetMatchSetup& setup) {
  if (setup.recordPath == nullptr) return false;
  return startRecording(setup.recordPath, netRecordingHeader(setup.start));
}

// The match and its session from the start, or (coming back) from the
// host's transfer, which brings the recording's frames so far.
void beginSession(const NetMatchSetup& setup, NetSession& s, NetReturn& back, RollbackRing* ring) {
  if (setup.resume != nullptr) {
    startReturnedSession(s, back, setup.net, ring, *setup.resume, setup.token, setup.peerOf[0], setup.window,
                         clockMs());
    return;
  }
  startNetMatch((int)setup.start.matchSeed, (int)setup.start.showSeed, netMatchSetup(setup.start.lobby));
  startNetSession(s, setup.net, ring, setup.start, setup.machine, setup.peerOf, setup.window, clockMs());
  startReturns(s, back, setup.start);
  back.me = setup.me;
}

// A client keeps its token while the match runs, for coming back after a drop.
void keepTicket(Loop& l) {
  if (l.ticketKept || !l.back.tokenHeard || l.setup.ticketPath.empty()) return;
  const ReturnTicket ticket{l.s.session, l.s.machine, l.back.tokens[l.s.machine]};
  l.ticketKept = writeTicket(l.setup.ticketPath, ticket);
  if (!l.ticketKept) std::fprintf(stderr, "quentariso: cannot keep this machine's place to come back to\n");
}

}  // namespace

NetMatchResult playNetMatch(const NetMatchSetup& setup) {
  auto ring = std::make_unique<RollbackRing>();
  auto session = std::make_unique<NetSession>();
  auto back = std::make_unique<NetReturn>();
  NetSession& s = *session;
  beginSession(setup, s, *back, ring.get());
  showNetMatch(setup);
  Loop l{setup, s, *back};
  if (setup.feed != nullptr) seekFeed(l, *setup.feed, setup.feedFrom);
  l.recording = startRecordingMatch(setup);
  NetMatchResult result;
  double due = (double)clockMs();
  for (;;) {
    // Escape pressed twice on this machine's keyboard leaves; a fed
    // replay's does not.
    replaceInput(nullptr);
    toggleStats(l);
    if (processMessages() != 0 || escapeAgain(l.quit, keyHeld(Key::Escape) != 0)) {
      leaveNetSession(s);
      result.end = NetMatchEnd::Quit;
      break;
    }
    const int64_t now = clockMs();
    const MachineFrame local = takeInput(l);
    const NetTick tick = tickNetSession(s, local, now);
    if (l.recording) recordHistory(back->history, l.recorded);
    keepTicket(l);
    followWatchers(setup, s, now);
    noteWins(s, result.wins);
    noteDiffering(setup, s, l.differedSeen);
    noteReturns(s, *back, l.backSeen);
    if (tick != NetTick::Played && tick != NetTick::Waiting) {
      result.end = matchEnd(tick);
      break;
    }
    countReplayed(l, now);
    // While it waits the last picture stays, with what is on top of it
    // drawn once: drawn again each frame, the veil would darken it to black.
    if (tick == NetTick::Played || !l.waitShown) showExtras(s, now, l.replayedPerSecond);
    l.waitShown = tick == NetTick::Waiting;
    runSoundControls();
    drawQuitQuestion(l.quit, "ESC AGAIN TO LEAVE");
    presentScreen();
    // Frames keep their length from one to the next, so a late one is made
    // up by the next instead of pushing every later frame back.
    due += netFrameMs(s);
    if (due < (double)now - 100.0) due = (double)now;
    while ((double)clockMs() < due) sleepMicroseconds(500);
  }
  // The others may still lack input to reach the end: it goes on being sent
  // for a moment.
  for (const int64_t until = clockMs() + 2000; result.end == NetMatchEnd::Ended && clockMs() < until;) {
    followWatchers(setup, s, clockMs());
    if (!lingerNetSession(s, clockMs())) break;
    sleepMicroseconds(8000);
  }
  endMesh(s);
  if (result.end == NetMatchEnd::Desync) stopForDesync(setup, s);
  if (result.end == NetMatchEnd::HostLost) std::fprintf(stderr, "quentariso: the host has gone; the match ends\n");
  if (result.end == NetMatchEnd::HostLeft) std::fprintf(stderr, "quentariso: the host has left; the match ends\n");
  replaceInput(nullptr);
  beginPlayedFrame(-1, false);
  finishRecording(back->history.digest);
  // Kept for coming back only while the host may still be there.
  if (result.end != NetMatchEnd::HostLost) removeTicket(setup.ticketPath);
  result.frames = s.frame;
  result.desyncFrame = s.differsFrame != NoFrame ? s.differsFrame : s.desyncFrame;
  result.machinesLeft = machinesLeft(s);
  result.fedFrames = fedUpTo(l, s.confirmed);
  result.hostGone = s.machine != 0 && (s.hostLost || s.hostLeft);
  result.counters = s.counters;
  return result;
}
