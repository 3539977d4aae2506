// Round banners: ready, countdown, start signal (READY_GO) and the results
// with a picture of each player (windraw).
#include "palette.h"
#include "sheets.h"
#include "text.h"

namespace {

WordStyle bannerStyle(Colour top, Colour bottom, Colour shadow) {
  WordStyle st;
  st.face = Face::Sans;
  st.pt = 40;
  st.scale = 2;
  st.top = top;
  st.bottom = bottom;
  st.bands = 4;
  st.edge = pal::Ink;
  st.edgeWidth = 2;
  st.shadow = shadow;
  st.shadowDx = 4;
  st.shadowDy = 4;
  return st;
}

// A thin double rule under a banner word, the same width as the word.
void underline(Canvas& c, Box word, Colour col) {
  fillRect(c, word.x - 6, word.y + word.h + 7, word.w + 12, 4, pal::Ink);
  fillRect(c, word.x - 5, word.y + word.h + 8, word.w + 10, 2, col);
}

void portrait(Canvas& c, int player, int ox, int oy) {
  setClip(c, Box{ox, oy, 128, 128});
  const Canvas big = upscale(fighterFrame(player, 2, 0), 3);
  blit(c, big, ox + 1, oy + 2);
  const char* names[4] = {"1P", "2P", "3P", "4P"};
  constexpr Colour tags[4] = {pal::White, pal::Grey, pal::Sky, pal::Coral};
  WordStyle st = bannerStyle(pal::White, tags[player], pal::Ink);
  st.pt = 18;
  st.shadowDx = st.shadowDy = 2;
  drawWord(c, Box{ox + 2, oy + 96, 94, 32}, names[player], st);
  clearClip();
}

}  // namespace

Canvas readyGoSheet() {
  Canvas c = makeCanvas(512, 384);
  const Box ready = drawWord(c, Box{40, 8, 432, 100}, "READY?", bannerStyle(pal::Ice, pal::Sky, pal::Navy));
  underline(c, ready, pal::Sky);
  const char* counts[3] = {"3", "2", "1"};
  constexpr Colour tops[3] = {pal::Ice, pal::Lime, pal::Cream};
  constexpr Colour bottoms[3] = {pal::Sky, pal::Leaf, pal::Coral};
  for (int i = 0; i < 3; ++i) {
    WordStyle st = bannerStyle(tops[i], bottoms[i], pal::Ink);
    st.pt = 56;
    drawWord(c, Box{128 * i + 8, 136, 112, 112}, counts[i], st);
  }
  drawWord(c, Box{8, 264, 240, 112}, "GO!", bannerStyle(pal::Cream, pal::Orange, pal::Maroon));
  return c;
}

Canvas resultSheet() {
  Canvas c = makeCanvas(512, 512);
  // the player's picture slides in on the right of this banner
  const Box win = drawWord(c, Box{40, 10, 412, 96}, "WINNER", bannerStyle(pal::Cream, pal::Amber, pal::Maroon));
  underline(c, win, pal::Yellow);
  for (int i = 0; i < 4; ++i) portrait(c, i, 128 * i, 128);
  const Box vic = drawWord(c, Box{24, 266, 464, 96}, "VICTORY!", bannerStyle(pal::Cream, pal::Yellow, pal::Orange));
  underline(c, vic, pal::Amber);
  const Box draw = drawWord(c, Box{24, 394, 464, 96}, "DRAW GAME", bannerStyle(pal::White, pal::Silver, pal::Slate));
  underline(c, draw, pal::Grey);
  return c;
}
