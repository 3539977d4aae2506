// The side panel: backdrop tiles, player and status icons (flame_main), the
// digits and labels (flame_num) and the hit-point bars (gage).
#include <algorithm>

#include "core/sheet_map.h"
#include "palette.h"
#include "sheets.h"
#include "text.h"
#include "tiny_font.h"

namespace {

WordStyle labelStyle(int pt, Colour top, Colour bottom) {
  WordStyle st;
  st.face = Face::Sans;
  st.pt = pt;
  st.top = top;
  st.bottom = bottom;
  st.bands = 2;
  st.edge = pal::Ink;
  st.edgeWidth = 1;
  return st;
}

// A bevelled card covering one 96-pixel band of the panel.
void card(Canvas& c, int oy, Colour face) {
  fillRect(c, 0, oy, 256, 96, pal::Ink);
  fillRect(c, 2, oy + 2, 252, 92, shade(face, 0.6f));
  fillRect(c, 4, oy + 4, 248, 88, face);
  fillRect(c, 4, oy + 4, 248, 1, shade(face, 1.4f));
  fillRect(c, 4, oy + 4, 1, 88, shade(face, 1.25f));
  fillRect(c, 4, oy + 91, 248, 1, shade(face, 0.75f));
}

void playerBlock(Canvas& c) {
  card(c, 0, pal::Night);
  // two shelves: the player's row and the status row
  fillRect(c, 10, 8, 236, 40, pal::Dusk);
  fillRect(c, 10, 50, 236, 36, shade(pal::Dusk, 0.8f));
  fillRect(c, 10, 48, 236, 2, pal::Ink);
  ditherRect(c, 10, 8, 236, 40, shade(pal::Dusk, 1.12f));
}

// The rule between the match clock and the round counter. On this backdrop
// the time's "seconds" label ends at x 154, and the round label and a round
// number of three digits begin at x 172: the rule stands clear of all three.
constexpr int HeaderRule = 164;

void header(Canvas& c) {
  card(c, 96, pal::Navy);
  fillRect(c, 8, 100, 240, 40, shade(pal::Navy, 0.8f));
  fillRect(c, 8, 140, 240, 44, shade(pal::Navy, 0.65f));
  ditherRect(c, 8, 140, 240, 44, shade(pal::Navy, 0.55f));
  fillRect(c, HeaderRule, 104, 2, 76, pal::Ink);
}

void maxBadge(Canvas& c, int ox, int oy) {
  fillRect(c, ox + 6, oy + 21, 20, 9, pal::Ink);
  fillRect(c, ox + 7, oy + 22, 18, 7, pal::Red);
  drawTiny(c, ox + 8, oy + 23, "MAX", pal::White);
}

void clockIcon(Canvas& c, int ox, int oy) {
  Canvas k = makeCanvas(32, 32);
  fillCircle(k, 16, 17, 11, pal::Silver);
  fillCircle(k, 16, 17, 9, pal::White);
  fillRect(k, 14, 3, 4, 3, pal::Silver);
  thickLine(k, 16, 17, 16, 10, 2, pal::Ink);
  thickLine(k, 16, 17, 21, 19, 2, pal::Red);
  outline(k, Box{0, 0, 32, 32}, pal::Ink);
  blit(c, k, ox, oy);
}

Box titleBox(int title) { return Box{PanelTitleW * title + 2, PanelTitleY + 2, PanelTitleW - 4, 28}; }

}  // namespace

Canvas panelSheet() {
  Canvas c = makeCanvas(256, 256);
  playerBlock(c);
  header(c);
  for (int i = 0; i < 4; ++i) blit(c, fighterBust(i), 32 * i, 192);
  const int kinds[7] = {0, 1, 2, 3, 4, 5, 8};
  for (int i = 0; i < 7; ++i) drawItemIcon(c, 32 * i, 224, kinds[i]);
  maxBadge(c, 224, 224);
  return c;
}

Canvas numberSheet() {
  Canvas c = makeCanvas(512, 64);
  const char* digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // narrow glyphs: the panel draws numbers 16 to 24 pixels apart
  WordStyle st = labelStyle(26, pal::Cream, pal::Amber);
  const int pt = fittedPt(Box{8, 4, 16, 26}, "0", st);
  st.pt = pt;
  for (int d = 0; d < 10; ++d) drawWord(c, Box{32 * d + 8, 4, 16, 26}, digits[d], st);
  // "SEC" stands after the time at the digits' foot, in the left of its cell,
  // so that the rule right of it never touches it.
  drawWord(c, Box{322, 14, 28, 16}, "SEC", labelStyle(11, pal::Silver, pal::Grey), Align::Left);
  clockIcon(c, 352, 0);
  // Over the round number, right of the header's rule.
  drawWord(c, Box{414, 2, 76, 28}, "ROUND", labelStyle(16, pal::Ice, pal::Sky));
  // the battles' names at one size, each in the middle of its cell
  const char* titles[3] = {"STANDARD", "FULL POWER", "EVENT"};
  const WordStyle styles[3] = {labelStyle(16, pal::Lime, pal::Leaf), labelStyle(16, pal::Cream, pal::Amber),
                               labelStyle(16, pal::Lilac, pal::Pink)};
  int titlePt = 16;
  for (int t = 0; t < 3; ++t) titlePt = std::min(titlePt, fittedPt(titleBox(t), titles[t], styles[t]));
  for (int t = 0; t < 3; ++t) {
    WordStyle title = styles[t];
    title.pt = titlePt;
    drawWord(c, titleBox(t), titles[t], title);
  }
  return c;
}

Canvas gaugeSheet() {
  Canvas c = makeCanvas(256, 128);
  // short bar over a fighter's head: frame, then its fill
  fillRect(c, 0, 0, 32, 4, pal::Ink);
  fillRect(c, 1, 1, 30, 2, pal::Maroon);
  fillRect(c, 0, 5, 32, 1, pal::Lime);
  fillRect(c, 0, 6, 32, 1, pal::Leaf);
  // long bar: a trough the fills are laid into
  fillRect(c, 0, 38, 256, 20, pal::Ink);
  fillRect(c, 2, 40, 252, 16, pal::Slate);
  fillRect(c, 6, 42, 244, 12, pal::Night);
  fillRect(c, 6, 42, 244, 1, pal::Ink);
  const Colour fill[4] = {pal::Lime, pal::Leaf, pal::Leaf, pal::Green};
  const Colour lost[4] = {rgb(255, 200, 120), pal::Amber, pal::Orange, pal::Orange};
  for (int r = 0; r < 12; ++r) {
    fillRect(c, 8, 64 + 10 + r, 240, 1, fill[r / 3]);
    fillRect(c, 8, 96 + 10 + r, 240, 1, lost[r / 3]);
  }
  for (int x = 8; x < 248; x += 24) fillRect(c, x + 23, 64 + 10, 1, 12, pal::Green);
  return c;
}
