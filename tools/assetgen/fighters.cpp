// The four fighters: one helmeted character in four suit colours, seen from
// above at a slight tilt, four walking frames per facing.
#include "palette.h"
#include "sheets.h"

namespace {

struct Suit {
  Colour main, dark, light, crest, boots;
};

Suit suitOf(int player) {
  switch (player) {
    case 1: return {rgb(72, 68, 88), rgb(44, 40, 58), rgb(128, 124, 150), pal::Yellow, rgb(30, 26, 40)};
    case 2: return {pal::Blue, pal::Navy, pal::Sky, pal::Cyan, rgb(24, 40, 84)};
    case 3: return {pal::Red, pal::Maroon, pal::Coral, pal::Yellow, rgb(84, 24, 32)};
    default: break;
  }
  return {pal::White, rgb(170, 168, 192), rgb(255, 255, 255), pal::Pink, pal::Slate};
}

// Foot offsets of the four frames: a stride, pass, the other stride, pass.
constexpr int strideA[4] = {0, 2, 0, -2};
constexpr int bobOf[4] = {0, 1, 0, 1};

void shadedBall(Canvas& c, float cx, float cy, float rx, float ry, const Suit& s, Colour main) {
  fillEllipse(c, cx, cy, rx, ry, s.dark);
  fillEllipse(c, cx - 0.7f, cy - 0.8f, rx - 0.8f, ry - 0.9f, main);
}

void drawHead(Canvas& c, float cy, const Suit& s) {
  shadedBall(c, 16, cy, 8.6f, 8.0f, s, s.main);
  fillEllipse(c, 12.5f, cy - 4.0f, 2.2f, 1.6f, s.light);
  // crest on top of the helmet
  fillRect(c, 15, int(cy) - 9, 2, 3, s.dark);
  fillCircle(c, 16, cy - 9.5f, 1.8f, s.crest);
  put(c, 15, int(cy) - 11, pal::White);
}

void drawFacingDown(Canvas& c, int f, const Suit& s) {
  const float bob = float(bobOf[f]);
  fillEllipse(c, 12, 27.0f + float(strideA[f]) * 0.5f, 3.0f, 2.4f, s.boots);
  fillEllipse(c, 20, 27.0f - float(strideA[f]) * 0.5f, 3.0f, 2.4f, s.boots);
  shadedBall(c, 16, 21 + bob, 6.5f, 5.2f, s, s.main);
  fillRect(c, 11, int(23 + bob), 10, 1, s.dark);
  put(c, 16, int(23 + bob), pal::Yellow);
  fillCircle(c, 9.0f, 20.5f + bob + float(strideA[f]) * 0.4f, 2.4f, s.crest);
  fillCircle(c, 23.0f, 20.5f + bob - float(strideA[f]) * 0.4f, 2.4f, s.crest);
  const float hy = 12.5f + bob;
  drawHead(c, hy, s);
  fillEllipse(c, 16, hy + 2.5f, 6.0f, 4.2f, pal::SkinShade);
  fillEllipse(c, 16, hy + 2.0f, 5.6f, 3.6f, pal::Skin);
  fillRect(c, 13, int(hy) + 1, 1, 3, pal::Ink);
  fillRect(c, 18, int(hy) + 1, 1, 3, pal::Ink);
  put(c, 12, int(hy) + 4, rgb(255, 160, 150));
  put(c, 19, int(hy) + 4, rgb(255, 160, 150));
}

void drawFacingUp(Canvas& c, int f, const Suit& s) {
  const float bob = float(bobOf[f]);
  fillEllipse(c, 12, 27.0f - float(strideA[f]) * 0.5f, 3.0f, 2.4f, s.boots);
  fillEllipse(c, 20, 27.0f + float(strideA[f]) * 0.5f, 3.0f, 2.4f, s.boots);
  fillCircle(c, 9.0f, 20.5f + bob - float(strideA[f]) * 0.4f, 2.4f, s.crest);
  fillCircle(c, 23.0f, 20.5f + bob + float(strideA[f]) * 0.4f, 2.4f, s.crest);
  shadedBall(c, 16, 21 + bob, 6.5f, 5.2f, s, s.main);
  // a small backpack tells the back from the front
  fillRect(c, 13, int(19 + bob), 6, 5, s.dark);
  fillRect(c, 14, int(20 + bob), 4, 3, s.crest);
  const float hy = 12.5f + bob;
  drawHead(c, hy, s);
  fillRect(c, 10, int(hy) + 3, 12, 2, s.dark);
}

void drawFacingRight(Canvas& c, int f, const Suit& s) {
  const float bob = float(bobOf[f]);
  const float st = float(strideA[f]);
  fillEllipse(c, 16 - st, 27.0f, 3.2f, 2.4f, shade(s.boots, 0.8f));
  fillEllipse(c, 16 + st, 27.0f, 3.2f, 2.4f, s.boots);
  shadedBall(c, 15.5f, 21 + bob, 5.6f, 5.2f, s, s.main);
  fillRect(c, 11, int(23 + bob), 10, 1, s.dark);
  const float hy = 12.5f + bob;
  drawHead(c, hy, s);
  fillEllipse(c, 20.0f, hy + 2.0f, 4.4f, 4.2f, pal::SkinShade);
  fillEllipse(c, 20.5f, hy + 1.6f, 3.9f, 3.6f, pal::Skin);
  fillRect(c, 21, int(hy) + 1, 1, 3, pal::Ink);
  put(c, 22, int(hy) + 4, rgb(255, 160, 150));
  fillCircle(c, 16.0f + st * 0.8f, 21.0f + bob, 2.4f, s.crest);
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
  outline(body, Box{0, 0, 32, 32}, player == 1 ? rgb(14, 10, 20) : pal::Ink);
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

Canvas fighterBust(int player) {
  const Canvas big = upscale(fighterFrame(player, 2, 0), 2);
  Canvas out = makeCanvas(32, 32);
  blitRegion(out, 0, 0, big, Box{16, 5, 32, 32});
  return out;
}
