// Program entry: the command line, the remembered choices, the game, and the
// choices remembered again at the end.
#include "app/game.h"
#include "app/settings.h"

int main(int argc, char** argv) {
  GameOptions options;
  if (const int bad = parseOptions(argc, argv, options); bad != 0) return bad;
  if (options.answered) return 0;
  startRememberingSettings(settingsPathFromEnvironment(), options);
  const int result = runGame(options);
  // A game that could not start has seen no window worth remembering.
  if (result == 0) saveSettingsAtExit();
  return result;
}
