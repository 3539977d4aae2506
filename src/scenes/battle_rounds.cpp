// Round set-up, the judge, the result display and leaving a match.
#include "panel/side_panel.h"
#include "arena/stage.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "core/match_state.h"
#include "core/names.h"
#include "platform/platform.h"
#include "scenes/battle.h"
#include "scenes/scenes.h"
#include "items/items.h"
#include "bombs/bombs.h"

namespace {

// Start of every round in both battles; only the fighters' powers differ.
void beginRound(bool fullPower) {
  roundNumber += 1;
  for (int slot = 0; slot < 4; ++slot) {
    Player* p = playerAt(slot);
    if (p != nullptr && fullPower) resetFighterFullPower(*p);
    if (p != nullptr && !fullPower) resetFighterStandard(*p);
  }
  for (int slot = 0; slot < 4; ++slot) {
    if (Player* p = playerAt(slot)) placeAtStartCorner(*p);
  }
  clearBombs();
  clearItems();
}

void redrawRound() {
  drawStage();
  drawItems();
  drawFighters();
  drawEffects();
  drawSidePanel();
}

// The survivor's picture and banner, or the draw banner when nobody or
// the clock decided the round.
void spawnResultDisplay() {
  Player* winner = firstAliveFighter();
  if (timeLeft != 0 && winner != nullptr) {
    spawnEffect(544, 176, 14);
    spawnEffect(-512, 176, 26 + winner->slot);
    for (int kind = 21; kind <= 25; ++kind) spawnEffect(272, 304, kind);
  } else {
    for (int kind = 16; kind <= 20; ++kind) spawnEffect(272, 240, kind);
  }
}

}  // namespace

void setupStandardRound() {
  beginRound(false);
  clearHideCounts();
  const int counts[7] = {10, 10, 10, 2, 2, 4, 1};
  for (int kind = 0; kind < 7; ++kind) stage.hideCount[kind] = counts[kind];
  loadStageLayout(cornerLayout);
  scatterSoftBlocks();
  hideItems();
}

void setupFullPowerRound() {
  beginRound(true);
  clearHideCounts();
  loadStageLayout(openLayout);
}

void runJudgePhase() {
  if (aliveFighters() == 1) {
    firstAliveFighter()->wins += 1;
    phase = PhaseWinner;
  } else {
    phase = PhaseNoWinner;
  }
  drawStage();
  drawItems();
  drawBombs();
  drawFighters();
  drawEffects();
  drawSidePanel();
}

void runResultPhase() {
  updateFighters();
  if (phaseTimer == 1) spawnResultDisplay();
  ageItems();
  updateEffects();
  phaseTimer += 1;
  redrawRound();
  if (phaseTimer >= 180) {
    phase = PhaseRoundSetup;
    phaseTimer = 0;
  }
}

void endMatch() {
  deleteAllFighters();
  clearEffects();
  clearItems();
  clearBombs();
  stopMusic();
}
