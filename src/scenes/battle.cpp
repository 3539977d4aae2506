// Scenes 2 and 3: one round after another, each set up, counted down,
// played, judged and shown, until the players leave through the pause menu.
#include "scenes/battle.h"

#include "panel/side_panel.h"
#include "arena/stage.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/fighter_draw.h"
#include "fighters/player.h"
#include "play/fighter_update.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "music/music.h"
#include "platform/platform.h"
#include "scenes/scenes.h"

int skipState = 0;
int pauseFrames = 0;

namespace {

bool alive(const Player* p) { return p != nullptr && p->dead != 1; }

bool human(int slot) {
  int source = playerSetup.source[slot];
  return source != SourceComputer && source != SourceAbsent;
}

bool pausePressed() { return (padState(PadKeyboardAndPad1) & PadPause) != 0; }

}  // namespace

int aliveFighters() {
  int count = 0;
  for (int slot = 0; slot < 4; ++slot) count += alive(playerAt(slot)) ? 1 : 0;
  return count;
}

int aliveHumanFighters() {
  int count = 0;
  for (int slot = 0; slot < 4; ++slot) count += alive(playerAt(slot)) && human(slot) ? 1 : 0;
  return count;
}

Player* firstAliveFighter() {
  for (int slot = 0; slot < 4; ++slot) {
    if (alive(playerAt(slot))) return playerAt(slot);
  }
  return nullptr;
}

void updateFighters() {
  for (int slot = 0; slot < 4; ++slot) {
    if (Player* p = playerAt(slot)) updateFighter(*p);
  }
}

void drawFighters() {
  for (int slot = 0; slot < 4; ++slot) {
    if (Player* p = playerAt(slot)) drawFighter(*p);
  }
}

// Banners slide in, the countdown runs 3, 2, 1 and the start signal shows;
// nobody moves until it is over.
void runReadyPhase() {
  if (phaseTimer == 0) {
    spawnEffect(544, 176, 4);
    spawnEffect(-512, 176, 5);
    spawnEffect(272, 304, 6);
    playEffect(sounds.start123);
  } else if (phaseTimer == 30 || phaseTimer == 60) {
    spawnEffect(272, 304, phaseTimer == 30 ? 7 : 8);
    playEffect(sounds.start123);
  } else if (phaseTimer == 90) {
    playEffect(sounds.start);
    for (int kind = 9; kind <= 13; ++kind) spawnEffect(272, 304, kind);
  }
  phaseTimer += 1;
  updateEffects();
  drawStage();
  drawFighters();
  drawEffects();
  drawSidePanel();
  if (phaseTimer >= 150) {
    phase = PhasePlay;
    phaseTimer = 0;
  }
  skipState = 0;
  if (pausePressed()) pauseState = 1;
}

void runBattleScene() {
  updateMusic();
  if (pauseState != 0) {
    runPauseMenu();
    return;
  }
  switch (phase) {
    case PhaseRoundSetup:
      setupStandardRound();
      drawStage();
      drawSidePanel();
      timeLeft = matchSeconds;
      phase = PhaseReady;
      phaseTimer = 0;
      break;
    case PhaseReady:
      runReadyPhase();
      break;
    case PhasePlay:
      runPlayPhase();
      break;
    case PhaseJudge:
      runJudgePhase();
      break;
    case PhaseWinner:
    case PhaseNoWinner:
      runResultPhase();
      break;
    default:
      break;
  }
}

// The full-power battle builds its round in the frame loop and hands over
// to the battle handler from the next frame on.
void runFullPowerScene() {
  if (phase == PhaseRoundSetup) {
    setupFullPowerRound();
    drawStage();
    drawSidePanel();
    timeLeft = matchSeconds;
    phase = PhaseReady;
  } else if (phase >= PhaseReady && phase <= PhaseNoWinner) {
    runBattleScene();
  }
}
