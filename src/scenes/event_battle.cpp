// Scene 4, the event battle: the same round machine as the other battles,
// with hit points, a shown power, items dropping and stage events.
#include "scenes/event_battle.h"

#include "arena/stage.h"
#include "core/match_state.h"
#include "core/names.h"
#include "fighters/player.h"
#include "music/music.h"
#include "panel/side_panel.h"
#include "scenes/battle.h"
#include "scenes/scenes.h"

void easeShownPower(Player& p) {
  if (p.shownPower < p.power) p.shownPower += 1;
  if (p.shownPower < p.power) p.shownPower += 1;
  if (p.shownPower > p.power) p.shownPower -= 1;
  if (p.shownPower > p.power) p.shownPower -= 1;
}

void runEventBattleScene() {
  updateMusic();
  if (pauseState != 0) {
    runPauseMenu(eventPauseFrames);
    return;
  }
  switch (phase) {
    case PhaseRoundSetup:
      setupEventRound();
      enterReadyPhase();
      break;
    case PhaseReady:
      runReadyPhase(EventRules, eventSkipState);
      break;
    case PhasePlay:
      runEventPlayPhase();
      break;
    case PhaseJudge:
      runJudgePhase(EventRules);
      break;
    case PhaseWinner:
    case PhaseNoWinner:
      runResultPhase(EventRules);
      break;
    default:
      break;
  }
}
