// The setup menu's picture: mode panels on top, option rows 384 pixels
// above them, all shifted down by the slide offset.
#include <cstring>

#include "effects/effects.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "core/net_view.h"
#include "core/goal_words.h"
#include "core/screen_words.h"
#include "core/draw.h"
#include "platform/platform.h"
#include "scenes/key_lines.h"
#include "scenes/menu.h"
#include "scenes/net_screens.h"

namespace {

void drawSelect(int x, int y, int sx, int sy, int w, int h) {
  drawRect(x, y, sx, sy, w, h, images.select, true);
}

// The chosen panel stands out steadily: the others are drawn darker and the
// menu's pointer stands in the gap before it, so it never looks less chosen
// than the rest.
constexpr int UnchosenBrightness = 120;
constexpr int PanelPointerDx = -40, PanelPointerDy = 112;

void drawModePanels(int y) {
  for (int mode = 0; mode < 3; ++mode) {
    int x = 64 + 240 * mode;
    int sx = 192 * mode;
    const bool chosen = mode == menuMode;
    if (!chosen) setDrawBrightness(UnchosenBrightness, UnchosenBrightness, UnchosenBrightness);
    drawRect(x, y, sx, 128, 192, 256, images.Title, true);
    if (!chosen) setDrawBrightness(255, 255, 255);
    if (chosen) drawSelect(x + PanelPointerDx, y + PanelPointerDy, 192, 0, 32, 32);
  }
}

void drawModeCaption(int y) {
  if (menuMode == 0) drawRect(32, y - 432, 16, 336, 160, 32, images.Title, true);
  if (menuMode == 1) drawRect(32, y - 432, 192, 336, 192, 32, images.Title, true);
  if (menuMode == 2) drawRect(32, y - 432, 416, 336, 128, 32, images.Title, true);
}

// A computer fighter's strength, after the word COMPUTER.
void drawStrength(int yr, int strength) {
  drawSelect(StrengthX, yr, 0, goalWordY(GoalWordNormal + strength), StrengthW, GoalWordH);
}

void drawControlRow(int r, int yr) {
  // the fighter's number in its colour, as its marker shows it in the arena
  drawSelect(64, yr + MarkerLetterDy, MarkerW * r, MarkerTop, MarkerW, MarkerLetterH);
  // a fighter of another machine of a networked game: that machine's name
  if (slotPlayedElsewhere(netView, r)) {
    drawSelect(448, yr, 0, netWordY(netMachineWord(netView.owners[r])), 320, 32);
    drawMachineName(OptionsNameX, yr + 8, netView.owners[r]);
    return;
  }
  int source = menuControls[r];
  if (source <= 2) {
    drawSelect(448, yr, 0, 160 + 32 * source, 320, 32);
  } else if (source <= 6) {
    drawSelect(448, yr, 0, 320, 320, 32);
    drawSelect(528, yr, 32 * (source - 3), 0, 32, 32);
  } else if (source == 7) {
    drawSelect(448, yr, 0, 288, 320, 32);
    if (rememberedSetup.menuVersion != MenuBeforeGoal) drawStrength(yr, menuStrength[r]);
  } else {
    drawSelect(448, yr, 0, 256, 320, 32);
  }
}

void drawSpeedRow(int yr) {
  drawSelect(64, yr, 0, 32, 320, 32);
  if (menuSpeedLimit <= 4) drawSelect(448, yr, 32 * (menuSpeedLimit - 1), 0, 32, 32);
  if (menuSpeedLimit == 5) drawSelect(448, yr, 384, 0, 32, 32);
  if (menuSpeedLimit == 6) drawSelect(448, yr, 416, 0, 32, 32);
}

void drawFallingBombsRow(int yr) {
  drawSelect(64, yr, 0, 64, 320, 32);
  if (menuFallingBombs == 0) drawSelect(448, yr, 224, 0, 64, 32);
  if (menuFallingBombs == 1) drawSelect(448, yr, 288, 0, 96, 32);
}

// Digits come from the row of numerals at the bottom of the sheet.
void drawLengthRow(int yr) {
  drawSelect(64, yr, 0, 96, 320, 32);
  int digits[3];
  int count = 0;
  if (menuSeconds >= 100) digits[count++] = menuSeconds / 100;
  digits[count++] = menuSeconds / 10 % 10;
  digits[count++] = menuSeconds % 10;
  for (int i = 0; i < count; ++i) drawSelect(448 + 32 * i, yr, 32 * digits[i], 352, 32, 32);
}

void drawGoalRow(int yr) {
  drawSelect(64, yr, 0, goalWordY(GoalWordMatchGoal), 320, 32);
  int index = GoalChoiceCount - 1;
  for (int i = 0; i < GoalChoiceCount; ++i) {
    if (goalChoices[i] == menuGoal) index = i;
  }
  drawSelect(448, yr, 0, goalWordY(goalChoiceWord(index)), 320, 32);
}

// The page's words lie on a plain night-blue band, so the floating icons
// pass behind them and show only in the margins. The band rides with the
// rows from the caption above them down to the mode panels.
constexpr int BandX = 16, BandW = ScreenWidth - 2 * BandX, BandAboveRows = 56, BandAlpha = 240;

void drawBand(int y) {
  const int top = y - 384 - BandAboveRows;
  setBlendMode(BlendAlpha, BandAlpha);
  drawRectStretched(BandX, top, BandX + BandW, y, 256, 160, 32, 32, images.logo, false);
  setBlendMode(BlendNone, 0);
}

void drawOptionRows(int y) {
  drawSelect(32, y - 384 + 32 * menuRow, 192, 0, 32, 32);
  for (int r = 0; r < 4; ++r) drawControlRow(r, y - 384 + 32 * r);
  drawSpeedRow(y - 384 + 32 * MenuRowSpeed);
  drawFallingBombsRow(y - 384 + 32 * MenuRowFallingBombs);
  drawLengthRow(y - 384 + 32 * MenuRowLength);
  drawSelect(64, y - 384 + 32 * MenuRowStart, 0, 128, 320, 32);
  if (rememberedSetup.menuVersion != MenuBeforeGoal) drawGoalRow(y - 384 + 32 * MenuRowGoal);
}

// The mode page's keys ride under its panels and leave with them.
void drawModeKeys(int y) {
  drawSelect(ModeKeysX, y + ModeKeysBelowTop, 0, screenLineY(LineModeKeys), ScreenLineW, ScreenLineH);
}

// Only the options page has rows to explain: the keys, and under them what
// the row does. Both ride with the rows as they slide in and darken with
// them in the fade-out.
void drawKeyHint(int y) {
  if (phase != MenuOptionsPage && phase != MenuFadeOut) return;
  const int line = menuHintLine(menuRow);
  const int rows = lastMenuRow(rememberedSetup.menuVersion) + 1;
  // Today's page says how a computer fighter's strength is changed.
  const bool strength = line == SourceComputer && rememberedSetup.menuVersion != MenuBeforeGoal;
  const int sy = strength ? ComputerHelpY : helpLineY(line);
  const int top = y - 384 + 32 * rows + HintBelowRows;
  // Keys the player changed are written out in place of the picture.
  if (line < SourceComputer && sourceRemapped(line)) {
    const KeyLine words = line <= SourceKeys3 ? keySetLine(line, keyMap().sets[line])
                                              : padLine(line - SourcePad1, keyMap().pads[line - SourcePad1]);
    drawText(HintX + 2, top + (HelpLineH - 16) / 2, words.text, colorRGB(255, 255, 255), colorRGB(0, 0, 0));
  } else {
    drawSelect(HintX, top, 0, sy, HelpLineW, HelpLineH);
  }
  const char* words = menuRowWords(menuRow);
  const int x = ScreenWidth / 2 - RowWordsPitch * (int)std::strlen(words) / 2;
  drawText(x, y - 384 + 32 * rows + RowWordsBelowRows, words, colorRGB(255, 230, 150), colorRGB(0, 0, 0));
}

void drawWarning() {
  if (phase != MenuOptionsPage) return;
  const MenuWarning w = optionsWarning();
  if (w.text[0] != 0) drawOverlayText(ScreenWidth / 2 - RowWordsPitch * (int)std::strlen(w.text) / 2, MenuWarningY, w.text, colorRGB(255, 200, 64));
}

}  // namespace

void drawSetupMenu(int t) {
  updateEffects();
  drawEffects(show);
  int y = static_cast<int>(menuSlide);
  drawBand(y);
  drawModePanels(y);
  drawModeCaption(y);
  drawModeKeys(y);
  drawOptionRows(y);
  drawKeyHint(y);
  drawWarning();
  if (phase == 1) drawFadeVeil(255 - 4 * t);
  if (phase == 4) drawFadeVeil(4 * t);
}
