// The compositor's side of the cached layers (compositor.h): a draw made
// while a layer is open is handed over here as a kept call.
#pragma once

#include "platform/compose_draw.h"

// One kept draw: the arguments of a 1:1 or a stretched draw, its blend
// state and the rectangle it covers. Only ints, so that two compare as bytes.
struct LayerCall {
  int stretched;  // 0: x y sx sy w h handle; 1: x1 y1 x2 y2 sx sy w h handle
  int a[9];
  int transparent;
  DrawState state;
  PixelRect cover;
};

// The layer open now (-1 for none) and its (0, 0) on the screen.
struct OpenLayer {
  int layer = -1;
  int dx = 0, dy = 0;
};
extern OpenLayer openLayer;
inline bool layerIsOpen() { return openLayer.layer >= 0; }
// True when an open layer kept the call (given in screen coordinates).
bool keepLayerCall(const LayerCall& call);
// A clear or a text comes inside a layer: the layer's draws so far are
// drawn on the screen as they are, and the layer is closed.
void spillOpenLayer();
