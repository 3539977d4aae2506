// Power-up pictures: the icons (also used by the side panel) and the item
// panel sheet, one framed panel per item kind plus the glint overlay.
#include <cmath>
#include <iterator>

#include "core/item_table.h"
#include "core/kind_rows.h"
#include "palette.h"
#include "sheets.h"
#include "tiny_font.h"

namespace {

// The shape is given in units of s around (cx, cy): tips reach 12 units up, the rounded base 10
// units down, 7.5 to either side. FullRange uses cy 15 and s 0.85, so its base ends at 23.5, just
// above the "MAX" lettering at y 24.
void flame(Canvas& c, float cx, float cy, float s) {
  const float outer[] = {cx - 7.5f * s, cy + 2 * s, cx - 4 * s, cy - 6 * s, cx - 1 * s, cy - 3 * s,
                         cx + 1 * s,    cy - 12 * s, cx + 6 * s, cy - 4 * s, cx + 7.5f * s, cy + 2 * s};
  fillPolygon(c, outer, 6, pal::Red);
  // The polygon gives only the pointed tongues and ends in a flat edge at cy + 2s; the ellipse of
  // the same half-width rounds it off below. The amber layer is built the same way.
  fillEllipse(c, cx, cy + 3 * s, 7.5f * s, 7 * s, pal::Red);
  const float mid[] = {cx - 5 * s, cy + 3 * s, cx - 2 * s, cy - 3 * s, cx + 1 * s, cy - 7 * s, cx + 4 * s, cy - 1 * s,
                       cx + 5 * s, cy + 3 * s};
  fillPolygon(c, mid, 5, pal::Amber);
  fillEllipse(c, cx, cy + 4 * s, 5 * s, 4.5f * s, pal::Amber);
  fillEllipse(c, cx, cy + 5 * s, 2.8f * s, 3 * s, pal::Cream);
}

// The sole is drawn after the foot's ellipse because it covers the lower part of it. The casts
// drop fractions, so a fractional centre shifts the rectangles against the ellipse.
void boot(Canvas& c, float cx, float cy, Colour col) {
  fillRect(c, int(cx) - 5, int(cy) - 9, 8, 12, col);
  fillEllipse(c, cx + 1, cy + 4, 8, 4, col);
  fillRect(c, int(cx) - 7, int(cy) + 5, 17, 3, shade(col, 0.55f));
  fillRect(c, int(cx) - 5, int(cy) - 9, 8, 2, shade(col, 1.3f));
}

// Spans 22 * s in height. At the Power row's 1.25 around y 16 that is 2.25 to 29.75, nearly the
// whole of the 1 to 30 clip set by drawItemIcon, so a larger scale would lose its tips.
void bolt(Canvas& c, float cx, float cy, float s, Colour col) {
  const float p[] = {cx + 2 * s, cy - 11 * s, cx - 6 * s, cy + 1 * s, cx - 0.5f * s, cy + 1 * s,
                     cx - 3 * s, cy + 11 * s, cx + 6 * s, cy - 2 * s, cx + 0.5f * s, cy - 2 * s};
  fillPolygon(c, p, 6, col);
}

void heart(Canvas& c, float cx, float cy) {
  fillCircle(c, cx - 4.5f, cy - 3, 5.2f, pal::Red);
  fillCircle(c, cx + 4.5f, cy - 3, 5.2f, pal::Red);
  // The upper corners at 9.6 fall close to the lobes' outer edge (4.5 + 5.2 = 9.7), so the sides
  // run on from circle to triangle without a visible step.
  const float p[] = {cx - 9.6f, cy - 1.5f, cx + 9.6f, cy - 1.5f, cx, cy + 10};
  fillPolygon(c, p, 3, pal::Red);
  fillCircle(c, cx - 5.5f, cy - 4.5f, 1.8f, pal::Pink);
}

void star(Canvas& c, float cx, float cy, float r, Colour col) {
  float p[20];
  for (int i = 0; i < 10; ++i) {
    // Starts a quarter turn back, which is straight up as y grows downwards, and goes on by 36
    // degrees a point. Even points lie on r and odd ones on 0.45 r, giving five spikes.
    const float a = -1.5708f + float(i) * 0.62832f;
    const float rr = (i & 1) ? r * 0.45f : r;
    p[2 * i] = cx + std::cos(a) * rr;
    p[2 * i + 1] = cy + std::sin(a) * rr;
  }
  // The count is in points, not floats: 10 pairs fill the 20 entries of p.
  fillPolygon(c, p, 10, col);
}

void glove(Canvas& c, float cx, float cy) {
  // Fingers 3 pixels wide stand 3 apart and so touch each other; the outer two start 2 pixels
  // lower.
  for (int i = 0; i < 4; ++i) fillRect(c, int(cx) - 6 + 3 * i, int(cy) - 10 + (i == 0 || i == 3 ? 2 : 0), 3, 9, pal::White);
  fillEllipse(c, cx, cy + 2, 7, 6, pal::White);
  fillEllipse(c, cx - 7, cy + 1, 2.5f, 4, pal::White);
  fillRect(c, int(cx) - 5, int(cy) + 7, 10, 3, pal::Silver);
  // Grooves on the first column of the second, third and fourth finger; without them the touching
  // white fingers would merge into one block. They come after the palm, which overlaps their lower
  // end.
  for (int i = 1; i < 4; ++i) fillRect(c, int(cx) - 6 + 3 * i, int(cy) - 6, 1, 4, pal::Silver);
}

void fist(Canvas& c, float cx, float cy) {
  fillRect(c, int(cx) - 9, int(cy) + 1, 8, 9, pal::White);
  fillCircle(c, cx + 2, cy - 1, 8.5f, pal::Red);
  fillEllipse(c, cx - 5, cy + 2, 3.5f, 4.5f, pal::Maroon);
  fillEllipse(c, cx + 4, cy - 5, 3, 2, pal::Coral);
}

void kickBoot(Canvas& c, float cx, float cy) {
  // The boot goes first so that the star lies over its toe.
  boot(c, cx - 3, cy + 1, pal::Brown);
  star(c, cx + 8, cy + 4, 5, pal::Yellow);
}

void stopwatch(Canvas& c, float cx, float cy) {
  fillRect(c, int(cx) - 2, int(cy) - 12, 4, 3, pal::Silver);
  fillCircle(c, cx, cy + 1, 10, pal::Silver);
  fillCircle(c, cx, cy + 1, 8, pal::White);
  thickLine(c, cx, cy + 1, cx, cy - 5, 1.6f, pal::Ink);
  thickLine(c, cx, cy + 1, cx + 4, cy + 3, 1.6f, pal::Red);
  for (int i = 0; i < 4; ++i) {
    const float a = float(i) * 1.5708f;
    put(c, int(cx + std::cos(a) * 6.5f), int(cy + 1 + std::sin(a) * 6.5f), pal::Slate);
  }
}

void bazooka(Canvas& c, float cx, float cy) {
  // Both strokes share their end points; the narrower, lighter one leaves about 2 pixels of the
  // dark green along each side.
  thickLine(c, cx - 10, cy + 6, cx + 9, cy - 7, 7, rgb(88, 120, 64));
  thickLine(c, cx - 10, cy + 6, cx + 9, cy - 7, 3, rgb(132, 170, 92));
  fillCircle(c, cx + 10, cy - 8, 4, pal::Slate);
  fillCircle(c, cx + 10, cy - 8, 2, pal::Ink);
  fillRect(c, int(cx) - 2, int(cy) + 2, 3, 7, pal::Umber);
  fillCircle(c, cx - 11, cy + 7, 3.5f, pal::Red);
}

void crosshair(Canvas& c, float cx, float cy) {
  ring(c, cx, cy, 7, 9.5f, pal::Red);
  fillRect(c, int(cx) - 12, int(cy), 24, 1, pal::White);
  fillRect(c, int(cx), int(cy) - 12, 1, 24, pal::White);
  // The hairs fill the pixel starting at cx and cy, whose middle is half a pixel further on, hence
  // the offset of the dot.
  fillCircle(c, cx + 0.5f, cy + 0.5f, 2, pal::Red);
}

void sprayGun(Canvas& c, float cx, float cy) {
  fillEllipse(c, cx - 7, cy + 3, 4, 7, pal::Red);
  fillRect(c, int(cx) - 5, int(cy) - 1, 10, 4, pal::Slate);
  fillRect(c, int(cx) - 4, int(cy) + 3, 3, 5, pal::Slate);
  flame(c, cx + 8, cy + 1, 0.55f);
}

void notes(Canvas& c, float cx, float cy) {
  fillEllipse(c, cx - 6, cy + 7, 4, 3, pal::White);
  fillEllipse(c, cx + 6, cy + 5, 4, 3, pal::White);
  // Each stem's right edge meets that of its note head, and its foot ends at the head's centre
  // height: -8 + 15 = 7 here, -10 + 15 = 5 for the other. Move a head and its stem together.
  fillRect(c, int(cx) - 3, int(cy) - 8, 2, 15, pal::White);
  fillRect(c, int(cx) + 9, int(cy) - 10, 2, 15, pal::White);
  thickLine(c, cx - 2, cy - 8, cx + 10, cy - 10, 3.5f, pal::White);
}

// Each item kind's panel colour and the picture on it, one row a kind in
// ItemKind's order; a kind left without its row stops the build here.
struct IconRow {
  // The base tone; panel() derives the rim, highlight and inner field from it by shade().
  Colour panel;
  // Draws in the coordinates of a 32 x 32 cell of its own, never in sheet coordinates. As a plain
  // function pointer it accepts only lambdas without captures.
  void (*shape)(Canvas& c);
};

constexpr Colour Teal = rgb(36, 150, 150);

// clang-format off
constexpr IconRow iconRows[] = {
  /* RangeUp    */ {pal::Orange, [](Canvas& c) { flame(c, 16, 17, 1.0f); }},
  /* BombUp     */ {pal::Blue, [](Canvas& c) { drawBombIcon(c, 15, 18, 9, pal::Night, pal::Grey, true); }},
  /* SpeedUp    */ {pal::Green, [](Canvas& c) {
                      boot(c, 17, 15, pal::Sky);
                      // Streaks of 6, 5 and 4 pixels from x 3, ending before the boot's leftmost
                      // edge at x 10.
                      for (int i = 0; i < 3; ++i) fillRect(c, 3, 9 + 5 * i, 6 - i, 2, pal::White);
                    }},
  /* Carry      */ {Teal, [](Canvas& c) { glove(c, 16, 17); }},
  /* Punch      */ {Teal, [](Canvas& c) { fist(c, 17, 16); }},
  /* Kick       */ {Teal, [](Canvas& c) { kickBoot(c, 15, 14); }},
  /* FullRange  */ {pal::Red, [](Canvas& c) { flame(c, 16, 15, 0.85f); drawTiny(c, 9, 24, "MAX", pal::White); }},
  /* PierceBomb */ {pal::Purple, [](Canvas& c) {
                      drawBombIcon(c, 16, 18, 8.5f, pal::Navy, pal::Sky, true);
                      // Drawn over the bomb so that it seems to pass in front. It ends at x 27,
                      // inside the arrowhead, which has its point at 29.
                      thickLine(c, 3, 18, 27, 18, 2.5f, pal::Yellow);
                      const float tip[] = {29, 18, 23, 13, 23, 23};
                      fillPolygon(c, tip, 3, pal::Yellow);
                    }},
  /* Power      */ {pal::Orange, [](Canvas& c) { bolt(c, 16, 16, 1.25f, pal::Yellow); }},
  /* QuickFuse  */ {rgb(180, 150, 30), [](Canvas& c) { stopwatch(c, 16, 17); }},
  /* Bazooka    */ {rgb(90, 110, 60), [](Canvas& c) { bazooka(c, 16, 16); }},
  /* AreaBomb   */ {pal::Red, [](Canvas& c) {
                      ring(c, 16, 18, 10, 12, pal::Amber);
                      drawBombIcon(c, 16, 18, 7, pal::Red, pal::Coral, true);
                    }},
  /* HeavyBomb  */ {pal::Slate, [](Canvas& c) {
                      for (int i = 0; i < 8; ++i) {
                        const float a = float(i) * 0.7854f;
                        // The spokes reach 12 from the centre and the bomb drawn afterwards covers
                        // 8.5, so about 3.5 pixels of each stick out as spikes.
                        thickLine(c, 16, 18, 16 + std::cos(a) * 12, 18 + std::sin(a) * 12, 3, pal::Grey);
                      }
                      drawBombIcon(c, 16, 18, 8.5f, pal::Slate, pal::Silver, false);
                    }},
  /* Invincible */ {pal::Purple, [](Canvas& c) { star(c, 16, 17, 12, pal::Yellow); star(c, 16, 17, 6, pal::Cream); }},
  /* BigPower   */ {pal::Red, [](Canvas& c) { bolt(c, 10, 16, 1.0f, pal::Yellow); bolt(c, 22, 16, 1.0f, pal::Amber); }},
  /* Heal       */ {pal::Pink, [](Canvas& c) { heart(c, 16, 17); }},
  /* Sniper     */ {pal::Night, [](Canvas& c) { crosshair(c, 16, 16); }},
  /* Spray      */ {pal::Orange, [](Canvas& c) { sprayGun(c, 16, 16); }},
  /* NoteAttack */ {pal::Cyan, [](Canvas& c) { notes(c, 16, 16); }},
};
// clang-format on
static_assert(oneRowPerKind<std::size(iconRows), ItemKinds>(),
              "iconRows (tools/assetgen/icons.cpp): one icon per ItemKind, in its order");

void panel(Canvas& c, int ox, int oy, Colour col) {
  setClip(c, Box{ox, oy, 32, 32});
  // This rectangle and the next each leave out a different pair of edges; together they cover all
  // but the four corner pixels, which stay clear and round the panel off.
  fillRect(c, ox + 1, oy, 30, 32, pal::Ink);
  fillRect(c, ox, oy + 1, 32, 30, pal::Ink);
  fillRect(c, ox + 1, oy + 1, 30, 30, shade(col, 0.6f));
  // One row shorter than it is wide: the darker tone below shows 1 pixel at the top and sides but
  // 2 at the bottom, like a raised edge.
  fillRect(c, ox + 2, oy + 2, 28, 27, col);
  fillRect(c, ox + 2, oy + 2, 28, 2, shade(col, 1.35f));
  fillRect(c, ox + 4, oy + 5, 24, 22, shade(col, 0.8f));
  clearClip();
}

// A diagonal sheen shaped like the panels; lit additively over every item.
void glint(Canvas& c, int ox, int oy) {
  for (int y = 1; y < 31; ++y)
    for (int x = 1; x < 31; ++x) {
      // Constant along each diagonal, so the two ranges give a broad band of 9 diagonals and a
      // narrow one of 4.
      const int d = x + y;
      if ((d >= 14 && d <= 22) || (d >= 27 && d <= 30)) put(c, ox + x, oy + y, pal::White);
    }
  frameRect(c, ox + 1, oy + 1, 30, 30, pal::Cream);
}

}  // namespace

// (cx, cy) and r describe the body alone. The fuse adds about 6 pixels above it whatever the
// radius: BombUp with cy 18 and r 9 reaches up to y 2.9.
void drawBombIcon(Canvas& c, float cx, float cy, float r, Colour body, Colour light, bool fuse) {
  fillCircle(c, cx, cy, r, body);
  fillEllipse(c, cx - r * 0.35f, cy - r * 0.4f, r * 0.35f, r * 0.25f, light);
  put(c, int(cx - r * 0.55f), int(cy - r * 0.1f), light);
  if (!fuse) return;
  fillRect(c, int(cx + r * 0.35f), int(cy - r - 1), 4, 4, pal::Slate);
  line(c, int(cx + r * 0.35f) + 3, int(cy - r) - 1, int(cx + r * 0.35f) + 5, int(cy - r) - 4, pal::Sand);
  fillCircle(c, cx + r * 0.35f + 6, cy - r - 4.5f, 1.6f, pal::Yellow);
}

// Draws on a scratch cell first, so that the outline follows the picture and not the panel
// beneath. kind indexes iconRows unchecked and must be from 0 to ItemKinds - 1.
void drawItemIcon(Canvas& c, int ox, int oy, int kind) {
  Canvas icon = makeCanvas(32, 32);
  // Keeps the outermost pixel of the cell free for the outline, which needs transparent neighbours
  // to colour.
  setClip(icon, Box{1, 1, 30, 30});
  iconRows[kind].shape(icon);
  // Must come before outline(), which has to reach the border pixels the clip shuts out.
  clearClip();
  outline(icon, Box{0, 0, 32, 32}, pal::Ink);
  blit(c, icon, ox, oy);
}

Canvas itemSheet() {
  Canvas c = makeCanvas(256, 256);
  for (int kind = 0; kind < ItemKinds; ++kind) {
    // The cell comes from the item table, while eventArt and fullPowerArt in menus.cpp cut theirs
    // by fixed positions (10 is column 2, row 1). Moving a kind in the table can therefore change
    // the pictures on the title cards.
    const int ox = 32 * itemTable[kind].iconColumn, oy = 32 * itemTable[kind].iconRow;
    panel(c, ox, oy, iconRows[kind].panel);
    drawItemIcon(c, ox, oy, kind);
  }
  // The last cell, column 7 and row 7, is taken by the glint; an item placed there would be drawn
  // over.
  glint(c, 224, 224);
  return c;
}
