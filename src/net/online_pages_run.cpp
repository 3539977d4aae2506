// The online pages' loop: the page shown and its keys each frame, the
// search of this network served, and what a page asks done: hosting online
// (the host's lobby runs behind the host page until START, then shows as
// it does for --host), joining with a code (the join's steps, then the
// joined machine's page over the helper's bridge) or joining a game found on
// this network (as --join does).
#include <cstdio>
#include <cstring>

#include "core/match_state.h"
#include "core/names.h"
#include "net/lan_search.h"
#include "net/net_play.h"
#include "net/online_pages.h"
#include "platform/local_udp.h"
#include "platform/platform.h"
#include "scenes/online_pages.h"
#include "scenes/scenes.h"

namespace {

struct Pages {
  const NetOptions& net;
  const RunOptions& run;
  const OnlineConfig& config;
  LanSearch search;
  int64_t due = 0;
  bool closed = false;  // the window was closed
};

void pace(Pages& p) {
  p.due += 17;
  const int64_t now = clockMs();
  if (p.due < now - 100) p.due = now;
  while (clockMs() < p.due) sleepMicroseconds(500);
}

// One frame of the page shown; what the player asked.
OnlineAsk pageFrame(Pages& p) {
  if (processMessages() != 0) {
    p.closed = true;
    return OnlineAskBack;
  }
  serveLanSearch(p.search, clockMs());
  onlineView.nearbyCount = p.search.count;
  for (int i = 0; i < p.search.count && i < OnlineNearbyMost; ++i) {
    const LanFound& f = p.search.found[i];
    writeIpv4Text(f.address, onlineView.nearby[i].address, sizeof onlineView.nearby[i].address);
    onlineView.nearby[i].port = f.gamePort;
    std::snprintf(onlineView.nearby[i].name, sizeof onlineView.nearby[i].name, "%s", f.name);
  }
  clearScreen();
  const OnlineAsk ask = runOnlinePage();
  presentScreen();
  pace(p);
  return ask;
}

// ---- hosting and joining ----------------------------------------------------------------

// The host's lobby calls this each frame: the host page in place of the
// scenes until START, then the options page as for --host.
int hostFrame(void* context, const OnlineLink& link, int) {
  (void)context;
  if (onlineView.page == OnlinePageNone) return NetHookScenes;
  showOnlineLink(link, onlineView);
  if (onlineView.page != OnlinePageFailed) onlineView.page = OnlinePageHosting;
  clearScreen();
  const OnlineAsk ask = runOnlinePage();
  if (ask == OnlineAskBack) return NetHookLeave;
  if (ask != OnlineAskStart) return NetHookPage;
  onlineView.page = OnlinePageNone;
  timeLeft = 0;
  phase = TitleEntry;
  phaseTimer = 0;
  enterScene(SceneMenu);
  return NetHookScenes;
}

// How the link ended: a failure stays on its page until the player goes
// back; anything else comes back to the online page.
void linkEnded(void*, const OnlineLink& link) {
  onlineView.page = OnlinePageChoose;
  if (link.step == OnlineStep::Failed) showOnlineFailure(link.errorWord, link.errorText, onlineView);
}

void playNet(Pages& p, const NetOptions& o, int (*frame)(void*, const OnlineLink&, int)) {
  runNetGameOpen(o, p.run, NetPlayHook{&p, frame, linkEnded});
  holdOnlineKeys();
  p.due = clockMs();
}

NetOptions onlineOptions(const Pages& p, int role) {
  NetOptions o = p.net;
  o.role = role;
  o.onlineConfig = p.config;
  o.startWith = 0;
  o.feedPath = nullptr;
  return o;
}

void hostOnline(Pages& p) {
  NetOptions o = onlineOptions(p, NetHosting);
  o.online = true;
  onlineView.page = OnlinePageHosting;
  onlineView.shownCode[0] = '\0';
  playNet(p, o, hostFrame);
}

// The code's join: the helper's steps on the waiting page, then the joined
// machine's page through its bridge (as --join-code does).
void joinCode(Pages& p) {
  NetOptions o = onlineOptions(p, NetJoining);
  std::snprintf(o.joinCode, sizeof o.joinCode, "%s", onlineView.code);
  playNet(p, o, nullptr);
}

// A game found on this network, as --join ADDRESS:PORT joins it.
void joinNearby(Pages& p, const OnlineNearby& n) {
  NetOptions o = onlineOptions(p, NetJoining);
  o.joinCode[0] = '\0';
  o.port = n.port;
  std::snprintf(o.joinHost, sizeof o.joinHost, "%s", n.address);
  playNet(p, o, nullptr);
}

void backToTitle() {
  onlineView.page = OnlinePageNone;
  onlineView.asked = false;
  onlineView.titleArmed = false;
  enterScene(SceneTitle);
  phase = TitleShow;
  phaseTimer = TitleAfterPage;
  timeLeft = 0;
}

}  // namespace

int runOnlinePages(const NetOptions& net, const RunOptions& run, const OnlineConfig& config) {
  Pages p{net, run, config, {}, clockMs(), false};
  openLanSearch(p.search, LanSearchPort, true, (uint32_t)clockMs() * 2654435761u | 1u);
  onlineView.page = OnlinePageChoose;
  onlineView.row = 0;
  holdOnlineKeys();
  while (!p.closed) {
    const OnlinePage page = onlineView.page;
    const OnlineAsk ask = pageFrame(p);
    if (ask == OnlineAskBack && page == OnlinePageChoose) break;
    if (ask == OnlineAskBack) onlineView.page = OnlinePageChoose;
    if (ask == OnlineAskHost) hostOnline(p);
    if (ask == OnlineAskJoinCode) joinCode(p);
    if (ask == OnlineAskJoinNearby && onlineView.row - 2 < onlineView.nearbyCount) {
      joinNearby(p, onlineView.nearby[onlineView.row - 2]);
    }
  }
  closeLanSearch(p.search);
  // The Escape that left the pages must not go on to quit from the title.
  for (int64_t until = clockMs() + 2000; keyHeld(Key::Escape) != 0 && clockMs() < until && !p.closed;) {
    p.closed = processMessages() != 0;
    sleepMicroseconds(10000);
  }
  backToTitle();
  return p.closed ? 1 : 0;
}
