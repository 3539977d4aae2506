// Where the 800 x 480 picture goes in a window of any shape: as large as it
// fits, its shape kept, centred, with black bars on the two spare sides.
#pragma once

#include "platform/platform.h"

struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The picture's place in an output of outW x outH pixels; empty when the
// output is.
constexpr PictureRect letterbox(int outW, int outH) {
  if (outW <= 0 || outH <= 0) return {};
  const long long wide = (long long)outW * ScreenHeight;
  const long long tall = (long long)outH * ScreenWidth;
  if (wide <= tall) {
    // The width is the limit: bars above and below.
    const int h = (int)((wide + ScreenWidth / 2) / ScreenWidth);
    return {0, (outH - h) / 2, outW, h};
  }
  const int w = (int)((tall + ScreenHeight / 2) / ScreenHeight);
  return {(outW - w) / 2, 0, w, outH};
}
