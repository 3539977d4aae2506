// The glyphs of the tiny pixel alphabet, five rows each, bit 4 leftmost.
#include "tiny_font.h"

#include <cstring>

namespace {

// Draws labels from a fixed table of bitmaps, each set pixel becoming a square of `scale` canvas
// pixels. A row is right-aligned in its byte, so the leftmost pixel is bit width - 1, which is bit
// 4 only for the glyphs five wide. Characters are looked up one by one, and tinyWidth repeats the
// advance rules of drawTiny, so both must change together.
struct Glyph {
  char ch;
  int width;
  unsigned char rows[5];
};

constexpr Glyph glyphs[] = {
    {'A', 3, {0b010, 0b101, 0b111, 0b101, 0b101}}, {'B', 3, {0b110, 0b101, 0b110, 0b101, 0b110}},
    {'C', 3, {0b011, 0b100, 0b100, 0b100, 0b011}}, {'D', 3, {0b110, 0b101, 0b101, 0b101, 0b110}},
    {'E', 3, {0b111, 0b100, 0b110, 0b100, 0b111}}, {'F', 3, {0b111, 0b100, 0b110, 0b100, 0b100}},
    {'G', 3, {0b011, 0b100, 0b101, 0b101, 0b011}}, {'H', 3, {0b101, 0b101, 0b111, 0b101, 0b101}},
    {'I', 3, {0b111, 0b010, 0b010, 0b010, 0b111}}, {'K', 3, {0b101, 0b101, 0b110, 0b101, 0b101}},
    {'L', 3, {0b100, 0b100, 0b100, 0b100, 0b111}}, {'M', 5, {0b10001, 0b11011, 0b10101, 0b10001, 0b10001}},
    {'N', 4, {0b1001, 0b1101, 0b1011, 0b1001, 0b1001}}, {'O', 3, {0b010, 0b101, 0b101, 0b101, 0b010}},
    {'P', 3, {0b110, 0b101, 0b110, 0b100, 0b100}}, {'R', 3, {0b110, 0b101, 0b110, 0b101, 0b101}},
    {'S', 3, {0b011, 0b100, 0b010, 0b001, 0b110}}, {'T', 3, {0b111, 0b010, 0b010, 0b010, 0b010}},
    {'U', 3, {0b101, 0b101, 0b101, 0b101, 0b111}}, {'W', 5, {0b10001, 0b10001, 0b10101, 0b11011, 0b10001}},
    {'X', 3, {0b101, 0b101, 0b010, 0b101, 0b101}}, {'Y', 3, {0b101, 0b101, 0b010, 0b010, 0b010}},
    {'0', 3, {0b111, 0b101, 0b101, 0b101, 0b111}}, {'1', 3, {0b010, 0b110, 0b010, 0b010, 0b111}},
    {'2', 3, {0b110, 0b001, 0b010, 0b100, 0b111}}, {'3', 3, {0b110, 0b001, 0b010, 0b001, 0b110}},
    {'4', 3, {0b101, 0b101, 0b111, 0b001, 0b001}}, {'+', 3, {0b000, 0b010, 0b111, 0b010, 0b000}},
};

// The match is exact: a lower-case letter, or a character without an entry such as 'J' or '7',
// gives null and becomes a gap.
const Glyph* find(char ch) {
  for (const Glyph& g : glyphs)
    if (g.ch == ch) return &g;
  return nullptr;
}

}  // namespace

int drawTiny(Canvas& c, int x, int y, const char* text, Colour col, int scale) {
  int px = x;
  for (size_t i = 0; i < std::strlen(text); ++i) {
    const Glyph* g = find(text[i]);
    if (!g) { px += 3 * scale; continue; }
    // For the second row of 'N', 0b1101 at width 4, the masks 8, 4, 2, 1 hit, hit, miss, hit.
    for (int r = 0; r < 5; ++r)
      for (int b = 0; b < g->width; ++b)
        if (g->rows[r] & (1 << (g->width - 1 - b))) fillRect(c, px + b * scale, y + r * scale, scale, scale, col);
    px += (g->width + 1) * scale;
  }
  // The gap after the last glyph is taken off: "A+" at scale 2 advances 8 + 8 and returns 14.
  return px - x - scale;
}

int tinyWidth(const char* text, int scale) {
  int w = 0;
  for (size_t i = 0; i < std::strlen(text); ++i) {
    const Glyph* g = find(text[i]);
    // A missing glyph counts as 2 + 1 columns, the same as the 3 * scale skipped in drawTiny.
    w += ((g ? g->width : 2) + 1) * scale;
  }
  return w - scale;
}
