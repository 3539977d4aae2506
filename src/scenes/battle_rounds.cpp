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

void resetFighter(Player& p, int battleScene) {
  if (battleScene == SceneFullPower) resetFighterFullPower(p);
  else if (battleScene == SceneEvent) resetFighterEvent(p);
  else resetFighterStandard(p);
}

void redrawRound() {
  drawStage();
  drawItems();
  drawFighters(false);
  drawEffects();
  drawSidePanel();
}

// The survivor's picture and banner, or the draw banner when nobody or
// the clock decided the round.
void spawnResultDisplay(BattleRules rules) {
  Player* winner = firstAliveFighter(rules);
  if (timeLeft != 0 && winner != nullptr) {
    spawnEffect(544, 176, EffectWinner);
    spawnEffect(-512, 176, EffectPortrait1 + winner->slot);
    for (int kind = EffectVictory; kind <= EffectVictoryEchoDown; ++kind)
      spawnEffect(272, 304, kind);
  } else {
    for (int kind = EffectDrawGame; kind <= EffectDrawGameEchoDown; ++kind)
      spawnEffect(272, 240, kind);
  }
}

}  // namespace

void beginRound(int battleScene) {
  roundNumber += 1;
  for (int slot = 0; slot < 4; ++slot) {
    if (Player* p = playerAt(slot)) resetFighter(*p, battleScene);
  }
  for (int slot = 0; slot < 4; ++slot) {
    if (Player* p = playerAt(slot)) placeAtStartCorner(*p);
  }
  clearBombs();
  clearItems();
}

void setupStandardRound() {
  beginRound(SceneStandard);
  clearHideCounts();
  const int counts[7] = {10, 10, 10, 2, 2, 4, 1};
  for (int kind = 0; kind < 7; ++kind) stage.hideCount[kind] = counts[kind];
  loadStageLayout(cornerLayout);
  scatterSoftBlocks();
  hideItems();
}

void setupFullPowerRound() {
  beginRound(SceneFullPower);
  clearHideCounts();
  loadStageLayout(openLayout);
}

void runJudgePhase(BattleRules rules) {
  if (aliveFighters(rules) == 1) {
    firstAliveFighter(rules)->wins += 1;
    phase = PhaseWinner;
  } else {
    phase = PhaseNoWinner;
  }
  drawStage();
  drawItems();
  drawBombs();
  drawFighters(rules == EventRules);
  drawEffects();
  drawSidePanel();
}

// The fighters keep moving and animating while the result shows; bombs
// neither count nor show.
void runResultPhase(BattleRules rules) {
  updateFighters(rules == EventRules);
  if (phaseTimer == 1) spawnResultDisplay(rules);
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
