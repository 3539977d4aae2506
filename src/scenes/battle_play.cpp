// The play phase of a round: one update step per frame, or eight while a
// round without human fighters is fast-forwarded, and one picture.
#include "side_panel/side_panel.h"
#include "arena/stage.h"
#include "effects/effects.h"
#include "core/match_state.h"
#include "core/names.h"
#include "platform/platform.h"
#include "scenes/battle.h"
#include "items/items.h"
#include "bombs/bombs.h"
#include "computer/computer.h"

#include <initializer_list>

namespace {

// Once every 60 steps while the setting is on, one bomb falls for each of
// these marks that the clock has reached: one at 60 seconds, seven at 10.
void dropFallingBombs() {
  if (phaseTimer % 60 != 0 || fallingBombs != 1) return;
  for (float mark : {60.0f, 40.0f, 30.0f, 25.0f, 20.0f, 15.0f, 10.0f}) {
    if (timeLeft <= mark) dropRandomBomb();
  }
}

// Returns false when the round is over and the frame's remaining steps are dropped.
bool playStep() {
  ageItems();
  updateBombs();
  refreshDanger();
  updateEffects();
  updateFighters(false);
  tickMatchClock();
  dropFallingBombs();
  animateBattle(match, show, PlayLayers);
  return roundGoesOn(StandardRules);
}

}  // namespace

void tickMatchClock() {
  timeLeft -= 0.016f;
  if (timeLeft < 0) {
    // The rest of the frame still runs; the judge comes next frame.
    timeLeft = 0;
    phase = PhaseJudge;
    phaseTimer = 0;
  }
  phaseTimer += 1;
}

bool roundGoesOn(const BattleRules& rules) {
  if (aliveFighters(rules) <= 1) {
    phase = PhaseJudge;
    phaseTimer = 0;
    return false;
  }
  if (pausePressed()) openPauseMenu();
  return true;
}

void enterReadyPhase() {
  showBattle(0);
  timeLeft = matchSeconds;
  phase = PhaseReady;
  phaseTimer = 0;
}

int playStepsThisFrame(int& skip) {
  if (skip != -1) {
    skip = aliveHumanFighters();
    if (skip == 0 && keyHeld(Key::Space)) skip = -1;
  }
  return skip == -1 ? 8 : 1;
}

// However many steps the frame runs, it draws one picture.
void runPlayPhase() {
  const int steps = playStepsThisFrame(skipState);
  for (int i = 0; i < steps; ++i) {
    if (!playStep()) break;
  }
  drawBattle(match, show, PlayLayers);
  drawSkipText(skipState);
}
