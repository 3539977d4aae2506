// What the compositor knows of the back buffer besides its pixels: where it
// has been drawn on since the last clear, and where the clear is still owed.
// A clear is written only where something needs it: a draw or a read there.
// A cached layer copied whole over a part of the screen pays the clear
// there, so a frame that starts with a clear and lays its layers over most
// of the screen writes most pixels once.
#pragma once

#include "platform/compose_draw.h"

// The whole screen as cleared, the clear owed everywhere.
void clearLater();
// Whether any of the clear is still owed.
bool clearIsOwed();
// Before a draw that may write inside `r`: the clear owed there is written
// (whole pieces of it, so that what stays owed stays a few rectangles).
void settleUnder(const PixelRect& r);
// `r` has just been written whole, pixel by pixel: nothing is owed there.
void coveredWhole(const PixelRect& r);
// Where the screen has been drawn on since the last clear.
void noteScreenDrawn(const PixelRect& r);
PixelRect screenDrawn();
