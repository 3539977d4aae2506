// The moment a match begins: the menu's choices become the match settings,
// the fighters are created at their corners and the first stage is built.
#include "arena/stage.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "scenes/battle.h"
#include "scenes/event_battle.h"
#include "scenes/menu.h"
#include "scenes/scenes.h"

namespace {

void createFighters() {
  // beginRound adds 1 before each round, so the first one played is round 1.
  roundNumber = 0;
  phase = 0;
  deleteAllFighters();
  const int sheets[4] = {images.zindrop_siro, images.zindrop_kuro, images.zindrop_ao,
                         images.zindrop_aka};
  for (int slot = 0; slot < 4; ++slot) {
    // An absent slot gets no fighter, which is why the walks over the slots test for null.
    if (playerSetup.source[slot] != SourceAbsent) createFighter(sheets[slot], slot);
  }
  for (int slot = 0; slot < 4; ++slot) {
    if (Player* p = playerAt(slot)) placeAtStartCorner(*p);
  }
}

void finishStart() {
  phaseTimer = 0;
  pauseState = 0;
}

}  // namespace

void startStandardMatch() {
  createFighters();
  pictures.stageTiles = images.stagepanel;
  buildRoundStage(StandardRules);
  finishStart();
}

void startFullPowerMatch() {
  createFighters();
  // Full power is given already at the start; beginRound gives it again at each round's set-up.
  for (int slot = 0; slot < 4; ++slot) {
    if (Player* p = playerAt(slot)) resetFighterFullPower(*p);
  }
  pictures.stageTiles = images.stagepanel;
  buildRoundStage(FullPowerRules);
  finishStart();
}

void startEventMatch() {
  createFighters();
  pictures.stageTiles = images.stagepanel_veshkor;
  buildRoundStage(EventRules);
  finishStart();
}

namespace {

// Everything but who plays which fighter: a rematch keeps that as it stood,
// with the slots the computer took over from a machine that left.
void startWithPlayerSetup() {
  clearEffects();
  tally = MatchTally{};
  tally.goal = menuGoal;
  for (int& by : tally.downedBy) by = NobodyToBlame;
  timeLeft = static_cast<float>(menuSeconds);
  matchSeconds = static_cast<float>(menuSeconds);
  speedLimit = menuSpeedLimit;
  phase = 0;
  roundNumber = 0;
  phaseTimer = 0;
  fallingBombs = menuFallingBombs == 0 ? 1 : 0;
  if (menuMode == 0) {
    enterScene(SceneEvent);
    startEventMatch();
  } else if (menuMode == 1) {
    enterScene(SceneStandard);
    startStandardMatch();
  } else {
    enterScene(SceneFullPower);
    startFullPowerMatch();
  }
}

}  // namespace

void startChosenMatch() {
  for (int i = 0; i < 4; ++i) playerSetup.source[i] = menuControls[i];
  for (int i = 0; i < 4; ++i) playerSetup.strength[i] = menuStrength[i];
  startWithPlayerSetup();
}

void startRematch() { startWithPlayerSetup(); }
