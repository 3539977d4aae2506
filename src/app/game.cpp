#include "app/game.h"

#include <cstdio>

#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "core/online_view.h"
#include "loop/frame_loop.h"
#include "net/online_pages.h"
#include "platform/platform.h"
#include "replay/match_digest.h"
#include "replay/match_start.h"
#include "replay/replay.h"
#include "scenes/keys_page.h"
#include "settings/settings.h"

namespace {

int replayLoop(const ReplayTape& tape, bool unseen) {
  const TapePlayed played = playTape(tape, unseen);
  if (played.left) {
    std::printf("replay: the player left at frame %d of %d\n", played.frames, tape.frames);
    return 0;
  }
  char got[17], want[17];
  digestText(played.digest, got);
  digestText(tape.digest, want);
  const bool same = played.frames == tape.frames && played.digest == tape.digest;
  std::printf("replay: %d of %d frames, digest %s, recorded %s: %s\n", played.frames, tape.frames, got,
              want, same ? "the same match" : "a different match");
  return same ? 0 : 1;
}

}  // namespace

int runGame(const GameOptions& options) {
  setWindowed(true);
  setLogFile(false);
  setScreenMode(ScreenWidth, ScreenHeight, 32, 60);
  setWindowCaption("QUENTARISO");
  setUnseen(options.run.unseen);
  // The sheets and sounds are decoded on a second thread while the window opens.
  loadBanksAhead();
  if (platformInit() == -1) {
    std::fprintf(stderr, "quentariso: cannot start: %s\n", platformError());
    return -1;
  }
  // Seeds from the clock keep to 31 bits.
  const int clockSeed = (int)(clockMs() & 0x7fffffff);
  ReplayHeader header;
  header.matchSeed = options.run.seeded ? options.run.seed : clockSeed;
  header.showSeed = clockSeed ^ 0x2545F491;
  header.setup = rememberedSetup;
  if (options.replay) header = options.replay->header;
  // A recording and its replay must see the menu's choices change alike.
  const bool keepInMemory = (options.replay || options.run.recordPath) && !rememberingSettings();
  if (keepInMemory || options.replay) rememberInMemory(header.setup);
  startFromSeeds(header);
  // Online play is offered where it cannot disturb a recording or a replay.
  onlineView.offered = !options.replay && !options.run.recordPath && !options.run.unseen;
  // So is the keys page: a recording plays with the default keys.
  offerKeysPage(onlineView.offered);
  if (networkedReplay(header.version)) startNetMatch(header.matchSeed, header.showSeed, header.setup);
  int result = 2;
  if (!options.run.recordPath || startRecording(options.run.recordPath, header)) {
    result = options.replay ? replayLoop(*options.replay, options.run.unseen) : playUntilQuit();
  }
  // The title's PLAY ONLINE: the online pages, then the title again.
  while (result == 0 && onlineView.asked && runOnlinePages(options.net, options.run, options.net.onlineConfig) == 0) {
    result = playUntilQuit();
  }
  onlineView = OnlineView{};
  if (keepInMemory) stopRememberingSettings();
  platformShutdown();
  return result;
}
