// Contact sheet: every asset sheet at twice its size on a checkerboard, with
// each rectangle the game draws outlined and named, followed by mock-ups of
// the game's screens put together at the game's own positions.
//
//   contactsheet <folder with DATA/> <output png>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "canvas.h"
#include "mockups.h"
#include "palette.h"
#include "core/sheet_map.h"
#include "text.h"

namespace {

// Loads all sheets named in sheetNames, turns mock-up screens and then the sheets themselves into
// panels, and packs these onto one page saved as a PNG. The sheets are read completely before any
// mock-up is built, because the mock-ups look them up by name. Panel order is page order, so the
// screens come first.
constexpr int PageWidth = 2600;
constexpr int Gap = 24;

Canvas checkerboard(int w, int h) {
  Canvas c = makeCanvas(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.px[size_t(y * w + x)] = ((x / 8 + y / 8) & 1) ? rgb(96, 98, 110) : rgb(120, 122, 134);
  return c;
}

WordStyle smallLabel(int pt, Colour col) {
  WordStyle st;
  st.pt = pt;
  st.top = st.bottom = col;
  st.edge = pal::Ink;
  return st;
}

Canvas sheetPanel(const std::string& name, const Canvas& sheet) {
  const Canvas big = upscale(sheet, 2);
  // A margin of 4 on the left, right and bottom and 36 on top for the title; the frames and tags
  // below repeat the offsets 4 and 36.
  Canvas panel = makeCanvas(big.w + 8, big.h + 40, rgb(40, 40, 52));
  drawWord(panel, Box{4, 2, panel.w - 8, 32},
           (name + "  " + std::to_string(sheet.w) + "x" + std::to_string(sheet.h)).c_str(), smallLabel(16, pal::White),
           Align::Left);
  Canvas bg = checkerboard(big.w, big.h);
  blit(bg, big, 0, 0);
  blit(panel, bg, 4, 36);
  constexpr Colour marks[3] = {rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 0)};
  int n = 0;
  for (const SheetRect& r : sheetRects) {
    if (name != r.sheet) continue;
    // n counts only this sheet's rectangles, so entries that follow each other on it differ in
    // colour.
    const Colour col = marks[n++ % 3];
    for (int i = 0; i < r.count; ++i) frameRect(panel, 4 + 2 * (r.x + r.w * i), 36 + 2 * r.y, 2 * r.w, 2 * r.h, col);
    const int tw = std::min(2 * r.w * r.count, 200);
    Box tag{4 + 2 * r.x + 2, 36 + 2 * r.y + 2, tw - 4, 18};
    drawWord(panel, tag, r.label, smallLabel(10, col), Align::Left);
  }
  return panel;
}

// Shelf packing: panels left to right, a new shelf when the page is full.
Canvas pack(const std::vector<Canvas>& panels) {
  // Places are worked out first, as the page height is known only after the last shelf.
  int x = Gap, y = Gap, shelf = 0, height = 0;
  std::vector<std::pair<int, int>> at;
  for (const Canvas& p : panels) {
    // Two panels 1300 wide don't share a shelf: the second would end at 1348 + 1300 + 24 = 2672.
    // The test x > Gap lets a panel wider than the page stay on the shelf it opens instead of
    // leaving an empty one.
    if (x + p.w + Gap > PageWidth && x > Gap) {
      x = Gap;
      y += shelf + Gap;
      shelf = 0;
    }
    at.emplace_back(x, y);
    x += p.w + Gap;
    shelf = std::max(shelf, p.h);
    height = std::max(height, y + p.h + Gap);
  }
  Canvas page = makeCanvas(PageWidth, height, rgb(24, 22, 32));
  for (size_t i = 0; i < panels.size(); ++i) blit(page, panels[i], at[i].first, at[i].second);
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: contactsheet <game folder> <output png>\n");
    return 2;
  }
  // No SDL subsystem is asked for, so no display is needed. IMG_Init returns the formats it has
  // ready, hence the test of the PNG bit.
  if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || !openFonts()) {
    std::fprintf(stderr, "contactsheet: SDL: %s\n", SDL_GetError());
    return 1;
  }
  std::map<std::string, Canvas> sheets;
  std::vector<Canvas> panels;
  for (const char* name : sheetNames) {
    Canvas sheet;
    if (!loadPng(std::string(argv[1]) + "/DATA/" + name + ".png", sheet)) {
      std::fprintf(stderr, "contactsheet: cannot read %s.png\n", name);
      return 1;
    }
    sheets[name] = sheet;
  }
  for (const Canvas& screen : mockupScreens(sheets)) {
    Canvas framed = makeCanvas(screen.w + 8, screen.h + 8, pal::Ink);
    blit(framed, screen, 4, 4);
    panels.push_back(framed);
  }
  for (const char* name : sheetNames) panels.push_back(sheetPanel(name, sheets[name]));
  const Canvas page = pack(panels);
  const bool ok = savePng(page, argv[2]);
  // Fonts are closed and the libraries shut down in the reverse order of their start, after the
  // page has been saved.
  closeFonts();
  IMG_Quit();
  SDL_Quit();
  if (!ok) std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[2]);
  return ok ? 0 : 1;
}
