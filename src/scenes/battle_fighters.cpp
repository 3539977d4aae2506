// The walks over the four fighter slots that the battle scenes share: who
// is still in play, and updating every present fighter.
#include "core/match_state.h"
#include "core/names.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "platform/platform.h"
#include "fighter_step/fighter_update.h"
#include "scenes/battle.h"

namespace {

// An empty slot counts as not alive. Unless the rules set aliveNeedsHp, a fighter at 0 hp still
// counts until its dead flag is 1.
bool alive(const Player* p, const BattleRules& rules) {
  if (p == nullptr || p->dead == 1) return false;
  return rules.aliveNeedsHp == 0 || p->hp > 0;
}

bool human(int slot) {
  int source = playerSetup.source[slot];
  return source != SourceComputer && source != SourceAbsent;
}

}  // namespace

int aliveFighters(const BattleRules& rules) {
  int count = 0;
  for (int slot = 0; slot < 4; ++slot) count += alive(playerAt(slot), rules) ? 1 : 0;
  return count;
}

int aliveHumanFighters() {
  int count = 0;
  for (int slot = 0; slot < 4; ++slot) {
    // Judged by StandardRules whichever battle asks. Dead humans drop out, so the count reaches 0,
    // and Space can start the fast-forward, while computer fighters play on.
    count += alive(playerAt(slot), StandardRules) && human(slot) ? 1 : 0;
  }
  return count;
}

Player* firstAliveFighter(const BattleRules& rules) {
  for (int slot = 0; slot < 4; ++slot) {
    if (alive(playerAt(slot), rules)) return playerAt(slot);
  }
  return nullptr;
}

void updateFighters(bool easePower) {
  for (int slot = 0; slot < 4; ++slot) {
    Player* p = playerAt(slot);
    if (p == nullptr) continue;
    if (easePower) easeShownPower(*p);
    updateFighter(*p);
  }
}

// True on every frame the key is down, not just the first.
bool pausePressed() { return (padState(PadKeyboardAndPad1) & PadPause) != 0; }

void openPauseMenu() {
  // Starts on "continue"; runBattlePhases turns to the menu from the next frame, so steps left in
  // this one still run.
  pauseState = 1;
  // EnterArmed stays clear, so letting go of this press confirms nothing.
  pauseHeld = PadPause;
}
