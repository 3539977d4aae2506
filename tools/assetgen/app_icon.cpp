// The desktop icon: the white fighter's head, doubled, on a rounded night-blue
// tile.
#include <initializer_list>

#include "palette.h"
#include "sheets.h"

// Paints the 64-pixel tile twice, ink first and then night inset by 2 pixels so a rim remains,
// before the doubled bust goes on top.
Canvas appIcon() {
  constexpr int Size = 64, Corner = 10;
  Canvas c = makeCanvas(Size, Size);
  fillRect(c, Corner, 0, Size - 2 * Corner, Size, pal::Ink);
  fillRect(c, 0, Corner, Size, Size - 2 * Corner, pal::Ink);
  for (int cy : {Corner, Size - Corner})
    for (int cx : {Corner, Size - Corner}) fillCircle(c, float(cx), float(cy), float(Corner), pal::Ink);
  fillRect(c, Corner, 2, Size - 2 * Corner, Size - 4, pal::Night);
  fillRect(c, 2, Corner, Size - 4, Size - 2 * Corner, pal::Night);
  // Same centres with a radius of 8 instead of 10 keep the rim 2 pixels wide round the corners.
  for (int cy : {Corner, Size - Corner})
    for (int cx : {Corner, Size - Corner}) fillCircle(c, float(cx), float(cy), float(Corner - 2), pal::Night);
  blit(c, upscale(fighterBust(0), 2), 0, 0);
  return c;
}
