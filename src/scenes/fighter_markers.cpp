// The markers over the human fighters while a round counts down: each
// player's number in its fighter's colour, so everyone knows whom they
// steer before the fighters may move. The computer's fighters go unmarked.
// In play every fighter, the computer's too, carries its number small under
// its feet, so fighters of like colours are told apart by more than colour;
// with high contrast chosen, it carries its full marker over its head too.
#include "core/assets.h"
#include "core/names.h"
#include "core/net_view.h"
#include "core/screen_words.h"
#include "core/sight_choice.h"
#include "fighters/player.h"
#include "platform/platform.h"
#include "scenes/battle.h"
#include "scenes/net_screens.h"

namespace {

bool humanSlot(const Match& m, int slot) {
  const int source = m.playerSetup.source[slot];
  return source != SourceComputer && source != SourceAbsent;
}

}  // namespace

void drawFighterMarkers(const Match& m) {
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = playerAt(m, slot);
    if (p == nullptr || p->dead == 1 || !humanSlot(m, slot)) continue;
    // the pointer's tip just over the fighter's head
    drawRect(p->x + MarkerX, p->y + MarkerY, MarkerW * slot, MarkerTop, MarkerW, MarkerH, images.select, true);
    // in a networked match, the name of the player at the machine that steers
    // it: over the marker, or under the fighter's feet where the screen's
    // top edge leaves no room over it (the top row)
    if (netView.active) {
      const int over = p->y + MarkerY - 16, under = p->y + 34;
      drawMachineNameCentred(p->x + MarkerX + MarkerW / 2, over >= 0 ? over : under, netView.owners[slot]);
    }
  }
}

void drawFighterMarks(const Match& m) {
  for (int slot = 0; slot < 4; ++slot) {
    const Player* p = playerAt(m, slot);
    if (p == nullptr || p->dead == 1) continue;
    if (sightChoice.highContrast) {
      drawRect(p->x + MarkerX, p->y + MarkerY, MarkerW * slot, MarkerTop, MarkerW, MarkerH, images.select, true);
    }
    const int x = p->x + FootMarkX, y = p->y + FootMarkY;
    drawRectStretched(x, y, x + FootMarkW, y + FootMarkH, MarkerW * slot, MarkerTop, MarkerW, MarkerLetterH,
                      images.select, true);
  }
}

// In a battle of computers alone: the fast-forward line, lettered like the
// arena's own signs, in the middle of the arena's top wall.
void drawSkipText(int skip) {
  if (skip == 0) drawRect(SkipLineX, SkipLineY, 0, screenLineY(LineSkip), ScreenLineW, ScreenLineH, images.select, true);
}
