// The four fighters: one armoured arena runner in four suit colours, seen
// from above at a slight tilt, four walking frames per facing. The helmet
// hides the face behind a visor band with a glowing slit; swept fins on its
// sides, a scarf, shoulder pads, a chunky belt and heavy boots make the
// figure read at a glance even at 1x.
#include <cmath>

#include "palette.h"
#include "sheets.h"

namespace {

struct Suit {
  Colour main, dark, light;  // armour
  Colour trim, trimDark;     // scarf and fins
  Colour glow;               // visor slit
};

Suit suitOf(int player) {
  switch (player) {
    case 1: return {rgb(74, 70, 92), rgb(44, 40, 58), rgb(132, 128, 156), pal::Amber, pal::Orange, pal::Coral};
    case 2: return {pal::Blue, pal::Navy, pal::Sky, pal::Yellow, rgb(206, 150, 30), pal::Ice};
    case 3: return {pal::Red, pal::Maroon, pal::Coral, pal::White, pal::Silver, pal::Yellow};
    default: break;
  }
  return {pal::White, rgb(168, 166, 192), rgb(255, 255, 255), pal::Leaf, pal::Green, pal::Cyan};
}

constexpr Colour Under = rgb(46, 42, 62);     // undersuit: legs and arms
constexpr Colour Boot = rgb(60, 56, 78);
constexpr Colour BootCap = rgb(134, 132, 156);
constexpr Colour Belt = rgb(92, 62, 46);
constexpr Colour Visor = rgb(20, 18, 30);
constexpr Colour VisorShine = rgb(78, 74, 108);

// Walking cycle: one foot forward, passing, the other foot forward, passing.
// The scarf waves on a full cycle so that the two passing frames differ too.
constexpr int strideOf[4] = {1, 0, -1, 0};
constexpr int bobOf[4] = {0, 1, 0, 1};

float wave(int frame, float along) { return std::sin(float(frame) * 1.5708f + along); }

// A rectangle with its corners cut (r pixels on each side of the corner).
void roundRect(Canvas& c, int x, int y, int w, int h, int r, Colour col) {
  for (int i = 0; i < r; ++i) {
    fillRect(c, x + r - i, y + i, w - 2 * (r - i), 1, col);
    fillRect(c, x + r - i, y + h - 1 - i, w - 2 * (r - i), 1, col);
  }
  fillRect(c, x, y + r, w, h - 2 * r, col);
}

// The helmet seen from the front or back, 14 x 12 pixels from (9, top).
void helmetShell(Canvas& c, int top, const Suit& s) {
  roundRect(c, 9, top, 14, 12, 2, s.dark);
  roundRect(c, 9, top, 13, 11, 2, s.main);
  fillRect(c, 11, top + 1, 3, 1, s.light);
  fillRect(c, 10, top + 2, 2, 2, s.light);
}

// Short fins swept out and back from both sides of the helmet.
void fins(Canvas& c, int top, const Suit& s) {
  for (int side = 0; side < 2; ++side) {
    const float m = side ? -1.0f : 1.0f, o = side ? 32.0f : 0.0f, t = float(top);
    const float fin[] = {o + m * 9.5f, t + 3, o + m * 6.0f, t + 1.0f, o + m * 6.5f, t + 4.5f, o + m * 9.5f, t + 8};
    fillPolygon(c, fin, 4, s.trimDark);
    const float edge[] = {o + m * 9.5f, t + 3, o + m * 6.0f, t + 1.0f, o + m * 7.0f, t + 3.0f, o + m * 9.5f, t + 5};
    fillPolygon(c, edge, 4, s.trim);
  }
}

void visorFront(Canvas& c, int top, const Suit& s) {
  fillRect(c, 15, top, 2, 5, s.trim);  // the ridge running over the crown
  fillRect(c, 9, top + 5, 14, 4, Visor);
  fillRect(c, 10, top + 5, 3, 1, VisorShine);
  fillRect(c, 11, top + 6, 10, 1, s.glow);
  fillRect(c, 13, top + 7, 6, 1, shade(s.glow, 0.55f));
  put(c, 12, top + 9, s.dark);
  put(c, 19, top + 9, s.dark);
}

void ventsBack(Canvas& c, int top, const Suit& s) {
  fillRect(c, 15, top, 2, 10, s.trim);
  fillRect(c, 11, top + 6, 3, 1, s.dark);
  fillRect(c, 18, top + 6, 3, 1, s.dark);
  fillRect(c, 11, top + 8, 3, 1, s.dark);
  fillRect(c, 18, top + 8, 3, 1, s.dark);
}

// Shoulder pads, arms with gauntlets, torso and belt, front or back.
void torsoUpright(Canvas& c, int top, int swing, const Suit& s, bool back) {
  for (int side = 0; side < 2; ++side) {
    const int x = side ? 22 : 7, dy = side ? -swing : swing;
    fillRect(c, x, top + 4 + dy, 3, 3, Under);
    fillRect(c, x, top + 7 + dy, 3, 2, Boot);
    put(c, x + 1, top + 7 + dy, BootCap);
  }
  fillRect(c, 11, top + 2, 10, 7, s.main);
  fillRect(c, 19, top + 2, 2, 7, s.dark);
  if (!back) fillRect(c, 13, top + 3, 5, 1, s.light);
  if (back) fillRect(c, 12, top + 3, 8, 4, s.dark);
  fillRect(c, 10, top + 7, 12, 2, Belt);
  if (!back) {
    fillRect(c, 14, top + 7, 4, 2, pal::Yellow);
    fillRect(c, 15, top + 7, 2, 1, pal::Amber);
  }
  for (int side = 0; side < 2; ++side) {
    const int x = side ? 20 : 7;
    roundRect(c, x, top + 1, 5, 4, 1, s.dark);
    roundRect(c, x, top + 1, 5, 3, 1, s.main);
    fillRect(c, x + 1, top + 1, 3, 1, s.light);
  }
}

void bootsUpright(Canvas& c, int stride, bool back) {
  for (int side = 0; side < 2; ++side) {
    const int x = side ? 17 : 11, dy = (side ? -stride : stride) * (back ? -1 : 1);
    fillRect(c, x + 1, 24, 3, 2 + dy, Under);
    roundRect(c, x, 25 + dy, 4, 4, 1, Boot);
    fillRect(c, x, 27 + dy, 4, 1, back ? Boot : BootCap);
    if (back) fillRect(c, x + 1, 28 + dy, 2, 1, BootCap);
  }
}

void scarfFront(Canvas& c, int top, int f, const Suit& s) {
  roundRect(c, 10, top, 12, 3, 1, s.trim);
  fillRect(c, 11, top + 2, 10, 1, s.trimDark);
  const int sway = int(std::lround(wave(f, 0.0f)));
  fillRect(c, 11 + sway, top + 2, 2, 4, s.trim);
  put(c, 11 + sway, top + 5, s.trimDark);
}

// From behind: the knot at the nape and two tails swinging together.
void scarfBack(Canvas& c, int top, int f, const Suit& s) {
  roundRect(c, 10, top, 12, 3, 1, s.trim);
  fillRect(c, 11, top + 2, 10, 1, s.trimDark);
  for (int k = 0; k < 5; ++k) {
    const int x = 14 + int(std::lround(wave(f, 0.0f) * float(k) / 3));
    put(c, x, top + 2 + k, s.trim);
    put(c, x + 1, top + 2 + k, k < 4 ? s.trimDark : s.trim);
    const int x2 = 17 + int(std::lround(wave(f, 0.9f) * float(k) / 3));
    put(c, x2, top + 2 + k, k < 3 ? s.trim : s.trimDark);
  }
  fillRect(c, 14, top + 1, 4, 2, s.trimDark);
  fillRect(c, 15, top + 1, 2, 1, s.trim);
}

void drawFacingDown(Canvas& c, int f, const Suit& s) {
  const int bob = bobOf[f];
  bootsUpright(c, strideOf[f], false);
  torsoUpright(c, 15 + bob, -strideOf[f], s, false);
  scarfFront(c, 14 + bob, f, s);
  fins(c, 3 + bob, s);
  helmetShell(c, 3 + bob, s);
  visorFront(c, 3 + bob, s);
}

void drawFacingUp(Canvas& c, int f, const Suit& s) {
  const int bob = bobOf[f];
  bootsUpright(c, strideOf[f], true);
  torsoUpright(c, 15 + bob, strideOf[f], s, true);
  scarfBack(c, 14 + bob, f, s);
  fins(c, 3 + bob, s);
  helmetShell(c, 3 + bob, s);
  ventsBack(c, 3 + bob, s);
}

// Side view, facing right: helmet with the visor wrapping round the front and
// one fin swept back from the ear vent.
void helmetSide(Canvas& c, int top, const Suit& s) {
  const float fin[] = {13.5f, float(top) + 4, 5.5f, float(top) + 0.5f, 8.5f, float(top) + 5, 12.5f, float(top) + 9};
  fillPolygon(c, fin, 4, s.trimDark);
  const float edge[] = {13.5f, float(top) + 4, 5.5f, float(top) + 0.5f, 9.5f, float(top) + 4, 13.5f, float(top) + 6};
  fillPolygon(c, edge, 4, s.trim);
  // the neck guard flares out at the back
  roundRect(c, 7, top + 6, 6, 5, 1, s.dark);
  roundRect(c, 9, top, 14, 12, 2, s.dark);
  roundRect(c, 10, top, 13, 11, 2, s.main);
  fillRect(c, 8, top + 7, 3, 2, s.main);
  fillRect(c, 12, top + 1, 6, 1, s.trim);
  fillRect(c, 12, top + 2, 3, 1, s.light);
  fillRect(c, 16, top + 5, 8, 4, Visor);
  fillRect(c, 24, top + 5, 1, 3, Visor);
  fillRect(c, 17, top + 5, 3, 1, VisorShine);
  fillRect(c, 18, top + 6, 7, 1, s.glow);
  fillRect(c, 20, top + 7, 3, 1, shade(s.glow, 0.55f));
  roundRect(c, 11, top + 5, 4, 4, 1, s.dark);
  fillRect(c, 12, top + 6, 2, 2, s.trimDark);
  put(c, 12, top + 6, s.trim);
}

void scarfTail(Canvas& c, int top, int f, const Suit& s) {
  for (int k = 0; k < 7; ++k) {
    const int x = 11 - k, y = top + 1 + k / 3 + int(std::lround(wave(f, -float(k) * 0.8f) * float(k) / 5));
    put(c, x, y, s.trim);
    put(c, x, y + 1, k > 4 ? s.trim : s.trimDark);
    if (k < 4) put(c, x, y + 2, s.trimDark);
  }
}

void drawFacingRight(Canvas& c, int f, const Suit& s) {
  const int bob = bobOf[f], st = 2 * strideOf[f], top = 15 + bob;
  // far side first: back leg, far arm
  fillRect(c, 15 - st, 23, 3, 3, shade(Under, 0.8f));
  roundRect(c, 13 - st, 25, 6, 4, 1, shade(Boot, 0.8f));
  thickLine(c, 17, float(top) + 4, 17.0f - float(st), float(top) + 7, 2.5f, shade(Under, 0.75f));
  fillRect(c, 15 + st, 23, 3, 3, Under);
  roundRect(c, 14 + st, 25, 6, 4, 1, Boot);
  fillRect(c, 18 + st, 26, 2, 2, BootCap);
  scarfTail(c, top - 1, f, s);
  roundRect(c, 12, top + 1, 9, 8, 1, s.main);
  fillRect(c, 12, top + 1, 2, 8, s.dark);
  fillRect(c, 19, top + 2, 1, 4, s.light);
  fillRect(c, 11, top + 7, 11, 2, Belt);
  fillRect(c, 19, top + 7, 3, 2, pal::Yellow);
  thickLine(c, 15, float(top) + 4, 15.0f + float(st), float(top) + 7, 2.5f, Under);
  fillCircle(c, 15.5f + float(st), float(top) + 8.0f, 1.6f, Boot);
  put(c, 16 + st, top + 7, BootCap);
  roundRect(c, 12, top + 1, 7, 4, 1, s.dark);
  roundRect(c, 12, top + 1, 7, 3, 1, s.main);
  fillRect(c, 13, top + 1, 4, 1, s.light);
  roundRect(c, 11, top - 1, 10, 3, 1, s.trim);
  fillRect(c, 12, top + 1, 8, 1, s.trimDark);
  helmetSide(c, 3 + bob, s);
}

void flipCell(Canvas& c) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w / 2; ++x) std::swap(c.px[size_t(y * c.w + x)], c.px[size_t(y * c.w + c.w - 1 - x)]);
}

}  // namespace

Canvas fighterFrame(int player, int facing, int frame) {
  const Suit s = suitOf(player);
  Canvas body = makeCanvas(32, 32);
  if (facing == 2) drawFacingDown(body, frame, s);
  else if (facing == 3) drawFacingUp(body, frame, s);
  else drawFacingRight(body, frame, s);
  if (facing == 1) flipCell(body);
  outline(body, Box{0, 0, 32, 32}, player == 1 ? rgb(10, 8, 16) : pal::Ink);
  Canvas out = makeCanvas(32, 32);
  // dithered shadow under the feet, drawn beneath the outlined figure
  for (int y = 26; y < 32; ++y)
    for (int x = 5; x < 27; ++x) {
      const float dx = (float(x) + 0.5f - 16) / 10.5f, dy = (float(y) + 0.5f - 29) / 2.8f;
      if (dx * dx + dy * dy <= 1 && ((x + y) & 1) == 0) put(out, x, y, rgb(20, 16, 28));
    }
  blit(out, body, 0, 0);
  return out;
}

Canvas fighterSheet(int player) {
  Canvas sheet = makeCanvas(128, 128);
  for (int facing = 0; facing < 4; ++facing)
    for (int frame = 0; frame < 4; ++frame) blit(sheet, fighterFrame(player, facing, frame), 32 * frame, 32 * facing);
  return sheet;
}

// The bust is drawn at its own size rather than enlarged from a frame, so
// that the fins fit beside the helmet and the detail matches the item icons.
Canvas fighterBust(int player) {
  const Suit s = suitOf(player);
  Canvas c = makeCanvas(32, 32);
  for (int side = 0; side < 2; ++side) {
    const float m = side ? -1.0f : 1.0f, o = side ? 32.0f : 0.0f;
    const float fin[] = {o + m * 6.5f, 8, o + m * 1.5f, 3, o + m * 2.5f, 11, o + m * 6.5f, 17};
    fillPolygon(c, fin, 4, s.trimDark);
    const float edge[] = {o + m * 6.5f, 8, o + m * 1.5f, 3, o + m * 3.5f, 8, o + m * 6.5f, 11};
    fillPolygon(c, edge, 4, s.trim);
  }
  roundRect(c, 6, 26, 20, 6, 2, s.trimDark);
  roundRect(c, 6, 25, 20, 5, 2, s.trim);
  // a domed crown over a squarer jaw guard
  roundRect(c, 5, 2, 22, 20, 5, s.dark);
  roundRect(c, 5, 12, 22, 14, 3, s.dark);
  roundRect(c, 5, 2, 21, 19, 5, s.main);
  roundRect(c, 5, 12, 21, 12, 3, s.main);
  fillRect(c, 10, 3, 4, 1, s.light);
  for (int i = 0; i < 4; ++i) put(c, 9 - i, 4 + i, s.light);
  fillRect(c, 6, 8, 1, 2, s.light);
  fillRect(c, 14, 2, 4, 9, s.trim);
  fillRect(c, 5, 11, 22, 7, Visor);
  fillRect(c, 7, 12, 5, 1, VisorShine);
  fillRect(c, 8, 14, 16, 2, s.glow);
  fillRect(c, 11, 16, 10, 1, shade(s.glow, 0.55f));
  fillRect(c, 9, 19, 1, 3, s.dark);
  fillRect(c, 22, 19, 1, 3, s.dark);
  outline(c, Box{0, 0, 32, 32}, player == 1 ? rgb(10, 8, 16) : pal::Ink);
  return c;
}
