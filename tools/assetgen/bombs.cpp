// The bomb sheet (bomb animations, the bazooka and flame sprayer carried by a
// fighter), the sniper rifle sheet and the giant bomb of the hazard events.
#include <cmath>

#include "palette.h"
#include "sheets.h"

namespace {

// Paints weapons on small scratch canvases, outlines them there and copies them into their cells.
// The outline looks at neighbouring pixels, so it is made before anything else lies next to the
// shape. Held weapons are drawn in one or two directions and turned or flipped for the rest, while
// bombs and shells are redrawn for each frame. bombSheet and weaponSheet return finished sheets;
// drawGiantBomb adds to a canvas its caller owns.
constexpr float Tau = 6.2831853f;

// A round bomb that swells and shrinks through the strip, its fuse spark
// flickering; `frames` cells of the row starting at `oy`.
void bombStrip(Canvas& c, int oy, int frames, Colour body, Colour light, float radius, int emblem) {
  for (int f = 0; f < frames; ++f) {
    const int ox = 32 * f;
    const float ph = float(f) / float(frames) * Tau;
    // Added to the width and taken from the height, so the bomb squashes: in cell 2 of 8 s is 0.9,
    // and a radius of 10 gives 10.9 by 9.1.
    const float s = std::sin(ph) * 0.9f;
    Canvas cell = makeCanvas(32, 32);
    setClip(cell, Box{0, 0, 32, 32});
    const float cx = 15.5f, cy = 18.5f;
    fillEllipse(cell, cx, cy, radius + s, radius - s, body);
    fillEllipse(cell, cx - radius * 0.3f, cy - radius * 0.35f, radius * 0.38f, radius * 0.28f, light);
    if (emblem == 1) {  // pierce: a bright four-point star
      const float p[] = {cx, cy - 5, cx + 1.5f, cy - 1.5f, cx + 5, cy, cx + 1.5f, cy + 1.5f,
                         cx, cy + 5, cx - 1.5f, cy + 1.5f, cx - 5, cy, cx - 1.5f, cy - 1.5f};
      fillPolygon(cell, p, 8, pal::Cyan);
    } else if (emblem == 2) {  // area: target rings
      ring(cell, cx, cy + 1, 3, 4.5f, pal::Cream);
      fillCircle(cell, cx, cy + 1, 1.5f, pal::Cream);
    } else if (emblem == 3) {  // heavy: rivets and studs
      for (int i = 0; i < 6; ++i) {
        // The rivets turn at a quarter of the pulse's pace, 11.25 degrees a cell in a strip of 8.
        const float a = float(i) / 6.0f * Tau + ph * 0.25f;
        fillCircle(cell, cx + std::cos(a) * (radius + 1.5f), cy + std::sin(a) * (radius + 1.5f), 1.8f, pal::Grey);
      }
      fillRect(cell, int(cx) - 5, int(cy) + 2, 11, 2, pal::Grey);
    }
    // fuse and its spark
    fillRect(cell, int(cx + 3), int(cy - radius - 1), 4, 3, pal::Slate);
    line(cell, int(cx + 6), int(cy - radius - 1), int(cx + 8), int(cy - radius - 4), pal::Sand);
    const float spark = (f % 2 == 0) ? 2.4f : 1.5f;
    fillCircle(cell, cx + 9, cy - radius - 5, spark, (f % 2 == 0) ? pal::Yellow : pal::Amber);
    // The clip is remembered by canvas address, so it has to go before this cell is destroyed; a
    // later canvas at the same address would be clipped by it.
    clearClip();
    outline(cell, Box{0, 0, 32, 32}, pal::Ink);
    // Drawn after the outline, so these bright pixels get no ink around them.
    put(cell, int(cx + 9), int(cy - radius - 5), pal::White);
    if (f % 2 == 0) {
      put(cell, int(cx + 12), int(cy - radius - 7), pal::Yellow);
      put(cell, int(cx + 6), int(cy - radius - 8), pal::Yellow);
    }
    blit(c, cell, ox, oy);
  }
}

void shellStrip(Canvas& c, int oy) {
  for (int f = 0; f < 2; ++f) {
    Canvas cell = makeCanvas(32, 32);
    const float r = f ? 11.0f : 9.5f;
    for (int i = 0; i < 10; ++i) {
      const float a = float(i) / 10.0f * Tau + float(f) * 0.3f;
      // Long and short spikes alternate: 14.5 and 12.5 pixels in the first frame, 16 and 14 in the
      // second. Their bases sit 6 pixels from the centre, under the disc of radius 7.5 drawn
      // later.
      const float len = (i % 2) ? r + 3 : r + 5;
      const float p[] = {16 + std::cos(a - 0.25f) * 6, 16 + std::sin(a - 0.25f) * 6, 16 + std::cos(a) * len,
                         16 + std::sin(a) * len, 16 + std::cos(a + 0.25f) * 6, 16 + std::sin(a + 0.25f) * 6};
      fillPolygon(cell, p, 3, f ? pal::Amber : pal::Orange);
    }
    fillCircle(cell, 16, 16, 7.5f, rgb(96, 120, 70));
    fillCircle(cell, 16, 16, 4.5f, pal::Red);
    fillCircle(cell, 14.5f, 14.5f, 1.8f, pal::Coral);
    outline(cell, Box{0, 0, 32, 32}, pal::Ink);
    blit(c, cell, 32 * f, oy);
  }
}

// Each turn sends (x, y) to (w - 1 - y, x), a clockwise quarter on screen: (31, 16) in a 32-pixel
// square goes to (15, 31). The source must be square, and dst a different canvas, since it is
// replaced before src is read.
void rotate90(const Canvas& src, Canvas& dst, int turns) {
  dst = makeCanvas(src.w, src.h);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      int nx = x, ny = y;
      for (int t = 0; t < turns; ++t) {
        const int tx = src.w - 1 - ny;
        ny = nx;
        nx = tx;
      }
      dst.px[size_t(ny * dst.w + nx)] = src.px[size_t(y * src.w + x)];
    }
}

Canvas mirrored(const Canvas& src) {
  Canvas out = makeCanvas(src.w, src.h);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) out.px[size_t(y * src.w + x)] = src.px[size_t(y * src.w + src.w - 1 - x)];
  return out;
}

// The bazooka pointing right; the other facings are turned copies.
Canvas bazookaRight() {
  Canvas b = makeCanvas(32, 32);
  fillRect(b, 4, 14, 26, 6, rgb(88, 120, 64));
  fillRect(b, 4, 14, 26, 2, rgb(132, 170, 92));
  fillRect(b, 26, 13, 5, 8, pal::Slate);
  fillRect(b, 2, 13, 4, 8, pal::Slate);
  fillRect(b, 14, 20, 3, 5, pal::Umber);
  fillRect(b, 18, 11, 4, 3, pal::Ink);
  outline(b, Box{0, 0, 32, 32}, pal::Ink);
  return b;
}

// The flame sprayer pointing right with its pilot flame, small or large.
Canvas sprayRight(bool big) {
  Canvas s = makeCanvas(32, 32);
  fillEllipse(s, 11, 24, 3.5f, 5, pal::Red);
  fillRect(s, 12, 23, 12, 4, pal::Slate);
  fillRect(s, 12, 23, 12, 1, pal::Silver);
  fillRect(s, 15, 27, 3, 3, pal::Umber);
  const float r = big ? 3.6f : 2.4f;
  // The large flame reaches x 31.4, so pixel 30 is the last one filled and column 31 stays free
  // for the outline.
  fillEllipse(s, 27, 25, r + 0.8f, r * 0.8f, pal::Orange);
  fillEllipse(s, 26.5f, 25, r * 0.6f, r * 0.45f, pal::Yellow);
  outline(s, Box{0, 0, 32, 32}, pal::Ink);
  return s;
}

// Facing 0 is right, 1 left, 2 down and 3 up. Left is a mirror image, because two quarter turns
// would put the grip on top.
void turned(Canvas& c, const Canvas& right, int ox, int oy, int facing) {
  Canvas t;
  if (facing == 0) t = right;
  else if (facing == 1) t = mirrored(right);
  else if (facing == 2) rotate90(right, t, 1);
  else rotate90(right, t, 3);
  blit(c, t, ox, oy);
}

// Rifle pointing right inside a 64 x 64 cell, held at hand height.
Canvas rifleRight() {
  Canvas r = makeCanvas(64, 64);
  fillRect(r, 6, 35, 12, 6, pal::Brown);
  fillRect(r, 6, 35, 12, 1, pal::Tan);
  fillRect(r, 18, 34, 20, 5, pal::Slate);
  fillRect(r, 38, 35, 24, 2, pal::Grey);
  fillRect(r, 58, 34, 4, 4, pal::Slate);
  fillRect(r, 22, 30, 13, 3, pal::Ink);
  fillRect(r, 22, 30, 2, 3, pal::Sky);
  fillRect(r, 26, 39, 3, 5, pal::Slate);
  outline(r, Box{0, 0, 64, 64}, pal::Ink);
  return r;
}

Canvas rifleVertical(bool down) {
  // built pointing down around the x = 48 column, flipped for up
  Canvas r = makeCanvas(64, 64);
  fillRect(r, 45, 6, 6, 12, pal::Brown);
  fillRect(r, 45, 6, 1, 12, pal::Tan);
  fillRect(r, 44, 18, 5, 18, pal::Slate);
  fillRect(r, 45, 36, 2, 24, pal::Grey);
  fillRect(r, 44, 58, 4, 4, pal::Slate);
  fillRect(r, 49, 22, 3, 11, pal::Ink);
  fillRect(r, 49, 31, 3, 2, pal::Sky);
  outline(r, Box{0, 0, 64, 64}, pal::Ink);
  if (down) return r;
  Canvas up = makeCanvas(64, 64);
  // Flipping rows leaves the columns alone, so the barrel stays at x 45 and the block at x 49 on
  // its right in both directions.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) up.px[size_t(y * 64 + x)] = r.px[size_t((63 - y) * 64 + x)];
  return up;
}

}  // namespace

// Rows are 32 pixels high. A strip of 8 cells fills the width of 256; the shorter ones leave the
// right part of their row clear.
Canvas bombSheet() {
  Canvas c = makeCanvas(256, 256);
  bombStrip(c, 0, 8, pal::Night, pal::Slate, 10.0f, 0);
  bombStrip(c, 32, 8, pal::Navy, pal::Sky, 10.0f, 1);
  const Canvas baz = bazookaRight();
  for (int facing = 0; facing < 4; ++facing) turned(c, baz, 32 * facing, 64, facing);
  shellStrip(c, 96);
  bombStrip(c, 128, 8, pal::Red, pal::Coral, 10.0f, 2);
  bombStrip(c, 160, 8, rgb(58, 58, 72), pal::Silver, 9.0f, 3);
  bombStrip(c, 192, 4, pal::Purple, pal::Pink, 8.0f, 0);
  const Canvas sprayBig = sprayRight(true), spraySmall = sprayRight(false);
  // two cells per facing: the first shows the large pilot flame
  for (int facing = 0; facing < 4; ++facing) {
    turned(c, sprayBig, 64 * facing, 224, facing);
    turned(c, spraySmall, 64 * facing + 32, 224, facing);
  }
  return c;
}

Canvas weaponSheet() {
  Canvas c = makeCanvas(256, 64);
  const Canvas right = rifleRight();
  blit(c, right, 0, 0);
  blit(c, mirrored(right), 64, 0);
  blit(c, rifleVertical(true), 128, 0);
  // up: the fighter's hand sits near x 34 of this cell
  Canvas up = rifleVertical(false);
  // Starting 14 columns in moves the rifle left: its column 48 lands at 48 - 14 = 34 of the cell.
  blitRegion(c, 192, 0, up, Box{14, 0, 50, 64});
  return c;
}

void drawGiantBomb(Canvas& c, int ox, int oy) {
  Canvas g = makeCanvas(128, 128);
  const float cx = 62, cy = 70, r = 48;
  fillCircle(g, cx, cy, r, rgb(78, 76, 96));
  fillCircle(g, cx - 4, cy - 4, r - 6, rgb(104, 102, 126));
  fillEllipse(g, cx - 18, cy - 20, 13, 9, rgb(168, 166, 190));
  fillEllipse(g, cx - 21, cy - 23, 5, 3, pal::White);
  // hazard band
  setClip(g, Box{0, int(cy) + 6, 128, 14});
  fillCircle(g, cx, cy, r - 1, pal::Yellow);
  for (int x = 0; x < 128; x += 12) {
    // Each stripe is 6 wide in a step of 12 and leans 8 pixels left on its way down.
    const float p[] = {float(x), cy + 6, float(x) + 6, cy + 6, float(x) - 2, cy + 20, float(x) - 8, cy + 20};
    fillPolygon(g, p, 4, pal::Ink);
  }
  clearClip();
  // The stripes run past the round body, so band pixels more than 47 from the centre are erased
  // here. put can store Clear, whereas a blit would skip it.
  for (int y = int(cy) + 6; y < int(cy) + 20; ++y)
    for (int x = 0; x < 128; ++x)
      if (std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) > r - 1) put(g, x, y, Clear);
  // The erasing also took the body's rim within the band; this ring draws an edge back from 47.5
  // to 49.
  ring(g, cx, cy, r - 0.5f, r + 1, rgb(78, 76, 96));
  // fuse cap, fuse and a big spark
  fillRect(g, 82, 14, 16, 12, pal::Slate);
  fillRect(g, 82, 14, 16, 3, pal::Silver);
  thickLine(g, 92, 14, 102, 4, 3, pal::Sand);
  fillCircle(g, 106, 6, 5, pal::Amber);
  fillCircle(g, 106, 6, 2.5f, pal::Cream);
  outline(g, Box{0, 0, 128, 128}, pal::Ink);
  blit(c, g, ox, oy);
}
