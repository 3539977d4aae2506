// Program entry: the command line, the remembered choices, the game, and the
// choices remembered again at the end. A replay reads its file first and
// neither reads nor writes the remembered choices.
#include <cstdio>
#include <string>

#include "net/online_link.h"

#include "app/game.h"
#include "net/net_play.h"
#include "replay/replay.h"
#include "settings/settings.h"

namespace {

// Online play's servers: the command line's, else the settings file's (read
// for them and the player's keys alone by a joining or watching machine,
// which keeps no other choice; a game that remembers its choices has read
// the file already). A game on this machine alone may go online from its
// title. The player's name comes from the file too, when --name gives none.
void takeOnlineServers(NetOptions& net) {
  const bool readHere = net.role == NetJoining || net.role == NetWatching;
  const Settings read = readHere ? readSettings(settingsPathFromEnvironment()) : Settings{};
  if (readHere) useKeyMap(read.keys);
  const OnlineServers file = readHere ? read.online : rememberedOnlineServers();
  if (net.playerName[0] == '\0') std::snprintf(net.playerName, sizeof net.playerName, "%s", file.playerName.c_str());
  if (!playingOnline(net) && net.role != NetAlone) return;
  OnlineConfig& config = net.onlineConfig;
  if (config.rendezvous[0] == '\0') std::snprintf(config.rendezvous, sizeof config.rendezvous, "%s", file.rendezvous.c_str());
  if (config.rendezvousCa[0] == '\0')
    std::snprintf(config.rendezvousCa, sizeof config.rendezvousCa, "%s", file.rendezvousCa.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  GameOptions options;
  if (const int bad = parseOptions(argc, argv, options); bad != 0) return bad;
  if (options.answered) return 0;
  ReplayTape tape;
  if (options.replayPath) {
    const std::string why = loadReplay(options.replayPath, tape);
    if (!why.empty()) {
      std::fprintf(stderr, "quentariso: cannot replay %s\n", why.c_str());
      return 2;
    }
    options.replay = &tape;
    startRememberingSettings("", options.window);
    return runGame(options);
  }
  // A recording that cannot be written is refused before any window opens;
  // a file already at its path stays as it is until the game has started.
  if (options.run.recordPath && !prepareRecording(options.run.recordPath)) return 2;
  if (options.net.role != NetAlone) {
    // The host's menu starts from the remembered choices and keeps those it
    // starts a match with; a joined machine plays the host's and keeps none.
    startRememberingSettings(options.net.role == NetHosting ? settingsPathFromEnvironment() : "", options.window);
    takeOnlineServers(options.net);
    const int result = runNetGame(options.net, options.run);
    dropRecording();
    return result;
  }
  startRememberingSettings(settingsPathFromEnvironment(), options.window);
  takeOnlineServers(options.net);
  const int result = runGame(options);
  dropRecording();
  // A game that could not start has seen no window worth remembering.
  if (result == 0) saveSettingsAtExit();
  return result;
}
