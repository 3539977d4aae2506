// The end of a match with a goal: once a round's result has shown and a
// fighter has reached the goal, each fighter's figures and the winner big,
// then a rematch or the way back to the menu.
#include <cstdio>

#include "core/assets.h"
#include "core/draw.h"
#include "core/goal_words.h"
#include "core/match_state.h"
#include "core/names.h"
#include "core/pulse.h"
#include "core/screen_words.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "platform/platform.h"
#include "scenes/battle.h"
#include "scenes/menu.h"
#include "scenes/scenes.h"

namespace {

// The choices wait a second, so that a button held for the round's last
// bomb does not choose one.
constexpr int ResultsQuietFrames = 60;
constexpr int Confirm = PadButton1 | PadButton2 | PadPause;
constexpr int ChoiceX = 176, RematchY = 392, BackY = 424;
// The row cursor stands just before the centred words of each choice.
constexpr int RematchCursorX = 296, BackCursorX = 260;
constexpr int TableX = 112, TableY = 236, TableStep = 28;

// The winner's round picture at one and a half times its size, and the words.
void drawWinner(int slot) {
  drawRectStretched(64, 16, 256, 208, 128 * slot, 128, 128, 128, images.windraw, true);
  drawRect(272, 96, 0, goalWordY(GoalWordWinsTheMatch), GoalWordW, GoalWordH, images.select, true);
}

void drawFigures(const Match& m) {
  const uint32_t white = colorRGB(255, 255, 255), black = colorRGB(0, 0, 0);
  drawText(TableX + 96, TableY, "WINS    KILLS   OWN BOMBS   ITEMS", colorRGB(255, 230, 150), black);
  int row = 0;
  for (int slot = 0; slot < 4; ++slot) {
    if (!m.players.filled[slot]) continue;
    const int y = TableY + TableStep * (row + 1);
    drawRect(TableX, y - 4, MarkerW * slot, MarkerTop + MarkerLetterDy, MarkerW, MarkerLetterH, images.select, true);
    char line[64];
    std::snprintf(line, sizeof line, "%4d    %5d   %9d   %5d", m.players.fighter[slot].wins, m.tally.kills[slot],
                  m.tally.ownBombDeaths[slot], m.tally.itemsTaken[slot]);
    drawText(TableX + 96, y, line, white, black);
    ++row;
  }
}

void drawChoices(int frames, int choice) {
  drawRect(ChoiceX, RematchY, 0, goalWordY(GoalWordRematch), GoalWordW, GoalWordH, images.select, true);
  drawRect(ChoiceX, BackY, 0, goalWordY(GoalWordBackToMenu), GoalWordW, GoalWordH, images.select, true);
  if (frames < ResultsQuietFrames) return;
  drawRect(choice == 0 ? RematchCursorX : BackCursorX, choice == 0 ? RematchY : BackY, 192, 0, 32, 32,
           images.select, true);
  setBlendMode(BlendSub, pulse(0.2f, frames, 192));
  const int word = choice == 0 ? GoalWordRematch : GoalWordBackToMenu;
  drawRect(ChoiceX, choice == 0 ? RematchY : BackY, 0, goalWordY(word), GoalWordW, GoalWordH, images.select, true);
  setBlendMode(BlendNone, 0);
}

void backToMenu() {
  endMatch();
  timeLeft = 0;
  matchSeconds = 0;
  roundNumber = 0;
  pauseState = 0;
  enterScene(SceneMenu);
  phase = MenuEntry;
  phaseTimer = 0;
}

}  // namespace

void drawResults(const Match& m, const Show& s) {
  drawBattle(m, s, ShowItems | ShowFighters);
  drawFadeVeil(208);
  const int winner = matchWinner(m);
  if (winner >= 0) drawWinner(winner);
  drawFigures(m);
  drawChoices(m.round.phaseTimer, m.tally.choice);
}

void runResultsPhase() {
  phaseTimer += 1;
  updateEffects();
  animateBattle(match, show, ShowItems | ShowFighters);
  drawResults(match, show);
  const int pad = padState(PadKeyboardAndPad1);
  const int pressed = pad & ~tally.lastPad;
  tally.lastPad = pad;
  if (phaseTimer < ResultsQuietFrames) return;
  if ((pressed & PadUp) && tally.choice == 1) {
    tally.choice = 0;
    playEffect(sounds.ok);
  }
  if ((pressed & PadDown) && tally.choice == 0) {
    tally.choice = 1;
    playEffect(sounds.ok);
  }
  if ((pressed & Confirm) == 0) return;
  playEffect(sounds.ok);
  if (tally.choice == 0) startRematch();
  else backToMenu();
}
