// Program entry: the command line, the remembered choices, the game, and the
// choices remembered again at the end. A replay reads its file first and
// neither reads nor writes the remembered choices.
#include <cstdio>
#include <string>

#include "app/game.h"
#include "net/net_play.h"
#include "replay/replay.h"
#include "settings/settings.h"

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
    const int result = runNetGame(options.net, options.run);
    dropRecording();
    return result;
  }
  startRememberingSettings(settingsPathFromEnvironment(), options.window);
  const int result = runGame(options);
  dropRecording();
  // A game that could not start has seen no window worth remembering.
  if (result == 0) saveSettingsAtExit();
  return result;
}
