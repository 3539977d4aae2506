// What the compositor knows of the back buffer besides its pixels: where it
// has been drawn on since the last clear, where the clear is still owed, and
// what the screen still shows of each cached layer's picture. It lies under
// the cached layers (layer_cache.cpp), which read and keep these records,
// and draws with the pixel work below it alone (compose_draw.cpp).
// A clear is written only where something needs it: a draw or a read there.
// A cached layer copied whole over a part of the screen pays the clear
// there, so a frame that starts with a clear and lays its layers over most
// of the screen writes most pixels once.
#pragma once

#include "platform/compose_draw.h"

// The whole screen as cleared, the clear owed everywhere.
void clearLater();
// What the screen still shows of a layer since it was last shown: its
// picture at (dx, dy) over `rect`, but for what was written over it since.
// Too many stains and the picture counts as gone from the screen.
struct LeftOnScreen {
  static constexpr int MaxStains = 64;
  bool kept;
  int dx, dy;
  PixelRect rect;
  PixelRect stains[MaxStains];
  int stainCount;
};
struct BackBufferState {
  PixelRect drawn;     // where the screen has been drawn on since the last clear
  int owedCount;
  PixelRect owed[8];   // where the clear is still owed
  bool layersShown;    // some layer's picture is still on the screen
  LeftOnScreen layers[CachedLayers];
};
extern BackBufferState backState;

// Whether any of the clear is still owed.
inline bool clearIsOwed() { return backState.owedCount > 0; }
// Before a draw that may write inside `r`: the clear owed there is written
// (in each piece it touches, the piece's columns that `r` spans, all its
// rows, so that what stays owed stays a few rectangles).
void settleUnder(const PixelRect& r);
// `r` has just been written whole, pixel by pixel: nothing is owed there.
void coveredWhole(const PixelRect& r);
// A write onto the screen spoils what it covers of a layer's picture left
// there, except the layer `except`'s own.
void stainLayers(const PixelRect& r, int except);
// After a layer's record changed: whether any layer's picture is left.
void noteLayersShown();
inline void noteScreenDrawn(const PixelRect& r) {
  backState.drawn = unite(backState.drawn, r);
  if (backState.layersShown) stainLayers(r, -1);
}
