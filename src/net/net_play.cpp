#include "net/net_play.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "loop/frame_loop.h"
#include "net/net_game.h"
#include "net/lan_search.h"
#include "net/net_lobby.h"
#include "net/net_online.h"
#include "net/net_rematch.h"
#include "net/net_return.h"
#include "net/net_watch.h"
#include "net/net_watch_play.h"
#include "replay/replay.h"
#include "net/rules_check.h"
#include "settings/settings.h"
#include "core/match.h"
#include "core/match_state.h"
#include "core/names.h"
#include "core/net_view.h"
#include "platform/net_enet.h"
#include "platform/platform.h"
#include "scenes/menu.h"
#include "scenes/net_screens.h"

namespace {

// How long a joined machine shows why it cannot play before it ends.
constexpr int FarewellMs = 3000;

struct NetGame {
  NetOptions o;  // online: where the helper's bridge is, once known
  const RunOptions& run;
  Transport net;
  ReplayTape feed;
  LobbyIdentity me;
  int64_t due = 0;  // when the next frame begins
  bool leaveSaid = false;  // this machine left a match: its peers were told
  OnlineLink link;  // online play's helper, when chosen
  NetPlayHook hook;  // the online pages', when they started this game
  // (host) The spectators, in places of their own beside the transport.
  std::unique_ptr<WatchPool> watchPool;
  std::unique_ptr<WatchHost> watch;
  int matches = 0;  // played so far
  int feedAt = 0;   // the feed's frames they used
  std::string recording;  // where this match is recorded
};

void serveSpectators(NetGame& g) {
  if (g.watch) serveWatchers(*g.watch, clockMs());
}

// From here on the lobby and the session hear no spectator.
void openSpectators(NetGame& g) {
  g.watchPool.reset(newWatchPool());
  g.watch = std::make_unique<WatchHost>();
  openWatchHost(*g.watch, g.net, g.me, g.watchPool.get());
  g.net = watchingTransport(*g.watch);
}

// The host goes: the spectators still short of the match's last frames
// get them for a moment, then every one hears that the host has left.
constexpr int SpectatorsLingerMs = 2000;

void closeSpectators(NetGame& g) {
  if (!g.watch) return;
  static NetEvent e;
  for (const int64_t until = clockMs() + SpectatorsLingerMs; watchersShortOfTheEnd(*g.watch) && clockMs() < until;) {
    while (g.net.poll(g.net.self, e)) {}
    serveSpectators(g);
    sleepMicroseconds(8000);
  }
  leaveWatchers(*g.watch);
}

// What the online pages want of this frame (NetHookScenes without them).
int hookFrame(NetGame& g) {
  return g.hook.frame != nullptr ? g.hook.frame(g.hook.context, g.link, g.net.boundPort(g.net.self)) : NetHookScenes;
}

void printLog(LobbyLog& log) {
  for (int i = 0; i < log.count && i < LobbyLogLines; ++i) std::fprintf(stderr, "quentariso: %s\n", log.lines[i]);
  log.count = 0;
}

void pace(NetGame& g) {
  g.due += 17;
  const int64_t now = clockMs();
  if (g.due < now - 100) g.due = now;
  while (clockMs() < g.due) sleepMicroseconds(500);
}

bool quitAsked() { return processMessages() != 0 || keyHeld(Key::Escape) != 0; }

void showOwners(const LobbyPacket& lobby) {
  for (int slot = 0; slot < NetSlots; ++slot) {
    const uint8_t owner = lobby.owners[slot];
    netView.owners[slot] = owner == NoOwner ? NetOwnerComputer : owner;
  }
  std::memcpy(netView.names, lobby.names, sizeof netView.names);
}

NetMatchSetup matchSetup(NetGame& g, int machine, const MatchStartPacket& start) {
  NetMatchSetup m;
  m.net = &g.net;
  m.machine = machine;
  m.start = start;
  m.window = g.o.predictionWindow;
  for (int i = 0; i < g.o.localPlayers; ++i) m.localSources[i] = g.o.localSources[i];
  m.localCount = g.o.localPlayers;
  m.feed = g.o.feedPath ? &g.feed : nullptr;
  m.feedFrom = g.feedAt;
  if (g.run.recordPath != nullptr) {
    g.recording = matchRecordingPath(g.run.recordPath, g.matches + 1);
    m.recordPath = g.recording.c_str();
  }
  m.me = g.me;
  return m;
}

// After each match: the next takes the feed from where this one ended.
void countMatch(NetGame& g, const NetMatchResult& r) {
  g.matches += 1;
  g.feedAt += r.fedFrames;
}

// A headless machine plays another match only while its feed has more to
// press; without a feed it has nothing to play one with.
bool feedPlaysOn(const NetGame& g) { return g.o.feedPath != nullptr && feedPressesFrom(g.feed, g.feedAt); }

// (host) Whether it has played the matches it was to play and leaves.
bool matchesPlayed(const NetGame& g) {
  const int toPlay = g.o.matches > 0 ? g.o.matches : (g.run.unseen ? 1 : 0);
  return toPlay > 0 && g.matches >= toPlay;
}

void sayBackInLobby(const LobbyPacket& lobby) {
  char line[160];
  backInLobbyLine(lobby, line, sizeof line);
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// Said as the battle begins, so a watcher (or a test) knows the match is on.
void sayBegun(const NetMatchSetup& m) {
  std::printf("the match begins: this is machine %d\n", m.machine + 1);
  std::fflush(stdout);
}

void report(const NetMatchSetup& m, const NetMatchResult& r) {
  static const char* const ends[] = {"ended", "the host was lost", "the machines disagreed", "left",
                                     "the host has left"};
  const NetCounters& c = r.counters;
  std::printf("networked match: machine %d, %s after %d frames; played again %d (deepest %d), "
              "waited %d, dropped %d, sent %d bytes; wins %d %d %d %d\n",
              m.machine, ends[(int)r.end], r.frames, c.framesReplayed, c.deepestRollback, c.stalls,
              c.dropped, c.bytesSent, r.wins[0], r.wins[1], r.wins[2], r.wins[3]);
  std::fflush(stdout);
}

// ENet says goodbye only while it is served: after a Leave (`leaveSaid`)
// each peer has a moment to let this machine go by itself, which tells that
// the Leave came; then every peer still here is asked to go, and the
// transport served until each has gone or the time is up.
constexpr int LeaveAnswerMs = 250, CloseWithinMs = 500;

void closeTransportGently(Transport& net, bool leaveSaid) {
  bool open[NetMaxPeers] = {};
  int still = 0;
  for (int p = 0; p < NetMaxPeers; ++p) {
    open[p] = net.roundTripMs(net.self, p) >= 0;  // a round trip only while connected
    still += open[p] ? 1 : 0;
  }
  const int64_t start = clockMs();
  bool asked = false;
  static NetEvent e;
  while (still > 0 && clockMs() - start < CloseWithinMs) {
    if (!asked && (!leaveSaid || clockMs() - start >= LeaveAnswerMs)) {
      for (int p = 0; p < NetMaxPeers; ++p) {
        if (open[p]) net.disconnect(net.self, p);
      }
      asked = true;
    }
    while (net.poll(net.self, e)) {
      if (e.kind != NetEventKind::Disconnected || e.peer < 0 || e.peer >= NetMaxPeers || !open[e.peer]) continue;
      open[e.peer] = false;
      still -= 1;
    }
    sleepMicroseconds(2000);
  }
  net.close(net.self);
}

// ---- the host ---------------------------------------------------------------------------

int joinedMachines(const LobbyHost& host) {
  int n = 1;
  for (const LobbyPeer& p : host.peers) n += p.state == LobbyPeer::Joined ? 1 : 0;
  return n;
}

// The setup menu's match settings, as the lobby shows them to everyone.
void followMenu(NetGame& g, LobbyHost& host) {
  SetupChoices setup = host.lobby.setup;
  setup.mode = match.menu.mode;
  setup.speedLimit = match.menu.speedLimit;
  setup.fallingBombs = match.menu.fallingBombs;
  setup.seconds = match.menu.seconds;
  setup.goal = match.menu.goal;
  for (int slot = 0; slot < NetSlots; ++slot) setup.strength[slot] = match.menu.strength[slot];
  const SetupChoices& was = host.lobby.setup;
  bool strengthsDiffer = false;
  for (int slot = 0; slot < NetSlots; ++slot) strengthsDiffer |= setup.strength[slot] != was.strength[slot];
  if (setup.mode != was.mode || setup.speedLimit != was.speedLimit || setup.fallingBombs != was.fallingBombs ||
      setup.seconds != was.seconds || setup.goal != was.goal || strengthsDiffer) {
    setLobbySetup(host, g.net, setup, host.lobby.inputDelay);
  }
}

// MatchStart, then every client's Go; false when the start fell through.
bool startTogether(NetGame& g, LobbyHost& host) {
  const uint32_t session = (uint32_t)(clockMs() | 1) ^ 0x51A7E000u;
  followMenu(g, host);
  // --seed on the host plays the same match again, as it does alone.
  const uint32_t matchSeed = g.run.seeded ? (uint32_t)g.run.seed : (uint32_t)clockMs() * 2654435761u;
  if (!startLobbyMatch(host, g.net, session, matchSeed, (uint32_t)clockMs() ^ 0x2545F491u, clockMs())) {
    return false;
  }
  while (host.phase == HostPhase::Starting) {
    if (quitAsked()) return false;
    pollLobbyHost(host, g.net, clockMs());
    serveSpectators(g);
    printLog(host.log);
    presentScreen();
    pace(g);
  }
  return host.phase == HostPhase::Started;
}

// The match, then straight back to the lobby's page with the choices it
// had (the match's own were remembered while it ran), everyone still in.
NetMatchResult hostMatch(NetGame& g, LobbyHost& host) {
  const SetupChoices menu = menuChoices(), remembered = rememberedSetup;
  NetMatchSetup m = matchSetup(g, 0, host.start);
  for (int machine = 1; machine < NetMachines; ++machine) m.peerOf[machine] = lobbyPeerOfMachine(host, machine);
  sayBegun(m);
  beginWatchedMatch(*g.watch, host.start);
  m.watch = g.watch.get();
  const NetMatchResult r = playNetMatch(m);
  report(m, r);
  countMatch(g, r);
  g.leaveSaid = r.end == NetMatchEnd::Quit;
  endWatchedMatch(*g.watch, r.end == NetMatchEnd::Quit     ? WatchEndWhy::HostLeft
                            : r.end == NetMatchEnd::Desync ? WatchEndWhy::Stopped
                                                           : WatchEndWhy::Ended);
  lobbyHostBackFromMatch(host, g.net, r.machinesLeft, clockMs());
  rememberedSetup = remembered;
  if (r.end == NetMatchEnd::Quit) return r;  // this machine is leaving
  openOptionsPage(menu);
  sayBackInLobby(host.lobby);
  return r;
}

int runHost(NetGame& g) {
  if (g.o.online) {  // the guests come through the helper's bridges on loopback
    std::snprintf(g.o.hostAddress, sizeof g.o.hostAddress, "127.0.0.1");
    g.o.port = 0;
  }
  if (!g.net.host(g.net.self, g.o.hostAddress, g.o.port)) {
    std::fprintf(stderr, "quentariso: cannot listen on %s port %d (is another game hosting there?)\n",
                 g.o.hostAddress, g.o.port);
    return -1;
  }
  std::printf("hosting on %s port %d\n", g.o.hostAddress, g.net.boundPort(g.net.self));
  std::fflush(stdout);
  openSpectators(g);
  if (g.o.online && !beginOnlineHost(g.link, g.o, g.net.boundPort(g.net.self))) return 1;
  bool codeTold = false;
  LobbyHost host;
  startLobbyHost(host, g.me, g.o.localPlayers, rememberedSetup, g.o.inputDelay, g.o.playerName);
  host.lobby.delayByHand = g.o.delayByHand ? 1 : 0;
  host.lobby.lateJoin = g.o.lateJoin ? 1 : 0;
  host.nameAddresses = !g.o.online;
  netView = NetView{};
  netView.active = netView.host = true;
  netView.showStats = g.o.netStats;
  // Players on this network find the lobby on their online page.
  LanAnswerer answerer;
  openLanAnswerer(answerer, g.o.hostAddress, LanSearchPort, g.net.boundPort(g.net.self), g.o.playerName);
  int result = 0;
  for (;;) {
    if (quitAsked()) break;
    if (g.o.online && !followOnlineHost(g.link, codeTold)) {
      result = 1;
      break;
    }
    pollLobbyHost(host, g.net, clockMs());
    serveSpectators(g);
    printLog(host.log);
    showOwners(host.lobby);
    serveLanAnswerer(answerer, clockMs());
    const int hook = hookFrame(g);
    if (hook == NetHookLeave) break;
    if (hook == NetHookPage) {
      presentScreen();
      pace(g);
      continue;
    }
    const int sceneBefore = scene;
    composeFrame();
    followMenu(g, host);
    // The menu's start begins the match on every machine at once.
    const bool menuStarted = sceneBefore == SceneMenu && scene != SceneMenu && scene != SceneTitle;
    const bool enoughIn = g.o.startWith > 0 && joinedMachines(host) >= g.o.startWith;
    if (menuStarted || enoughIn) {
      if (startTogether(g, host)) {
        const NetMatchResult r = hostMatch(g, host);
        // From the lobby, the host leaves once it has played its matches; a
        // headless one sooner, its feed used up.
        if (r.end == NetMatchEnd::Quit || matchesPlayed(g)) break;
        if (g.run.unseen && (r.end != NetMatchEnd::Ended || !feedPlaysOn(g))) break;
      } else {
        enterScene(SceneMenu);
      }
      continue;
    }
    presentScreen();
    pace(g);
  }
  closeLanAnswerer(answerer);
  return result;
}

// ---- a joined machine -------------------------------------------------------------------

// A line under the waiting page: the host's choices, or why it refused; at
// the page's middle, the address it is trying to reach.
void drawUnderPage(const char* text, int y = 400) { drawCentredLine(text, y); }

void drawHostChoices(const LobbyPacket& lobby) {
  char line[112];
  lobbyChoicesLine(lobby, line, sizeof line);
  drawUnderPage(line);
}

// The waiting page until the time is up or the player leaves.
void farewell(NetGame& g, int phase, const char* why = "") {
  netView.waitingPhase = phase;
  const int64_t until = clockMs() + (g.run.unseen ? 0 : FarewellMs);
  do {
    clearScreen();
    drawNetWaitingPage();
    drawUnderPage(why, phase == NetReachingHost ? 284 : 400);
    presentScreen();
    pace(g);
  } while (clockMs() < until && !quitAsked());
}

// The host is gone: after saying so, this machine plays on by itself from
// its own title (a headless one ends).
int playOnAlone(NetGame& g, const SetupChoices& mine) {
  farewell(g, NetHostGone);
  if (g.run.unseen) return 1;
  netView = NetView{};
  rememberedSetup = mine;
  resetMatch();
  resetShow();
  return playUntilQuit();
}

// ---- coming back after a drop ----------------------------------------------------------

// Where this machine keeps its token for the host it joined.
std::string ticketFor(const NetOptions& o) {
  const std::string where = o.joinCode[0] != '\0' ? std::string("code-") + o.joinCode
                                                  : std::string(o.joinHost) + "-" + std::to_string(o.port);
  return ticketPath(ticketFolder(), where);
}

// A machine that lost the host tries to come back this long, once a second.
constexpr int ComeBackForMs = 120000, ComeBackEveryMs = 1000;

enum class BackTry { Resumed, Refused, Failed, Quit };

// Waits on the waiting page, under `line`, for the host's transfer.
BackTry awaitTransfer(NetGame& g, ReturnClient& c, int64_t until, const char* line) {
  for (;;) {
    if (quitAsked()) return BackTry::Quit;
    if (clockMs() >= until) return BackTry::Failed;
    pollReturnClient(c, g.net, clockMs());
    if (c.state == ReturnClient::State::Resumed) return BackTry::Resumed;
    if (c.state == ReturnClient::State::Refused) return BackTry::Refused;
    if (c.state == ReturnClient::State::Failed) return BackTry::Failed;
    clearScreen();
    drawNetWaitingPage();
    drawUnderPage(line, 284);
    presentScreen();
    pace(g);
  }
}

BackTry askToComeBack(NetGame& g, const ReturnTicket& ticket, ReturnClient& c, int64_t until) {
  startReturnClient(c, g.net, g.o.joinHost, g.o.port, ticket, clockMs());
  netView.waitingPhase = NetReachingHost;
  return awaitTransfer(g, c, until, "COMING BACK INTO THE MATCH");
}

// Tries until the host lets this machine back in, refuses it or the time
// is up; then plays the match on. NetMatchEnd::HostLost when it never got
// back (the ticket is gone then), Quit when the player left.
NetMatchEnd comeBack(NetGame& g, const std::string& path) {
  ReturnTicket ticket;
  if (!readTicket(path, ticket)) return NetMatchEnd::HostLost;
  for (const int64_t until = clockMs() + ComeBackForMs; clockMs() < until;) {
    ReturnClient c;
    const BackTry tried = askToComeBack(g, ticket, c, until);
    if (tried == BackTry::Quit) return NetMatchEnd::Quit;
    if (tried == BackTry::Refused) {
      std::fprintf(stderr, "quentariso: the host refused this machine's return: %s\n", c.refusal.why);
      removeTicket(path);
      farewell(g, NetRefused, c.refusal.why);
      return NetMatchEnd::HostLost;
    }
    if (tried == BackTry::Failed) {
      for (const int64_t next = clockMs() + ComeBackEveryMs; clockMs() < next && !quitAsked();) pace(g);
      continue;
    }
    NetMatchSetup m = matchSetup(g, c.ticket.machine, c.resume->fixed.start);
    m.peerOf[0] = c.hostPeer;
    m.resume = c.resume.get();
    m.token = ticket.token;
    m.ticketPath = path;
    std::printf("back in the match from frame %d: this is machine %d\n", c.resume->fixed.backFrame,
                m.machine + 1);
    std::fflush(stdout);
    const NetMatchResult r = playNetMatch(m);
    report(m, r);
    g.leaveSaid = r.end == NetMatchEnd::Quit;
    if (r.end != NetMatchEnd::HostLost) return r.end;
  }
  removeTicket(path);
  return NetMatchEnd::HostLost;
}

// Invited into the running match on the lobby's connection: waits for the
// next round, then plays on from the host's transfer as a returner does.
NetMatchEnd joinLate(NetGame& g, const LobbyClient& client, const std::string& path) {
  ReturnClient c;
  joinReturnClient(c, client.hostPeer, client.start.session, clockMs());
  std::printf("a match is running: joining it at its next round\n");
  std::fflush(stdout);
  const BackTry tried = awaitTransfer(g, c, INT64_MAX, "JOINING THE MATCH AT ITS NEXT ROUND");
  if (tried == BackTry::Quit) return NetMatchEnd::Quit;
  if (tried != BackTry::Resumed) {
    const char* why = tried == BackTry::Refused ? c.refusal.why : "the host is gone";
    std::fprintf(stderr, "quentariso: the host did not let this machine into its match: %s\n", why);
    farewell(g, tried == BackTry::Refused ? NetRefused : NetHostGone, why);
    return NetMatchEnd::Desync;  // nothing to play on
  }
  NetMatchSetup m = matchSetup(g, c.ticket.machine, c.resume->fixed.start);
  m.peerOf[0] = c.hostPeer;
  m.resume = c.resume.get();
  m.ticketPath = path;
  std::printf("joined the match from frame %d: this is machine %d\n", c.resume->fixed.backFrame, m.machine + 1);
  std::fflush(stdout);
  const NetMatchResult r = playNetMatch(m);
  report(m, r);
  countMatch(g, r);
  g.leaveSaid = r.end == NetMatchEnd::Quit;
  return r.end == NetMatchEnd::HostLost ? comeBack(g, path) : r.end;
}

int runClient(NetGame& g) {
  const SetupChoices mine = rememberedSetup;
  const std::string ticket = ticketFor(g.o);
  // Started again after a drop: back into the match it was in, if it runs.
  ReturnTicket kept;
  if (readTicket(ticket, kept) && keeperGone(kept)) {
    const NetMatchEnd end = comeBack(g, ticket);
    if (end == NetMatchEnd::Quit || (g.run.unseen && end != NetMatchEnd::HostLost)) return 0;
    if (end != NetMatchEnd::Ended && end != NetMatchEnd::HostLost) return playOnAlone(g, mine);
  }
  LobbyClient client;
  startLobbyClient(client, g.net, g.o.joinHost, g.o.port, g.me, g.o.localPlayers, g.o.playerName,
                   clockMs());
  netView = NetView{};
  netView.active = true;
  netView.showStats = g.o.netStats;
  bool inLobbyTold = false;
  for (;;) {
    if (quitAsked()) return 0;
    if (g.link.pid > 0) pollOnlineLink(g.link);  // its lines told as they come
    hookFrame(g);
    pollLobbyClient(client, g.net, clockMs());
    printLog(client.log);
    netView.machine = client.machine == NoOwner ? 1 : client.machine;
    showOwners(client.lobby);
    if (client.state == ClientState::Refused) {
      std::fprintf(stderr, "quentariso: the host refused this machine: %s\n", client.refusal.why);
      farewell(g, NetRefused, client.refusal.why);
      return 1;
    }
    char reach[96];
    clientReachLine(client, reach, sizeof reach);
    if (client.state == ClientState::Unreachable) {
      std::fprintf(stderr, "quentariso: could not reach the host at %s port %d\n", g.o.joinHost, g.o.port);
      farewell(g, NetReachingHost, reach);
      return 1;
    }
    if (client.state == ClientState::HostLost) {
      // After a match the host's player leaves from the lobby: the game ends.
      if (g.matches > 0) std::fprintf(stderr, "quentariso: the host has gone from the lobby\n");
      else std::fprintf(stderr, "quentariso: cannot reach the host at %s port %d\n", g.o.joinHost, g.o.port);
      farewell(g, NetHostGone);
      return g.matches > 0 ? 0 : 1;
    }
    if (client.state == ClientState::JoiningLate) {
      const NetMatchEnd end = joinLate(g, client, ticket);
      if (end == NetMatchEnd::Desync) return 1;
      if (end == NetMatchEnd::Quit || (g.run.unseen && end != NetMatchEnd::Ended)) return 0;
      if (end != NetMatchEnd::Ended) return playOnAlone(g, mine);
      // The host's lobby never had this machine: it is joined anew, once the
      // host has finished the match (unseen, the match was all it came for).
      if (g.run.unseen) return 0;
      rememberedSetup = mine;
      g.net.disconnect(g.net.self, client.hostPeer);
      for (const int64_t until = clockMs() + 2000; clockMs() < until && !quitAsked();) pace(g);
      startLobbyClient(client, g.net, g.o.joinHost, g.o.port, g.me, g.o.localPlayers, g.o.playerName, clockMs());
      inLobbyTold = false;
      continue;
    }
    if (client.state == ClientState::Started) {
      NetMatchSetup m = matchSetup(g, client.machine, client.start);
      m.peerOf[0] = client.hostPeer;
      m.ticketPath = ticket;
      sayBegun(m);
      const NetMatchResult r = playNetMatch(m);
      report(m, r);
      countMatch(g, r);
      g.leaveSaid = r.end == NetMatchEnd::Quit;
      NetMatchEnd end = r.end;
      if (end == NetMatchEnd::HostLost) end = comeBack(g, ticket);
      if (end == NetMatchEnd::Quit || (g.run.unseen && end != NetMatchEnd::Ended)) return 0;
      if (end != NetMatchEnd::Ended) return playOnAlone(g, mine);
      // Back on the waiting page, still joined, for the host's next start.
      rememberedSetup = mine;
      lobbyClientBackFromMatch(client, r.machinesLeft, clockMs());
      if (r.end == NetMatchEnd::Ended && r.hostGone) client.state = ClientState::HostLost;
      // Came back on a link of its own: the lobby is joined anew on it.
      if (r.end == NetMatchEnd::HostLost) {
        startLobbyClient(client, g.net, g.o.joinHost, g.o.port, g.me, g.o.localPlayers, g.o.playerName, clockMs());
        inLobbyTold = false;
      } else {
        sayBackInLobby(client.lobby);
      }
      continue;
    }
    if (client.welcomed && !inLobbyTold) {
      std::printf("joined the host at %s port %d as machine %d\n", g.o.joinHost, g.o.port, client.machine + 1);
      std::fflush(stdout);
      inLobbyTold = true;
    }
    netView.waitingPhase = reach[0] != '\0' ? NetReachingHost : NetWaitingForStart;
    clearScreen();
    drawNetWaitingPage();
    if (reach[0] != '\0') drawUnderPage(reach, 284);
    if (client.state == ClientState::InLobby) drawHostChoices(client.lobby);
    presentScreen();
    pace(g);
  }
}

// Online: the waiting page, with the step the helper is on, until its
// bridge to the host is up; then the machine joins through it.
int joinOnline(NetGame& g) {
  if (!beginOnlineJoin(g.link, g.o)) return 1;
  netView = NetView{};
  netView.active = true;
  netView.waitingPhase = NetReachingHost;
  for (;;) {
    if (quitAsked()) return 0;
    const OnlineJoin state = followOnlineJoin(g.link, g.o);
    if (state == OnlineJoin::Ready) {
      return g.o.role == NetWatching ? watchNetGame(g.net, g.o, g.run, g.me, &g.link) : runClient(g);
    }
    if (state == OnlineJoin::Failed) {
      farewell(g, NetReachingHost, onlineStepWords(g.link));
      return 1;
    }
    clearScreen();
    drawNetWaitingPage();
    drawUnderPage(onlineStepWords(g.link), 284);
    presentScreen();
    pace(g);
  }
}

bool openPlatform(const NetOptions& o, const RunOptions& run) {
  setWindowed(true);
  setLogFile(false);
  setScreenMode(ScreenWidth, ScreenHeight, 32, 60);
  setWindowCaption(o.role == NetHosting    ? "QUENTARISO - host"
                   : o.role == NetWatching ? "QUENTARISO - watching"
                                           : "QUENTARISO - joined");
  setUnseen(run.unseen);
  if (platformInit() == -1) {
    std::fprintf(stderr, "quentariso: cannot start: %s\n", platformError());
    return false;
  }
  ReplayHeader header;
  header.matchSeed = (int)(clockMs() & 0x7fffffff);
  header.showSeed = header.matchSeed ^ 0x2545F491;
  header.setup = rememberedSetup;
  startFromSeeds(header);
  return true;
}

// With the platform open: the rules check, the seeds, the host's lobby or
// the joined machine's page, the transport closed gently, the helper stopped.
int playNetGame(NetGame& g) {
  // Machines whose rules differ would drift apart: the host compares.
  g.me = thisGame(rulesCheck());
  const int clockSeed = (int)(clockMs() & 0x7fffffff);
  seedMatchRandom(clockSeed);
  seedShowRandom(clockSeed ^ 0x2545F491);
  g.due = clockMs();
  const int result = g.o.role == NetHosting    ? runHost(g)
                     : g.o.joinCode[0]         ? joinOnline(g)
                     : g.o.role == NetWatching ? watchNetGame(g.net, g.o, g.run, g.me)
                                               : runClient(g);
  closeSpectators(g);
  // Spectators told of the host's leaving go by themselves, as the players do.
  closeTransportGently(g.net, g.leaveSaid || (g.watch && watchersIn(*g.watch) > 0));
  if (g.hook.ended != nullptr) g.hook.ended(g.hook.context, g.link);
  stopOnlineLink(g.link);  // after the goodbyes, which go through its bridges
  netView = NetView{};
  return result;
}

}  // namespace

int runNetGame(const NetOptions& options, const RunOptions& run) {
  // A fed replay is read before anything is opened: refused, nothing is
  // left to close.
  ReplayTape feed;
  if (options.feedPath) {
    const std::string why = loadReplay(options.feedPath, feed);
    if (!why.empty()) {
      std::fprintf(stderr, "quentariso: cannot feed %s\n", why.c_str());
      return 2;
    }
  }
  NetGame g{options, run, enetTransport(), std::move(feed), {}, 0, false, {}, {}, {}, {}, 0, 0, {}};
  if (!openPlatform(options, run)) {
    g.net.close(g.net.self);
    return -1;
  }
  const int result = playNetGame(g);
  platformShutdown();
  return result;
}

int runNetGameOpen(const NetOptions& options, const RunOptions& run, const NetPlayHook& hook) {
  NetGame g{options, run, enetTransport(), {}, {}, 0, false, {}, hook, {}, {}, 0, 0, {}};
  return playNetGame(g);
}
