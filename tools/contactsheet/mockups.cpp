// Mock-ups of the battle, event battle, banners, title, logos, menu pages and
// pause menu at 800 x 480, drawn the way the game draws them.
#include "mockups.h"

#include <algorithm>

#include "core/key_help.h"
#include "core/names.h"

namespace {

// Composes still pictures of the game by copying sheet cells onto an 800 x 480 canvas. A screen
// function makes a Screen, paints from back to front through draw and its helpers, and returns the
// canvas; later calls cover earlier ones, so their order is the layering. The playing field takes
// the left 544 pixels and battlePanel the 256 to its right. Sheets are found by name with at(),
// which throws if the map lacks one.
struct Screen {
  const std::map<std::string, Canvas>& sheets;
  Canvas c = makeCanvas(800, 480, rgb(0, 0, 0));
};

// One sub-rectangle, transparent pixels skipped, alpha-blended when alpha < 255.
void draw(Screen& s, const char* sheet, int sx, int sy, int w, int h, int dx, int dy, int alpha = 255,
          bool transparent = true) {
  const Canvas& src = s.sheets.at(sheet);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Colour p = get(src, sx + x, sy + y);
      if (transparent && !opaque(p)) continue;
      if (!inside(s.c, dx + x, dy + y)) continue;
      const Colour under = get(s.c, dx + x, dy + y);
      // The result is made opaque whatever alpha the source pixel had; with `transparent` false
      // even see-through source pixels are copied with their stored colour.
      put(s.c, dx + x, dy + y, alpha >= 255 ? (p | 0xFF000000u) : mix(under, p | 0xFF000000u, float(alpha) / 255.0f));
    }
}

// Darkens what is on the canvas so far; anything drawn afterwards keeps its full brightness.
void veil(Screen& s, int alpha) {
  for (Colour& p : s.c.px) p = mix(p, rgb(0, 0, 0), float(alpha) / 255.0f);
}

// Keeps the number centred on the place a single digit would take. 147 at x = 608 with spacing 24
// has n = 2, so the 7 goes to 632, then the 4 to 608 and the 1 to 584. Zero draws one digit; the
// value must not be negative.
void number(Screen& s, int value, int x, int y, int spacing) {
  int p = 10, n = 0;
  while (value >= p) { p *= 10; ++n; }
  int px = x + n * spacing - n * spacing / 2;
  for (int i = 0; i <= n; ++i) {
    draw(s, "flame_num", 32 * (value % 10), 0, 32, 32, px, y);
    px -= spacing;
    value /= 10;
  }
}

const char* const fighterSheets[4] = {"zindrop_siro", "zindrop_kuro", "zindrop_ao", "zindrop_aka"};

void stage(Screen& s, const char* sheet, bool soft) {
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 17; ++c) {
      // Code 1 goes to the border and to cells where row and column are both even, code 0 to the
      // rest.
      int code = (r == 0 || r == 14 || c == 0 || c == 16 || (r % 2 == 0 && c % 2 == 0)) ? 1 : 0;
      const bool corner = (r <= 2 || r >= 12) && (c <= 2 || c >= 14);
      // A fixed pattern instead of a random one, so the picture is the same on each run: row 1,
      // column 5 gives 72 % 10 = 2 and is filled, column 4 gives 9 and stays open. The 3 x 3 cells
      // in each corner are left out.
      if (soft && code == 0 && !corner && ((r * 7 + c * 13) % 10) < 6) code = 2;
      draw(s, sheet, 32 * (code % 8), 32 * (code / 8), 32, 32, 32 * c, 32 * r);
    }
}

void battlePanel(Screen& s, int scene) {
  // Five strips of 96 fill the height of 480: a header and one strip for each of the four
  // fighters.
  draw(s, "flame_main", 0, 96, 256, 96, 544, 0);
  for (int i = 1; i < 5; ++i) draw(s, "flame_main", 0, 0, 256, 96, 544, 96 * i);
  if (scene == 2) draw(s, "flame_num", 0, 32, 160, 32, 544, 8);
  if (scene == 3) draw(s, "flame_num", 160, 32, 96, 32, 544, 8);
  if (scene == 4) draw(s, "flame_num", 256, 32, 128, 32, 552, 8);
  draw(s, "flame_num", 352, 0, 32, 32, 552, 44);
  number(s, 147, 608, 44, 24);
  draw(s, "flame_num", 320, 0, 32, 32, 672, 44);
  draw(s, "flame_num", 384, 0, 128, 32, 680, 8);
  number(s, 3, 728, 44, 20);
  for (int i = 0; i < 4; ++i) {
    // Scene 4 has its own strip layout and skips the rest of the loop body.
    if (scene == 4) {
      const int y = 108 + 96 * i;
      draw(s, "flame_main", 32 * i, 192, 32, 32, 564, y);
      number(s, i, 612, y, 20);
      draw(s, "flame_main", 192, 224, 32, 32, 672, y);
      number(s, 2 * (350 + 250 * i), 728, y, 20);
      draw(s, "gage", 0, 32, 256, 32, 544, y + 48);
      // For i = 1 the first bar is 240 * 7500 / 10000 = 180 wide and the second, 48 wide, starts
      // where it ends.
      const int w1 = 240 * (10000 - 2500 * i) / 10000, w2 = 240 * (1500 + 500 * i) / 10000;
      draw(s, "gage", 8, 64, w1, 32, 552, y + 48);
      draw(s, "gage", 8, 96, w2, 32, 552 + w1, y + 48, 200);
      continue;
    }
    const int y0 = 148 + 96 * i, y1 = y0 - 40;
    draw(s, "flame_main", 32 * i, 192, 32, 32, 564, y1);
    number(s, 2 * i + 1, 612, y1, 20);
    draw(s, "flame_main", 32, 224, 32, 32, 564, y0);
    number(s, 1 + 2 * i, 596, y0, 16);
    draw(s, "flame_main", 0, 224, 32, 32, 640, y0);
    if (i == 3) draw(s, "flame_main", 224, 224, 32, 32, 640, y0);
    number(s, i == 3 ? 15 : 2 + 3 * i, 672, y0, 16);
    draw(s, "flame_main", 64, 224, 32, 32, 716, y0);
    number(s, 2 + i, 748, y0, 16);
    // The strips show growing sets of icons: none in the first, two in the second, all three in
    // the last two.
    if (i >= 1) draw(s, "flame_main", 96, 224, 32, 32, 684, y1);
    if (i >= 2) draw(s, "flame_main", 128, 224, 32, 32, 716, y1);
    if (i >= 1) draw(s, "flame_main", 160, 224, 32, 32, 748, y1);
  }
}

void battleField(Screen& s) {
  stage(s, "stagepanel", true);
  // Each entry is x, y and a cell number on a sheet eight cells wide: 13 is read from column 5,
  // row 1.
  const int items[6][3] = {{96, 32, 0}, {128, 96, 1}, {32, 224, 6}, {224, 416, 10}, {352, 288, 13}, {416, 160, 18}};
  for (const auto& it : items) draw(s, "itempanel", 32 * (it[2] % 8), 32 * (it[2] / 8), 32, 32, it[0], it[1]);
  draw(s, "itempanel", 224, 224, 32, 32, 352, 288, 120);
  draw(s, "stagepanel", 224, 224, 32, 32, 96, 96);
  draw(s, "bomb", 0, 0, 32, 32, 96, 96);
  draw(s, "bomb", 64, 32, 32, 32, 160, 32);
  draw(s, "bomb", 96, 128, 32, 32, 480, 96);
  draw(s, "bomb", 32, 160, 32, 32, 32, 352);
  draw(s, "bomb", 0, 96, 32, 32, 224, 32);
  // The row and the column cross at (320, 224), where the next cell drawn covers both. The
  // 128-pixel effect after it is centred on that same cell.
  for (int c = 8; c <= 12; ++c) draw(s, "bombEff_00", 64, 0, 32, 32, 32 * c, 224);
  for (int r = 5; r <= 9; ++r) draw(s, "bombEff_00", 64, 0, 32, 32, 320, 32 * r);
  draw(s, "bombEff_00", 96, 32, 32, 32, 320, 224);
  draw(s, "effectM", 256, 256, 128, 128, 272, 176, 255);
  // fighters with their weapons
  draw(s, fighterSheets[0], 32, 0, 32, 32, 32, 32);
  draw(s, "bomb", 0, 64, 32, 32, 32, 32);
  draw(s, fighterSheets[1], 0, 32, 32, 32, 480, 32);
  draw(s, "WeaponM", 64, 0, 64, 64, 448, 16);
  draw(s, fighterSheets[2], 64, 96, 32, 32, 32, 416);
  draw(s, "bomb", 224, 224, 32, 32, 32, 400);
  draw(s, fighterSheets[3], 96, 64, 32, 32, 480, 416);
  draw(s, "WeaponM", 128, 0, 64, 64, 456, 416);
  for (int k = 0; k < 4; ++k) draw(s, fighterSheets[k], 32 * k, 64, 32, 32, 160 + 40 * k, 96);
}

void eventField(Screen& s) {
  stage(s, "stagepanel_veshkor", true);
  // The cells skipped are those where stage put code 1, so this area covers floor and filled cells
  // but leaves the fixed ones visible.
  for (int r = 5; r <= 10; ++r)
    for (int c = 6; c <= 11; ++c)
      if (!(r % 2 == 0 && c % 2 == 0)) draw(s, "itempanel", 0, 32, 32, 32, 32 * c, 32 * r);
  // Moving back by 48 centres a 128-pixel picture on the 32-pixel cell at (256, 224).
  draw(s, "effectM", 0, 896, 128, 128, 256 - 48, 224 - 48);
  draw(s, "effectM", 256, 512, 128, 128, 40, 300, 128);
  for (int k = 0; k < 4; ++k) {
    const int x = 64 + 96 * k, y = 96;
    draw(s, fighterSheets[k], 0, 64, 32, 32, x, y);
    draw(s, "gage", 0, 0, 32, 4, x, y);
    // The bar over each fighter shrinks from 32 to 24, 16 and 8 on a full-width background.
    draw(s, "gage", 0, 4, 32 - 8 * k, 4, x, y);
  }
  number(s, 2500, 160, 60, 20);
  // One translucent cell repeated over the whole field tints everything beneath it, so it comes
  // last; the side panel is drawn later and keeps its colours.
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 17; ++c) draw(s, "stagepanel", 192, 224, 32, 32, 32 * c, 32 * r, 70);
}

void decorations(Screen& s) {
  for (int i = 0; i < 18; ++i) {
    // The multipliers scatter the stars without a random source: i = 5 lands at (65, 5). Items may
    // start at x = -16, where draw drops the part outside the canvas.
    const int x = (i * 173) % 800, y = (i * 97) % 480;
    draw(s, "Star", 32 * (i % 4), 32 * (i % 4), 32, 32, x, y);
    if (i % 3 == 0) draw(s, "itempanel", 32 * (i % 8), 32 * ((i / 8) % 3), 32, 32, (x + 300) % 800 - 16, (y + 200) % 480);
  }
}

Canvas battleScreen(const std::map<std::string, Canvas>& sheets) {
  Screen s{sheets};
  battleField(s);
  battlePanel(s, 2);
  return s.c;
}

Canvas eventScreen(const std::map<std::string, Canvas>& sheets) {
  Screen s{sheets};
  eventField(s);
  battlePanel(s, 4);
  return s.c;
}

Canvas roundStartScreen(const std::map<std::string, Canvas>& sheets) {
  Screen s{sheets};
  stage(s, "stagepanel", false);
  // k % 2 picks the side and k / 2 the top or bottom, which puts the fighters on the cells inside
  // the four corners.
  for (int k = 0; k < 4; ++k) draw(s, fighterSheets[k], 0, 64, 32, 32, k % 2 ? 480 : 32, k / 2 ? 416 : 32);
  draw(s, "READY_GO", 0, 0, 512, 128, 16, 128);
  draw(s, "READY_GO", 0, 128, 128, 128, 224, 256, 200);
  draw(s, "READY_GO", 0, 256, 256, 128, 162, 258, 90);
  battlePanel(s, 3);
  return s.c;
}

// The start signal a few steps after it appeared: the banner itself, fading
// slowly, under its four echoes drifting apart and fading faster, on the
// blocks of either stage.
Canvas startSignalScreen(const std::map<std::string, Canvas>& sheets, const char* stageSheet, int age) {
  Screen s{sheets};
  stage(s, stageSheet, true);
  float own = 255, echo = 255;
  for (int i = 0; i < age; ++i) {
    // The value is cut to a whole number at each step, so the loop can't be replaced by one power:
    // the banner goes 255, 247, 239 and the echoes 255, 242, 229.
    own = float(int(own * 0.97f));
    echo = float(int(echo * 0.95f));
  }
  draw(s, "READY_GO", 0, 256, 256, 128, 160, 256, int(own));
  const int drift[4][2] = {{-age, 0}, {age, 0}, {0, -age}, {0, age}};
  for (const auto& d : drift) draw(s, "READY_GO", 0, 256, 256, 128, 160 + d[0], 256 + d[1], int(echo));
  battlePanel(s, 2);
  return s.c;
}

Canvas resultScreen(const std::map<std::string, Canvas>& sheets) {
  Screen s{sheets};
  battleField(s);
  // Starts 24 pixels left of the canvas; draw leaves those columns out.
  draw(s, "windraw", 0, 0, 512, 128, -24, 128);
  draw(s, "windraw", 128, 128, 128, 128, 445, 128);
  draw(s, "windraw", 0, 256, 512, 128, 32, 256);
  battlePanel(s, 2);
  return s.c;
}

Canvas drawScreen(const std::map<std::string, Canvas>& sheets) {
  Screen s{sheets};
  battleField(s);
  draw(s, "windraw", 0, 384, 512, 128, 32, 192);
  battlePanel(s, 2);
  // The veil must follow the field and the panel but precede the menu lines, which stay bright.
  // All three lines are centred on x = 272, the middle of the field.
  veil(s, 128);
  draw(s, "select", 0, 384, 128, 32, 208, 160);
  draw(s, "select", 0, 416, 96, 32, 224, 224);
  draw(s, "select", 0, 448, 192, 32, 176, 256);
  return s.c;
}

Canvas titleScreen(const std::map<std::string, Canvas>& sheets) {
  Screen s{sheets};
  decorations(s);
  draw(s, "Title", 0, 0, 576, 96, 112, 64);
  draw(s, "Title", 0, 96, 192, 32, 304, 320);
  draw(s, "Title", 192, 96, 224, 32, 288, 224);
  return s.c;
}

Canvas logoScreen(const std::map<std::string, Canvas>& sheets, bool second) {
  Screen s{sheets};
  const Canvas& logo = sheets.at("logo");
  // The background colour is taken from a pixel just outside both logo rectangles, so the page
  // continues the sheet's own backdrop. Both logos are centred on (400, 240).
  const Colour back = get(logo, 256, 160);
  for (Colour& p : s.c.px) p = back;
  if (second) draw(s, "logo", 0, 160, 256, 96, 272, 192, 255, false);
  else draw(s, "logo", 0, 0, 320, 160, 240, 160, 255, false);
  return s.c;
}

// Draws two pages of one scrolling menu, with y as the scroll position. At y = 128 the three title
// pictures are visible and the settings lie above the canvas; at y = 512 the pictures are below
// it, the rows start at 128 and the caption sits at 80. `mode` picks the caption and must be 0 to
// 2.
Canvas menuScreen(const std::map<std::string, Canvas>& sheets, int y, int mode) {
  Screen s{sheets};
  decorations(s);
  draw(s, "Title", 0, 128, 192, 256, 64, y);
  draw(s, "Title", 192, 128, 192, 256, 304, y);
  draw(s, "Title", 384, 128, 192, 256, 544, y);
  const int caption[3][3] = {{0, 160}, {192, 192}, {416, 128}};
  draw(s, "Title", caption[mode][0], 336, caption[mode][1], 32, 32, y - 432);
  // Sits beside the third row, r = 2; the help line at the end belongs to that row, so the two
  // have to move together.
  draw(s, "select", 192, 0, 32, 32, 32, y - 384 + 32 * 2);
  // One sample for each way a row is drawn: 0-2 have a line of their own, 3-6 share a line plus a
  // cell numbered src - 3, and 7 and 8 have one fixed line each.
  const int controls[4] = {0, 3, 7, 8};
  for (int r = 0; r < 4; ++r) {
    const int yr = y - 384 + 32 * r;
    draw(s, "select", 32 * r, 0, 32, 32, 64, yr);
    draw(s, "select", 128, 0, 32, 32, 96, yr);
    const int src = controls[r];
    if (src <= 2) draw(s, "select", 0, 160 + 32 * src, 320, 32, 448, yr);
    else if (src <= 6) {
      draw(s, "select", 0, 320, 320, 32, 448, yr);
      draw(s, "select", 32 * (src - 3), 0, 32, 32, 528, yr);
    } else draw(s, "select", 0, src == 7 ? 288 : 256, 320, 32, 448, yr);
  }
  // The first row below the four control rows, 256 when y is 512.
  const int y4 = y - 384 + 128;
  draw(s, "select", 0, 32, 320, 32, 64, y4);
  draw(s, "select", 384, 0, 32, 32, 448, y4);
  draw(s, "select", 0, 64, 320, 32, 64, y4 + 32);
  draw(s, "select", 224, 0, 64, 32, 448, y4 + 32);
  draw(s, "select", 0, 96, 320, 32, 64, y4 + 64);
  draw(s, "select", 32, 352, 32, 32, 448, y4 + 64);
  draw(s, "select", 32 * 5, 352, 32, 32, 480, y4 + 64);
  draw(s, "select", 0, 352, 32, 32, 512, y4 + 64);
  draw(s, "select", 0, 128, 320, 32, 64, y4 + 96);
  // the cursor's row is the computer's: its line of help under the rows
  draw(s, "select", 0, helpLineY(SourceComputer), HelpLineW, HelpLineH, 64, y4 + 144);
  return s.c;
}

}  // namespace

// The order here is the order on the contact sheet. The start signal appears at two ages, 6 and 20
// steps, and the menu at both of its scroll positions.
std::vector<Canvas> mockupScreens(const std::map<std::string, Canvas>& sheets) {
  return {battleScreen(sheets), eventScreen(sheets),       roundStartScreen(sheets),
          startSignalScreen(sheets, "stagepanel", 6), startSignalScreen(sheets, "stagepanel_veshkor", 20),
          resultScreen(sheets),
          drawScreen(sheets),   titleScreen(sheets),       logoScreen(sheets, false), logoScreen(sheets, true),
          menuScreen(sheets, 128, 1), menuScreen(sheets, 512, 2)};
}
