// The compositor's entry points, the top of its files: each call is laid
// onto the screen through the back buffer (back_buffer.cpp) or kept by the
// open layer (layer_cache.cpp), both of which draw with the pixel work of
// compose_draw.cpp. Nothing below calls back up here.
#include "platform/compositor.h"

#include "platform/back_buffer.h"
#include "platform/blend_rows.h"
#include "platform/layer_cache.h"

namespace {

// A top byte of 1 to 254 still counts as opaque, because a keyed draw leaves out only pixels whose
// top byte is 0. One such pixel ends the scan.
bool imageIsOpaque(const Image& img) {
  if (!img.pixels) return false;
  const int n = img.width * img.height;
  for (int i = 0; i < n; ++i) {
    if ((img.pixels[i] >> 24) == 0) return false;
  }
  return true;
}

inline int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

bool useBlendPath(BlendPath path) {
  if (!blendPathRuns(path)) return false;
  // Asking for the path already in use keeps the cached layers.
  if (compositor.path != path) forgetLayers();
  compositor.path = path;
  return true;
}

int addImage(int width, int height, uint32_t* pixels) {
  if (compositor.imageCount >= MaxImages || width <= 0 || height <= 0 || !pixels) {
    // Ownership passes even when the picture is refused, so the caller must not use or free
    // `pixels` after a -1.
    delete[] pixels;
    return -1;
  }
  const int index = compositor.imageCount++;
  compositor.images[index] = Image{width, height, pixels};
  Image& img = compositor.images[index];
  img.opaque = imageIsOpaque(img);
  img.unevenBlocks = unevenBlockTable(img);
  // An opaque picture has no clear runs to skip, so these tables stay null. inkSpans is filled
  // before inkFrom, whose entries are positions in it.
  if (!img.opaque) {
    img.inkedBlocks = inkedBlockTable(img);
    img.inkSpans = inkSpanTable(img);
    img.inkFrom = inkFromTable(img, img.inkAcross);
  }
  forgetLayers();
  return index + 1;
}

int addImageSize(int width, int height) {
  if (compositor.imageCount >= MaxImages || width <= 0 || height <= 0) return -1;
  const int index = compositor.imageCount++;
  compositor.images[index] = Image{width, height, nullptr};
  forgetLayers();
  return index + 1;
}

void resetCompositor() {
  // The open layer goes first, while the pictures its kept calls name by handle still have their
  // pixels; the loop below frees them.
  spillOpenLayer();
  for (int i = 0; i < compositor.imageCount; ++i) {
    delete[] compositor.images[i].pixels;
    delete[] compositor.images[i].unevenBlocks;
    delete[] compositor.images[i].inkedBlocks;
    delete[] compositor.images[i].inkSpans;
    delete[] compositor.images[i].inkFrom;
    compositor.images[i] = Image{};
  }
  compositor.imageCount = 0;
  compositor.blendMode = 0;
  compositor.blendParam = 0;
  compositor.brightR = compositor.brightG = compositor.brightB = 255;
  compositor.path = bestBlendPath();
  // Set before compositeClear, which returns at once while drawPixels is false.
  compositor.drawPixels = true;
  forgetLayers();
  useLayers(true);
  compositeClear();
  settleBack();
}

void compositeClear() {
  if (!compositor.drawPixels) return;
  spillOpenLayer();
  clearLater();
  if (!layersUsed()) settleBack();
}

void compositeSetBlend(int mode, int param) {
  // The mode is stored unchecked: rowBlend takes anything outside 1 to 3 as a copy, yet any
  // non-zero mode with param 0 draws nothing. Mode 7 thus copies at param 10 and is skipped at
  // param 0.
  compositor.blendMode = mode;
  compositor.blendParam = clampByte(param);
}

void compositeSetBrightness(int r, int g, int b) {
  compositor.brightR = clampByte(r);
  compositor.brightG = clampByte(g);
  compositor.brightB = clampByte(b);
}

void compositeMask(int x, int y, const uint8_t* mask, int w, int h, uint32_t colour) {
  if (!compositor.drawPixels) return;
  spillOpenLayer();
  // A clear still owed here has to be written before the ink, or it would later wipe it out.
  settleUnder({x, y, x + w, y + h});
  noteScreenDrawn({x, y, x + w, y + h});
  for (int row = 0; row < h; ++row) {
    const int py = y + row;
    if (py < 0 || py >= ScreenHeightPx) continue;
    for (int col = 0; col < w; ++col) {
      const int px = x + col;
      // Clipping is per pixel, so `row` and `col` keep indexing the whole mask: with x = -3,
      // column 3 lands on px 0.
      if (px < 0 || px >= ScreenWidthPx || mask[row * w + col] == 0) continue;
      compositor.back[py * ScreenWidthPx + px] = 0xFF000000u | colour;
    }
  }
}

// The compositor's own draws: kept by an open layer, or onto the screen.
void compositeRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent) {
  const Image* img = imageFor(handle);
  const DrawState state = currentDrawState();
  if (!img || !img->pixels || !compositor.drawPixels || drawsNothing(state)) return;
  if (layerIsOpen()) {
    const LayerCall call{0, {x, y, sx, sy, w, h, handle}, transparent, state,
                         rectCover(x, y, sx, sy, w, h, *img)};
    // When the layer does not keep the call, it falls through and is drawn on the screen like any
    // other.
    if (keepLayerCall(call)) return;
  }
  // Blending reads the destination, so the owed clear must be in the buffer first.
  if (clearIsOwed()) settleUnder(rectCover(x, y, sx, sy, w, h, *img));
  noteScreenDrawn(rectOnto(screenSurface(), state, x, y, sx, sy, w, h, handle, transparent));
}

void compositeStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                        bool transparent) {
  const Image* img = imageFor(handle);
  const DrawState state = currentDrawState();
  if (!img || !img->pixels || !compositor.drawPixels || drawsNothing(state)) return;
  if (layerIsOpen()) {
    // The leading 1 marks a stretched call, 0 a 1:1 one. The whole destination is given as its
    // cover, though stretchedOnto leaves out columns and rows that fall outside the picture.
    const LayerCall call{1, {x1, y1, x2, y2, sx, sy, w, h, handle}, transparent, state,
                         {x1, y1, x2, y2}};
    if (keepLayerCall(call)) return;
  }
  if (clearIsOwed()) settleUnder({x1, y1, x2, y2});
  noteScreenDrawn(
      stretchedOnto(screenSurface(), state, x1, y1, x2, y2, sx, sy, w, h, handle, transparent));
}
