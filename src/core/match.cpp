/*
 * Holds the two global records and resets, saves or restores each by assigning it whole, in place,
 * so references into them such as tally stay valid.
 */
#include "core/match.h"

#include "platform/platform.h"

Match match;
Show show;

void resetMatch() {
  // Held aside because the assignment below wipes it; put back last.
  const SetupChoices remembered = match.remembered;
  match = Match{};
  match.round.fallingBombs = 1;
  match.round.speedLimit = 4;
  match.rules = NoBattleRules;
  const SetupChoices defaults;
  MenuChoices& menu = match.menu;
  menu.mode = defaults.mode;
  for (int i = 0; i < 4; ++i) menu.controls[i] = defaults.controls[i];
  menu.speedLimit = defaults.speedLimit;
  menu.fallingBombs = defaults.fallingBombs;
  menu.seconds = defaults.seconds;
  menu.goal = defaults.goal;
  for (int& d : match.tally.downedBy) d = NobodyToBlame;
  // 0 is a real control source, the first keyboard.
  for (int& source : match.playerSetup.source) source = -1;
  match.remembered = remembered;
}

void resetShow() { show = Show{}; }

void saveMatch(MatchSave& out) {
  out.random = matchRandomState();
  out.match = match;
}

void restoreMatch(const MatchSave& in) {
  // Random draws after a restore then repeat those that followed the save.
  setMatchRandomState(in.random);
  match = in.match;
}

void saveShow(ShowSave& out) {
  out.random = showRandomState();
  out.show = show;
}

void restoreShow(const ShowSave& in) {
  setShowRandomState(in.random);
  show = in.show;
}
