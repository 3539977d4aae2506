// Round banners: ready, countdown, start signal (READY_GO) and the results
// with a picture of each player (windraw).
#include "palette.h"
#include "sheets.h"
#include "text.h"

namespace {

// The banners slide over every stage and the start signal is drawn under
// its own fading echoes, so the fill alone cannot carry the word: a thin ink
// outline inside a broad dark band keeps the letters apart from bright
// bricks, from a dark court floor and from the echoes' fills.
constexpr int BannerEdge = 2, BannerHalo = 3, BannerRim = BannerEdge + BannerHalo;

WordStyle bannerStyle(Colour top, Colour bottom, Colour band) {
  WordStyle st;
  st.face = Face::Sans;
  st.pt = 40;
  st.scale = 2;
  st.top = top;
  st.bottom = bottom;
  st.bands = 4;
  st.edge = pal::Ink;
  st.edgeWidth = BannerEdge;
  st.halo = band;
  st.haloWidth = BannerHalo;
  st.shadow = pal::Ink;
  st.shadowDx = 2;
  st.shadowDy = 3;
  return st;
}

// A rule under a banner word, the same width as the word, rimmed as thickly
// as the letters.
void underline(Canvas& c, Box word, Colour col, Colour band) {
  const int y = word.y + word.h + 6, x = word.x - 8, w = word.w + 16;
  fillRect(c, x + 2, y + 3, w, 2 + 2 * BannerRim, pal::Ink);
  fillRect(c, x, y, w, 2 + 2 * BannerRim, band);
  fillRect(c, x + BannerHalo, y + BannerHalo, w - 2 * BannerHalo, 2 + 2 * BannerEdge, pal::Ink);
  fillRect(c, x + BannerRim, y + BannerRim, w - 2 * BannerRim, 2, col);
}

void portrait(Canvas& c, int player, int ox, int oy) {
  setClip(c, Box{ox, oy, 128, 128});
  // the picture slides in over the stage too: ringed in ink like the words
  Canvas pic = makeCanvas(128, 128);
  blit(pic, upscale(fighterFrame(player, 2, 0), 3), 5, 5);
  for (int ring = 0; ring < 4; ++ring) outline(pic, Box{0, 0, 128, 128}, pal::Ink);
  blit(c, pic, ox, oy);
  const char* names[4] = {"1P", "2P", "3P", "4P"};
  constexpr Colour tags[4] = {pal::White, pal::Grey, pal::Sky, pal::Coral};
  WordStyle st = bannerStyle(pal::White, tags[player], pal::Ink);
  st.pt = 18;
  st.edgeWidth = 1;
  st.haloWidth = 2;
  st.shadowDx = st.shadowDy = 1;
  drawWord(c, Box{ox + 2, oy + 96, 94, 32}, names[player], st);
  clearClip();
}

}  // namespace

Canvas readyGoSheet() {
  Canvas c = makeCanvas(512, 512);
  // The two halves of the ready banner slide in from opposite sides and
  // meet: the word from the left, its rule from the right, each in a cell of
  // its own at the same place in it, so the word never shows twice.
  const Box ready = drawWord(c, Box{40, 8, 432, 100}, "READY?", bannerStyle(pal::Ice, pal::Sky, pal::Navy));
  underline(c, Box{ready.x, ready.y + 384, ready.w, ready.h}, pal::Sky, pal::Navy);
  const char* counts[3] = {"3", "2", "1"};
  constexpr Colour tops[3] = {pal::Ice, pal::Lime, pal::Cream};
  constexpr Colour bottoms[3] = {pal::Sky, pal::Leaf, pal::Coral};
  constexpr Colour bandsOf[3] = {pal::Navy, pal::Forest, pal::Maroon};
  for (int i = 0; i < 3; ++i) {
    WordStyle st = bannerStyle(tops[i], bottoms[i], bandsOf[i]);
    st.pt = 56;
    drawWord(c, Box{128 * i + 8, 136, 112, 112}, counts[i], st);
  }
  // brighter than the meadow's orange bricks, which it is often laid over
  WordStyle go = bannerStyle(pal::White, pal::Yellow, pal::Maroon);
  go.pt = 52;
  drawWord(c, Box{8, 264, 240, 112}, "GO!", go);
  return c;
}

Canvas resultSheet() {
  Canvas c = makeCanvas(512, 512);
  // the player's picture slides in on the right of this banner
  const Box win = drawWord(c, Box{40, 10, 412, 96}, "WINNER", bannerStyle(pal::Cream, pal::Amber, pal::Maroon));
  underline(c, win, pal::Yellow, pal::Maroon);
  for (int i = 0; i < 4; ++i) portrait(c, i, 128 * i, 128);
  const Box vic = drawWord(c, Box{24, 266, 464, 96}, "VICTORY!", bannerStyle(pal::Cream, pal::Yellow, pal::Maroon));
  underline(c, vic, pal::Amber, pal::Maroon);
  const Box draw = drawWord(c, Box{24, 394, 464, 96}, "DRAW GAME", bannerStyle(pal::White, pal::Silver, pal::Night));
  underline(c, draw, pal::Grey, pal::Night);
  return c;
}
