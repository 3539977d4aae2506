// A battle's picture: the changes made once a picture (the shake, the giant
// bombs' shiver, the walk cycle, the shown power, the damage gauges), and the
// drawing, which reads the match and changes nothing. A fast-forwarded frame
// makes the changes after every step and draws once.
#include "scenes/battle.h"

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "effects/effects.h"
#include "fighters/fighter_draw.h"
#include "fighters/player.h"
#include "stage_events/stage_events.h"
#include "items/items.h"
#include "side_panel/side_panel.h"
#include "platform/platform.h"

void easeShownPower(Player& p) {
  if (p.shownPower < p.power) p.shownPower += 1;
  if (p.shownPower < p.power) p.shownPower += 1;
  if (p.shownPower > p.power) p.shownPower -= 1;
  if (p.shownPower > p.power) p.shownPower -= 1;
}

void animateBattle(Match& m, Show& s, unsigned layers) {
  shakeStage(s);
  if (layers & ShowBombs) shiverGiantBombs(m.bombs, s);
  if (layers & ShowFighters) {
    for (int slot = 0; slot < 4; ++slot) {
      if (!m.players.filled[slot]) continue;
      Player& p = m.players.fighter[slot];
      if (layers & EasePower) easeShownPower(p);
      stepWalkCycle(p);
    }
  }
  drainDamageGauges(m, s);
}

void drawBattle(const Match& m, const Show& s, unsigned layers) {
  // Nothing would see the picture: every draw below only reads, and each
  // leaves the blend and brightness as it found them.
  if (!drawingWanted()) return;
  drawStage(m, s);
  if (layers & ShowItems) drawItems(m);
  if (layers & ShowBombs) drawBombs(m, s);
  if (layers & ShowFighters) {
    for (int slot = 0; slot < 4; ++slot) {
      if (const Player* p = playerAt(m, slot)) drawFighter(*p);
    }
    drawFighterMarks(m);
  }
  if (layers & ShowBombs) drawHeldBombs(m, s);
  if (layers & ShowMarkers) drawFighterMarkers(m);
  if (layers & ShowEffects) drawEffects(s);
  if (layers & ShowEvents) drawStageEvents(m);
  drawSidePanel(m, s);
}

void showBattle(unsigned layers) {
  animateBattle(match, show, layers);
  drawBattle(match, show, layers);
}
