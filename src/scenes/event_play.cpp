// The event battle's play phase. The fighters move first and the world
// answers in the same step; items drop every two seconds of play, a stage
// event may begin every minute, and bombs fall thicker at the end.
#include <initializer_list>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "stage_events/stage_events.h"
#include "items/items.h"
#include "side_panel/side_panel.h"
#include "platform/platform.h"
#include "scenes/battle.h"
#include "scenes/event_battle.h"

namespace {

constexpr int FallPeriod = 60;
constexpr int DropPeriod = 120;
constexpr int EventPeriod = 3600;

// Once every 60 steps while the setting is on: one bomb for each mark the
// clock has reached, and eight more in the last ten seconds, up to 16.
void dropFallingBombs() {
  if (phaseTimer % FallPeriod != 0 || fallingBombs != 1) return;
  for (float mark : {60.0f, 45.0f, 40.0f, 35.0f, 30.0f, 25.0f, 20.0f, 15.0f}) {
    if (timeLeft <= mark) dropRandomBomb();
  }
  if (timeLeft > 10.0f) return;
  for (int i = 0; i < 8; ++i) dropRandomBomb();
}

constexpr unsigned EventPlayLayers = PlayLayers | ShowEvents;

// Returns false when the round is over and the frame's remaining steps are dropped.
bool playStep() {
  updateFighters(true);
  ageItems();
  updateBombs();
  refreshDanger();
  updateEffects();
  updateStageEvents();
  tickMatchClock();
  dropFallingBombs();
  if (phaseTimer % DropPeriod == 0) dropItemAtRandom(chooseDropKind());
  if (phaseTimer % EventPeriod == 0 && matchRandom(1) == 0) pickStageEvent();
  animateBattle(match, show, EventPlayLayers);
  return roundGoesOn(EventRules);
}

}  // namespace

int chooseDropKind() { return drawItemKind(&ItemRow::dropGate); }

void runEventPlayPhase() {
  const int steps = playStepsThisFrame(eventSkipState);
  for (int i = 0; i < steps; ++i) {
    if (!playStep()) break;
  }
  drawBattle(match, show, EventPlayLayers);
  drawSkipText(eventSkipState);
}
