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
struct BackBufferState {
  PixelRect drawn;     // where the screen has been drawn on since the last clear
  int owedCount;
  PixelRect owed[8];   // where the clear is still owed
  bool layersShown;    // some layer's picture is still on the screen (layer_cache.cpp)
};
extern BackBufferState backState;

// Whether any of the clear is still owed.
inline bool clearIsOwed() { return backState.owedCount > 0; }
// Before a draw that may write inside `r`: the clear owed there is written
// (whole pieces of it, so that what stays owed stays a few rectangles).
void settleUnder(const PixelRect& r);
// `r` has just been written whole, pixel by pixel: nothing is owed there.
void coveredWhole(const PixelRect& r);
// A write onto the screen spoils what it covers of a layer's picture left
// there, except the layer `except`'s own.
void stainLayers(const PixelRect& r, int except);
inline void noteScreenDrawn(const PixelRect& r) {
  backState.drawn = unite(backState.drawn, r);
  if (backState.layersShown) stainLayers(r, -1);
}
