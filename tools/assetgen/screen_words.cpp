// The screens' own words at the foot of the `select` sheet: the key lines,
// the markers over the fighters, the help page's heading, lines and item
// words. The words come from the table the game picks the strips by.
#include "core/screen_words.h"

#include "palette.h"
#include "sheets.h"
#include "text.h"

namespace {

// Warm lettering on a dark band, like the arena's own signs, for the line
// that stands in the arena's top wall.
WordStyle wallStyle() {
  WordStyle st = accentStyle(16, pal::Cream, pal::Amber);
  st.halo = pal::Ink;
  st.haloWidth = 1;
  st.shadowDy = 1;
  return st;
}

void drawLines(Canvas& c) {
  StripLine lines[ScreenLineCount];
  for (int i = 0; i < ScreenLineCount; ++i)
    lines[i] = {screenLines[i].words, 0, screenLineY(i), screenLines[i].centred};
  // the skip line is lettered as part of the arena; the others as the key help
  drawStripLines(c, lines, LineSkip, ScreenLineW, ScreenLineH, helpStyle(), 14);
  drawStripLines(c, lines + LineSkip, 1, ScreenLineW, ScreenLineH, wallStyle(), 16);
  drawStripLines(c, lines + LineSkip + 1, ScreenLineCount - LineSkip - 1, ScreenLineW, ScreenLineH, helpStyle(), 14);
}

// Each fighter's number in its suit's colours, with a small pointer under
// it: hung over a fighter it says which one is whose.
WordStyle markerStyle(int player) {
  constexpr Colour tops[4] = {pal::White, rgb(132, 128, 156), pal::Sky, pal::Coral};
  constexpr Colour bottoms[4] = {pal::Silver, rgb(74, 70, 92), pal::Blue, pal::Red};
  WordStyle st = accentStyle(20, tops[player], bottoms[player]);
  st.halo = player == 1 ? pal::Silver : pal::Ink;
  st.haloWidth = 1;
  return st;
}

void drawMarkers(Canvas& c) {
  const char* names[4] = {"1P", "2P", "3P", "4P"};
  for (int i = 0; i < 4; ++i) {
    const int ox = MarkerW * i;
    drawWord(c, Box{ox + 2, MarkerTop + 1, MarkerW - 4, MarkerH - 9}, names[i], markerStyle(i));
    Canvas k = makeCanvas(14, 9);
    const float tip[] = {2, 1, 12, 1, 7, 7};
    fillPolygon(k, tip, 3, markerStyle(i).bottom);
    outline(k, Box{0, 0, 14, 9}, markerStyle(i).halo);
    blit(c, k, ox + 25, MarkerTop + 23);
  }
}

void drawItemWords(Canvas& c) {
  StripLine lines[ItemKinds];
  for (int k = 0; k < ItemKinds; ++k) lines[k] = {itemWords[k], itemWordX(k), itemWordY(k), false};
  drawStripLines(c, lines, ItemKinds, ItemWordW, ItemWordH, helpStyle(), 14);
}

}  // namespace

void drawScreenWords(Canvas& c) {
  drawLines(c);
  drawMarkers(c);
  drawOnBase(c, 2, HelpHeadingY + RowBase, HelpHeadingW - 4, "KEYS AND ITEMS", accentStyle(24, pal::Cream, pal::Amber),
             Align::Centre);
  drawItemWords(c);
}
