// Title screen, setup-menu and pause words, and the two intro logos.
#include "core/goal_words.h"
#include "palette.h"
#include "sheets.h"
#include "text.h"

#include <algorithm>
#include <cstdlib>

WordStyle menuStyle(int pt) {
  WordStyle st;
  st.face = Face::Sans;
  st.pt = pt;
  st.top = pal::White;
  st.bottom = pal::Silver;
  st.bands = 2;
  st.edge = pal::Ink;
  st.edgeWidth = 1;
  st.shadow = pal::Dusk;
  st.shadowDx = 1;
  st.shadowDy = 2;
  return st;
}

Box drawOnBase(Canvas& c, int x, int base, int w, const char* text, const WordStyle& st, Align a) {
  WordStyle fixed = st;
  fixed.pt = fittedPt(Box{x, 0, w, 30}, text, st);
  const int inkH = textMask(text, st.face, fixed.pt).h;
  const int e = rimWidth(st);
  const int fullH = inkH + 2 * e + std::abs(st.shadowDy);
  return drawWord(c, Box{x, base - inkH + 1 - e, w, fullH}, text, fixed, a);
}

WordStyle accentStyle(int pt, Colour top, Colour bottom) {
  WordStyle st = menuStyle(pt);
  st.top = top;
  st.bottom = bottom;
  return st;
}

namespace {

// A framed picture card with a caption plate over its lower part.
void modePanel(Canvas& c, int ox, int oy, Colour col) {
  fillRect(c, ox + 2, oy, 188, 256, pal::Ink);
  fillRect(c, ox, oy + 2, 192, 252, pal::Ink);
  fillRect(c, ox + 3, oy + 3, 186, 250, shade(col, 0.55f));
  fillRect(c, ox + 6, oy + 6, 180, 200, shade(col, 0.85f));
  fillRect(c, ox + 6, oy + 6, 180, 3, shade(col, 1.3f));
  ditherRect(c, ox + 6, oy + 9, 180, 197, shade(col, 0.7f));
}

void captionPlate(Canvas& c, Box b, const char* text, Colour col) {
  fillRect(c, b.x + 1, b.y, b.w - 2, b.h, pal::Ink);
  fillRect(c, b.x, b.y + 1, b.w, b.h - 2, pal::Ink);
  fillRect(c, b.x + 2, b.y + 2, b.w - 4, b.h - 4, shade(col, 0.45f));
  fillRect(c, b.x + 2, b.y + 2, b.w - 4, 2, shade(col, 0.9f));
  drawWord(c, Box{b.x + 4, b.y + 2, b.w - 8, b.h - 4}, text, accentStyle(16, pal::White, pal::Cream));
}

void standardArt(Canvas& c, int ox, int oy) {
  const Canvas tiles = stageSheet(false);
  const int layout[5][5] = {{1, 1, 1, 1, 1}, {1, 0, 0, 2, 1}, {1, 0, 1, 2, 1}, {1, 2, 0, 0, 1}, {1, 1, 1, 1, 1}};
  for (int r = 0; r < 5; ++r)
    for (int col = 0; col < 5; ++col)
      blitRegion(c, ox + 16 + 32 * col, oy + 16 + 32 * r, tiles, Box{32 * layout[r][col], 0, 32, 32});
  const Canvas bombs = bombSheet();
  blit(c, fighterFrame(0, 2, 0), ox + 48, oy + 48);
  blitRegion(c, ox + 48, oy + 112, bombs, Box{0, 0, 32, 32});
  blit(c, fighterFrame(3, 1, 1), ox + 112, oy + 112);
}

void eventArt(Canvas& c, int ox, int oy) {
  Canvas giant = makeCanvas(128, 128);
  drawGiantBomb(giant, 0, 0);
  blit(c, giant, ox + 32, oy + 20);
  const Canvas items = itemSheet();
  const int shown[4] = {10, 13, 16, 18};
  for (int i = 0; i < 4; ++i) blitRegion(c, ox + 20 + 40 * i, oy + 156, items, Box{32 * (shown[i] % 8), 32 * (shown[i] / 8), 32, 32});
}

void fullPowerArt(Canvas& c, int ox, int oy) {
  const Canvas items = itemSheet();
  const int shown[6] = {6, 1, 2, 3, 4, 5};
  for (int i = 0; i < 6; ++i) {
    const int x = ox + 20 + 40 * (i % 4) + (i >= 4 ? 40 : 0), y = oy + (i < 4 ? 20 : 156);
    blitRegion(c, x, y, items, Box{32 * shown[i], 0, 32, 32});
  }
  const Canvas big = upscale(fighterFrame(2, 2, 0), 2);
  blit(c, big, ox + 64, oy + 74);
  const Canvas small = upscale(fighterFrame(1, 0, 1), 1);
  blit(c, small, ox + 26, oy + 104);
  blit(c, fighterFrame(3, 1, 3), ox + 134, oy + 104);
}

// Numbers on the options page are drawn a cell (32 pixels) per digit. Each
// digit is widened to fill its cell, so the digits of a number stand as
// close as the letters of a word and every value starts at the column the
// words start at.
constexpr int DigitInkW = 26, DigitInkH = 24;

void drawWideDigit(Canvas& c, int cellX, int cellY, int d, const WordStyle& st) {
  const char text[2] = {char('0' + d), 0};
  const int pt = 40;
  const Mask zero = textMask("0", st.face, pt);
  const Mask m = textMask(text, st.face, pt);
  const int h = std::max(1, m.h * DigitInkH / zero.h);
  // the ink's left edge where the words' is (cell x 3), its foot on the baseline
  paintMask(c, cellX + 3, cellY + RowBase + 1 - h, stretchMask(m, DigitInkW, h), st);
}

// A small joypad after the word "PAD" bridges the gap to the pad's number,
// which the game draws 80 pixels into the value column. It is left out when
// the word leaves it no room before that.
void padPictogram(Canvas& c, int ox, int oy, int limit) {
  if (ox + 18 > limit) return;
  Canvas k = makeCanvas(18, 14);
  fillRect(k, 1, 3, 16, 9, pal::Silver);
  fillRect(k, 3, 1, 12, 12, pal::Silver);
  fillRect(k, 3, 6, 5, 1, pal::Ink);
  fillRect(k, 5, 4, 1, 5, pal::Ink);
  fillRect(k, 11, 5, 2, 2, pal::Red);
  fillRect(k, 13, 8, 2, 2, pal::Blue);
  outline(k, Box{0, 0, 18, 14}, pal::Ink);
  blit(c, k, ox, oy);
}

void selectLabels(Canvas& c) {
  // digits 1 to 4 double as the fighter numbers, with the letter after them
  // in the next cell: drawn wide, "1P" reads as one word
  const WordStyle digit = accentStyle(24, pal::Cream, pal::Amber);
  for (int i = 0; i < 4; ++i) drawWideDigit(c, 32 * i, 0, i + 1, digit);
  drawWideDigit(c, 384, 0, 5, digit);
  drawWideDigit(c, 416, 0, 6, digit);
  drawOnBase(c, 129, RowBase, 29, "P", accentStyle(30, pal::Cream, pal::Amber));
  // the row cursor: an arrow pointing at the labels
  const float arrow[] = {8, 7, 26, 16, 8, 25, 12, 16};
  Canvas cur = makeCanvas(32, 32);
  fillPolygon(cur, arrow, 4, pal::Yellow);
  fillRect(cur, 10, 12, 4, 3, pal::Cream);
  outline(cur, Box{0, 0, 32, 32}, pal::Ink);
  blit(c, cur, 192, 0);
  drawOnBase(c, 226, RowBase, 60, "ON", accentStyle(24, pal::Lime, pal::Leaf));
  drawOnBase(c, 290, RowBase, 92, "OFF", accentStyle(24, pal::Coral, pal::Red));
  const char* rows[] = {"SPEED LIMIT", "FALLING BOMBS", "MATCH LENGTH", "START!", "KEYBOARD 1", "KEYBOARD 2",
                        "KEYBOARD 3",  "- NONE -",      "COMPUTER",     "PAD"};
  for (int i = 0; i < 10; ++i) {
    WordStyle st = menuStyle(24);
    if (i == 3) st = accentStyle(26, pal::Cream, pal::Amber);
    if (i == 7) st = accentStyle(24, pal::Grey, pal::Slate);
    if (i == 8) st = accentStyle(24, pal::Ice, pal::Sky);
    const int w = i == 9 ? 78 : 316;  // the joypad number follows 80 pixels in
    const Box ink = drawOnBase(c, 2, 32 + 32 * i + RowBase, w, rows[i], st);
    if (i == 9) padPictogram(c, ink.x + ink.w + 3, 32 + 32 * i + RowBase - 13, w);
  }
  for (int d = 0; d < 10; ++d) drawWideDigit(c, 32 * d, 352, d, digit);
  drawWord(c, Box{2, 385, 124, 30}, "PAUSE", accentStyle(26, pal::Cream, pal::Yellow));
  drawWord(c, Box{2, 417, 92, 30}, "RESUME", menuStyle(20));
  drawWord(c, Box{2, 449, 188, 30}, "BACK TO TITLE", menuStyle(20));
}

}  // namespace

Canvas titleSheet() {
  Canvas c = makeCanvas(608, 384);
  WordStyle title;
  title.face = Face::Sans;
  title.pt = 40;
  title.scale = 3;
  title.top = pal::Cream;
  title.bottom = pal::Orange;
  title.bands = 5;
  title.edge = pal::Ink;
  title.edgeWidth = 3;
  title.shadow = pal::Maroon;
  title.shadowDx = 5;
  title.shadowDy = 5;
  drawWord(c, Box{4, 2, 568, 92}, "QUENTARISO", title);
  // Any button of the pad goes on from the title; the prompt names the two
  // a player reaches for first.
  drawWord(c, Box{2, 97, 188, 30}, "PRESS Z OR ENTER", accentStyle(20, pal::White, pal::Ice));
  drawWord(c, Box{194, 97, 220, 30}, "LET'S BATTLE!", accentStyle(24, pal::Cream, pal::Amber));
  fillRect(c, 576, 0, 32, 32, pal::Black);
  constexpr Colour cols[3] = {pal::Purple, pal::Green, pal::Orange};
  for (int i = 0; i < 3; ++i) modePanel(c, 192 * i, 128, cols[i]);
  eventArt(c, 0, 128);
  standardArt(c, 192, 128);
  fullPowerArt(c, 384, 128);
  captionPlate(c, Box{16, 336, 160, 32}, "EVENT BATTLE", cols[0]);
  captionPlate(c, Box{192, 336, 192, 32}, "STANDARD BATTLE", cols[1]);
  captionPlate(c, Box{416, 336, 128, 32}, "FULL POWER", cols[2]);
  return c;
}

Canvas selectSheet() {
  Canvas c = makeCanvas(448, SelectSheetH);
  selectLabels(c);
  drawKeyHelp(c);
  drawNetWords(c);
  drawScreenWords(c);
  drawOnlineWords(c);
  drawGoalWords(c);
  return c;
}

Canvas logoSheet() {
  const Colour back = pal::Night;
  Canvas c = makeCanvas(320, 256);
  fillRect(c, 0, 0, 320, 160, back);
  // the four fighters in a row over the team's name
  for (int i = 0; i < 4; ++i) blit(c, upscale(fighterFrame(i, 2, (i & 1) * 2), 2), 30 + 66 * i, 6);
  fillRect(c, 24, 74, 272, 3, pal::Amber);
  WordStyle team = accentStyle(26, pal::White, pal::Ice);
  team.edgeWidth = 2;
  drawWord(c, Box{8, 80, 304, 44}, "TEAM QUENTARISO", team);
  drawWord(c, Box{8, 126, 304, 28}, "PRESENTS", accentStyle(16, pal::Silver, pal::Grey));
  fillRect(c, 0, 160, 256, 96, back);
  WordStyle big = accentStyle(18, pal::Cream, pal::Amber);
  big.scale = 2;
  big.edgeWidth = 2;
  drawWord(c, Box{6, 166, 244, 50}, "4 FIGHTERS", big);
  drawBombIcon(c, 40, 234, 11, pal::Ink, pal::Slate, true);
  drawWord(c, Box{60, 218, 190, 34}, "ONE ARENA", accentStyle(24, pal::Ice, pal::Sky));
  fillRect(c, 256, 160, 32, 32, back);
  return c;
}
