#include "loop/frame_loop.h"
#include "settings/settings.h"
#include "replay/match_digest.h"
#include "replay/match_start.h"
#include "replay/replay.h"
#include "loop/frame_pacer.h"
#include "loop/quit_guard.h"
#include "loop/sound_controls.h"

#include "side_panel/side_panel.h"
#include "arena/stage.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "core/online_view.h"
#include "music/music.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "items/items.h"
#include "bombs/bombs.h"
#include "stage_events/stage_events.h"

void createSharedObjects() {
  loadImageBank();
  loadSoundBank();
  pictures = Pictures{};
  pictures.items = images.itempanel;
  pictures.bombs = images.bomb;
  for (int i = 0; i < 6; ++i) pictures.effects[i] = images.*effectSheetFields[i];
  hud = Hud{images.flame_main, images.flame_num};
  // A second run in the same process (tests, a replay after a recording)
  // starts where the program starts.
  resetMatch();
  resetShow();
}

void startFromSeeds(const ReplayHeader& header) {
  seedMatchRandom(header.matchSeed);
  seedShowRandom(header.showSeed);
  setDrawTargetBack();
  setRunWhileInactive(true);
  createSharedObjects();
  // Enter becomes the pause key; Escape stays reserved for quitting.
  bindPadKeys(1, PadPause, Key::Enter, -1, -1, -1);
}

void runFrame() {
  composeFrame();
  runSoundControls();
  presentScreen();
}

void composeFrame() {
  clearScreen();
  const int sceneBefore = scene;
  switch (scene) {
    case SceneTitle: runTitleScene(); break;
    case SceneMenu: runSetupMenu(); break;
    case SceneStandard: runBattleScene(); break;
    case SceneFullPower: runFullPowerScene(); break;
    case SceneEvent: runEventBattleScene(); break;
    default: break;
  }
  // A battle starts only from the menu; the choices it starts with are kept.
  if (sceneBefore == SceneMenu && scene != SceneMenu) saveSettingsOnMatchStart();
}

void paceFrame(int64_t frameStartMs) {
  for (;;) {
    const double elapsed = (double)(clockMs() - frameStartMs);
    if (elapsed >= FrameMs) return;
    const double remaining = FrameMs - elapsed;
    // Sleep through most of the frame instead of spinning a core; the last
    // two milliseconds are waited out in short naps so the frame ends on time.
    if (remaining > 2.0) {
      sleepMicroseconds((int)((remaining - 1.5) * 1000.0));
    } else {
      sleepMicroseconds(200);
    }
  }
}

namespace {

struct LoopState {
  bool recording = false;
  uint64_t digest = MatchDigestStart;
  QuitGuard quit;
};

// One step of play; false when it ends the game. Only the shown step is
// composed and presented; the steps run to catch up sound as ever.
bool playStep(LoopState& loop, bool shown) {
  InputFrame input = deviceInput();
  const bool quits = guardEscape(loop.quit, input);
  if (loop.recording) loop.recording = recordFrame(input, loop.digest);
  if (quits) return false;
  replaceInput(&input);
  composeFrames(shown);
  composeFrame();
  replaceInput(nullptr);
  if (shown) {
    runSoundControls();
    drawQuitQuestion(loop.quit);
    presentScreen();
  }
  if (loop.recording) loop.digest = foldMatchState(loop.digest);
  // The title's PLAY ONLINE: the game goes on in the online pages.
  return !onlineView.asked;
}

}  // namespace

// Until Escape or a closed window. Only a recording keeps the digest; plain
// play pays for nothing it does not use.
int playUntilQuit() {
  LoopState loop;
  loop.recording = recordingReplay();
  FramePacer pacer;
  startPacing(pacer, clockMs());
  bool going = true;
  while (going && processMessages() == 0) {
    const int steps = stepsDue(pacer, clockMs());
    for (int i = 0; going && i < steps; ++i) {
      going = playStep(loop, i == steps - 1);
      pacer.done += 1;
    }
    if (going) waitForNextStep(pacer);
  }
  composeFrames(true);
  finishRecording(loop.digest);
  return 0;
}

namespace {

// The player can leave a replay shown in the window with Escape.
bool playerLeavesReplay() {
  replaceInput(nullptr);
  return keyHeld(Key::Escape) != 0;
}

}  // namespace

bool replayFrame(const InputFrame& input, bool unseen, uint8_t computer, bool networked) {
  if (processMessages() != 0) return false;
  const int64_t start = clockMs();
  if (!unseen && playerLeavesReplay()) return false;
  replaceInput(&input);
  if (keyHeld(Key::Escape)) return false;
  if (networked) handOverSlots(computer);
  else takeOverSlots(computer);
  runFrame();
  if (!unseen) paceFrame(start);
  return true;
}

TapePlayed playTape(const ReplayTape& tape, bool unseen) {
  TapePlayed out{0, MatchDigestStart, false};
  bool going = true;
  for (const ReplayRun& run : tape.runs) {
    // The recording's own Escape ends it as recorded; any other end is the
    // player's.
    const bool endsHere = (run.input.keys[Key::Escape >> 5] >> (Key::Escape & 31) & 1u) != 0;
    for (int n = 0; going && n < run.frames; ++n) {
      ++out.frames;
      going = replayFrame(run.input, unseen, run.computer, networkedReplay(tape.header.version));
      if (going) out.digest = foldMatchState(out.digest);
      out.left = !going && !endsHere;
    }
  }
  replaceInput(nullptr);
  return out;
}
