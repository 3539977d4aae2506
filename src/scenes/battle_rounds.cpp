// Round set-up, the judge, the result display and leaving a match.
#include "arena/geometry.h"
#include "side_panel/side_panel.h"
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


// The survivor's picture and banner, or the draw banner when nobody or
// the clock decided the round.
void spawnResultDisplay(const BattleRules& rules) {
  Player* winner = firstAliveFighter(rules);
  if (timeLeft != 0 && winner != nullptr) {
    spawnEffect(ArenaWidth, 176, EffectWinner);
    // The portrait kinds must stay consecutive and in slot order: slot 2 shows EffectPortrait1 +
    // 2. The banner loops below likewise spawn every kind between their two ends.
    spawnEffect(-512, 176, EffectPortrait1 + winner->slot);
    for (int kind = EffectVictory; kind <= EffectVictoryEchoDown; ++kind)
      spawnEffect(ArenaMiddleX, 304, kind);
  } else {
    for (int kind = EffectDrawGame; kind <= EffectDrawGameEchoDown; ++kind)
      spawnEffect(ArenaMiddleX, ArenaMiddleY, kind);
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

// An open stage returns before the scattering, so it gets no soft blocks and no call to hideItems,
// though the hide counts are still set. Otherwise the layout is loaded first, since the blocks are
// scattered onto it.
void buildRoundStage(const BattleRules& rules) {
  setHideCounts(rules.hiddenItems);
  if (rules.openStage == 1) {
    loadStageLayout(openLayout);
    return;
  }
  loadStageLayout(cornerLayout);
  scatterSoftBlocks();
  hideItems();
}

void setupStandardRound() {
  beginRound(SceneStandard);
  buildRoundStage(StandardRules);
}

void setupFullPowerRound() {
  beginRound(SceneFullPower);
  buildRoundStage(FullPowerRules);
}

void runJudgePhase(const BattleRules& rules) {
  // Exactly one fighter left earns a win; with none, or with two or more, nobody's count changes.
  // The count of 1 is also what lets firstAliveFighter be used without a null test.
  if (aliveFighters(rules) == 1) {
    firstAliveFighter(rules)->wins += 1;
    phase = PhaseWinner;
  } else {
    phase = PhaseNoWinner;
  }
  showBattle(PlayLayers | (rules.easesPower == 1 ? EasePower : 0u));
}

// The fighters keep moving and animating while the result shows; bombs
// neither count nor show.
void runResultPhase(const BattleRules& rules) {
  updateFighters(rules.easesPower == 1);
  // The timer rises by one a call, so the display is spawned once in the phase.
  if (phaseTimer == 1) spawnResultDisplay(rules);
  ageItems();
  updateEffects();
  phaseTimer += 1;
  showBattle(ShowItems | ShowFighters | ShowEffects);
  // Counted from 0, the phase lasts 180 calls. The judge has already added the win, so matchWinner
  // sees it here.
  if (phaseTimer >= 180) {
    phase = matchWinner(match) >= 0 ? PhaseResults : PhaseRoundSetup;
    phaseTimer = 0;
  }
}

int matchWinner(const Match& m) {
  // Without this test a goal of 0 would be met by a fighter with no wins. If several fighters have
  // reached the goal, the lowest slot is returned.
  if (m.tally.goal <= 0) return -1;
  for (int slot = 0; slot < 4; ++slot) {
    if (m.players.filled[slot] && m.players.fighter[slot].wins >= m.tally.goal) return slot;
  }
  return -1;
}

void endMatch() {
  deleteAllFighters();
  clearEffects();
  clearItems();
  clearBombs();
  stopMusic();
}
