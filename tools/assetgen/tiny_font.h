// A 5-row pixel alphabet for labels too small for any outline font (badges
// on 32-pixel icons).
#pragma once

#include "canvas.h"

// Letters A-Z, digits and '+'; unknown characters leave a gap. Returns the
// width drawn. scale enlarges each pixel to a square.
int drawTiny(Canvas& c, int x, int y, const char* text, Colour col, int scale = 1);
int tinyWidth(const char* text, int scale = 1);
