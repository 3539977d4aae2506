// Words as pictures: DejaVu glyphs rendered without anti-aliasing (SDL_ttf's
// solid mode), then outlined, shaded and placed like the rest of the pixel art.
#pragma once

#include "canvas.h"

enum class Face { Mono, Sans, Serif };
enum class Align { Left, Centre, Right };

bool openFonts();
void closeFonts();

// Ink of the text, trimmed to its bounding box; lines split at '\n' are
// stacked and centred on each other. An empty mask when nothing renders.
Mask textMask(const char* text, Face face, int pt);
// One line of text trimmed at its sides only: the rows keep the font's full
// height, so lines rendered at one size share their baseline.
Mask lineMask(const char* text, Face face, int pt);
Mask scaleMask(const Mask& m, int factor);
// Nearest-neighbour resize to exactly w x h (glyphs widened to fill a cell).
Mask stretchMask(const Mask& m, int w, int h);

struct WordStyle {
  Face face = Face::Sans;
  int pt = 16;
  int scale = 1;           // whole-pixel enlargement for chunky lettering
  Colour top = rgb(255, 255, 255);
  Colour bottom = rgb(255, 255, 255);
  int bands = 3;           // the fill gradient in flat steps, not a smooth ramp
  Colour edge = Clear;     // outline around the ink
  int edgeWidth = 1;
  Colour halo = Clear;     // a second band around the outline
  int haloWidth = 0;
  Colour shadow = Clear;   // drop shadow of the outlined word
  int shadowDx = 0;
  int shadowDy = 0;
};

// Draws the word fitted into `b` (the size shrinks until it fits) and returns
// the box its ink ended up in.
Box drawWord(Canvas& c, Box b, const char* text, WordStyle st, Align a = Align::Centre);
// How far edge and halo reach out from the ink.
int rimWidth(const WordStyle& st);
// Paints ink `m` with the style's shadow, halo, edge and banded fill, the ink's
// top-left at (x, y); drawWord's last step, for masks shaped by hand.
void paintMask(Canvas& c, int x, int y, const Mask& m, const WordStyle& st);
// The size drawWord would settle on, for lining up several words alike.
int fittedPt(Box b, const char* text, const WordStyle& st);
