// Online play around the lobby (net_online.h).
#include "net/net_online.h"

#include <cstdio>
#include <cstring>

// Wraps the link calls for hosting and joining so that callers get one result per frame. A begin
// call starts the link; the matching follow call then polls it each frame before looking at its
// step. Failed starts and failed polls both report here.
void sayOnlineFailure(const OnlineLink& link) {
  std::fprintf(stderr, "quentariso: online play: %s\n", onlineStepWords(link));
}

bool beginOnlineHost(OnlineLink& link, const NetOptions& o, int gamePort) {
  link.echo = true;
  if (startOnlineHost(link, o.onlineConfig, gamePort, o.playerName)) return true;
  sayOnlineFailure(link);
  return false;
}

bool followOnlineHost(OnlineLink& link, bool& codeTold) {
  pollOnlineLink(link);
  if (link.step == OnlineStep::Failed) {
    sayOnlineFailure(link);
    return false;
  }
  // An empty code means it is not known yet.
  if (!codeTold && link.code[0] != '\0') {
    std::printf("invite code: %s\n", link.code);
    std::fflush(stdout);
    codeTold = true;
  }
  return true;
}

bool beginOnlineJoin(OnlineLink& link, const NetOptions& o) {
  link.echo = true;
  if (startOnlineJoin(link, o.onlineConfig, o.joinCode, o.playerName, o.role == NetWatching)) return true;
  sayOnlineFailure(link);
  return false;
}

OnlineJoin followOnlineJoin(OnlineLink& link, NetOptions& o) {
  pollOnlineLink(link);
  if (link.step == OnlineStep::Failed) {
    sayOnlineFailure(link);
    return OnlineJoin::Failed;
  }
  // No bridge port yet, so `o` stays as it was.
  if (link.bridgePort <= 0) return OnlineJoin::Waiting;
  std::snprintf(o.joinHost, sizeof o.joinHost, "127.0.0.1");
  o.port = link.bridgePort;
  return OnlineJoin::Ready;
}
