// The event battle's round set-up: hit points, a richer stage and an empty
// event board.
#include "arena/stage.h"
#include "core/battle_rules.h"
#include "core/names.h"
#include "stage_events/stage_events.h"
#include "scenes/battle.h"
#include "scenes/scenes.h"

void setupEventRound() {
  beginRound(SceneEvent);
  // Events still warning when the last round ended never strike.
  clearStageEvents();
  buildRoundStage(EventRules);
}
