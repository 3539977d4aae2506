// Scenes 2 and 3: one round after another, each set up, counted down,
// played, judged and shown, until a fighter reaches the match's goal (then
// the results screen) or the players leave through the pause menu.
// The event battle shares the ready phase.
#include "scenes/battle.h"

#include "arena/geometry.h"
#include "side_panel/side_panel.h"
#include "arena/stage.h"
#include "effects/effects.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "music/music.h"
#include "platform/platform.h"
#include "scenes/scenes.h"

namespace {

// Banners slide in, the countdown runs 3, 2, 1 and the start signal shows.
void countDown() {
  if (phaseTimer == 0) {
    spawnEffect(ArenaWidth, 176, EffectReadyFromRight);
    spawnEffect(-512, 176, EffectReadyFromLeft);
    spawnEffect(ArenaMiddleX, 304, EffectCountThree);
    playEffect(sounds.start123);
  } else if (phaseTimer == 30 || phaseTimer == 60) {
    spawnEffect(ArenaMiddleX, 304, phaseTimer == 30 ? EffectCountTwo : EffectCountOne);
    playEffect(sounds.start123);
  } else if (phaseTimer == 90) {
    playEffect(sounds.start);
    for (int kind = EffectGo; kind <= EffectGoEchoDown; ++kind) spawnEffect(ArenaMiddleX, 304, kind);
  }
  phaseTimer += 1;
  updateEffects();
}

}  // namespace

// Nobody moves until the countdown is over. The event battle starts its
// play with phaseTimer 1, which shifts its drop and event checks by a step.
void runReadyPhase(const BattleRules& rules, int& skip) {
  countDown();
  showBattle(ShowFighters | ShowMarkers | ShowEffects | (rules.easesPower == 1 ? EasePower : 0u));
  if (phaseTimer >= 150) {
    phase = PhasePlay;
    phaseTimer = rules.firstPlayStep;
  }
  skip = 0;
  if (pausePressed()) openPauseMenu();
}

void runBattlePhases(const BattlePhases& battle) {
  updateMusic();
  if (pauseState != 0) {
    runPauseMenu(battle.pauseFrames);
    return;
  }
  switch (phase) {
    case PhaseRoundSetup:
      battle.setupRound();
      enterReadyPhase();
      break;
    case PhaseReady:
      runReadyPhase(battle.rules, battle.skip);
      break;
    case PhasePlay:
      battle.playPhase();
      break;
    case PhaseJudge:
      runJudgePhase(battle.rules);
      break;
    case PhaseWinner:
    case PhaseNoWinner:
      runResultPhase(battle.rules);
      break;
    case PhaseResults:
      runResultsPhase();
      break;
    default:
      break;
  }
}

void runBattleScene() {
  runBattlePhases({StandardRules, setupStandardRound, runPlayPhase, skipState, pauseFrames});
}

// The full-power battle builds its round in the frame loop and hands over
// to the battle handler from the next frame on.
void runFullPowerScene() {
  if (phase == PhaseRoundSetup) {
    setupFullPowerRound();
    showBattle(0);
    timeLeft = matchSeconds;
    phase = PhaseReady;
  } else if (phase >= PhaseReady && phase <= PhaseResults) {
    runBattleScene();
  }
}
