// The cached layers: each keeps its own picture of its draws, in its own
// coordinates, and the list of draws that picture shows. A frame's draws are
// compared with that list one by one; where they differ, the old and the new
// draw's rectangles are composed again from the clear colour up, replaying
// every draw that touches them in order. Under the layer the screen must be
// as cleared for its picture to be copied; where something was drawn there
// first, the layer's draws are replayed onto the screen instead.
//
// The layers lie under the compositor's entry points (compositor.cpp) and
// over the back buffer's records (back_buffer.cpp) and the pixel work
// (compose_draw.cpp), which they call.
#include <cstring>

#include "platform/back_buffer.h"
#include "platform/layer_cache.h"

namespace {

constexpr int LayerWidth = ScreenWidthPx + 2 * LayerMargin;
constexpr int LayerHeight = ScreenHeightPx + 2 * LayerMargin;
constexpr PixelRect LayerBounds{-LayerMargin, -LayerMargin, ScreenWidthPx + LayerMargin,
                                ScreenHeightPx + LayerMargin};
constexpr PixelRect ScreenRect{0, 0, ScreenWidthPx, ScreenHeightPx};
constexpr int MaxLayerCalls = 512;

struct CallList {
  LayerCall calls[MaxLayerCalls];
  int count;
  PixelRect cover;  // of every call
};

// The picture holds only `area` (layer coordinates) of the layer, rows of
// its own width from the start of `pixels`: the pages past it are never
// touched, so a layer costs the memory of what its draws cover.
struct Layer {
  uint32_t pixels[LayerWidth * LayerHeight];
  PixelRect area;
  CallList lists[2];
  int shown;   // lists[shown] is what `pixels` holds; the other one fills up
  bool valid;  // false: `pixels` is composed afresh at the next end
};

Layer layers[CachedLayers];

OpenLayer& open = openLayer;

bool layersOn = true;

CallList& frameList(Layer& l) { return l.lists[1 - l.shown]; }

// What the screen still shows of the layer (the back buffer keeps it).
int layerIndex(const Layer& l) { return (int)(&l - layers); }
LeftOnScreen& screenOf(const Layer& l) { return backState.layers[layerIndex(l)]; }

// The picture as a surface whose (0, 0) is the area's top left: a call is
// replayed onto it moved by (-area.left, -area.top).
Surface areaSurface(Layer& l, const PixelRect& clip) {
  const PixelRect r = shifted(intersect(clip, l.area), -l.area.left, -l.area.top);
  return {l.pixels, l.area.right - l.area.left, r};
}

void shiftCall(LayerCall& c, int dx, int dy) {
  c.a[0] += dx;
  c.a[1] += dy;
  if (c.stretched) {
    c.a[2] += dx;
    c.a[3] += dy;
  }
  c.cover = shifted(c.cover, dx, dy);
}

PixelRect replay(const Surface& to, LayerCall c, int dx, int dy) {
  shiftCall(c, dx, dy);
  const int* a = c.a;
  const bool t = c.transparent != 0;
  if (c.stretched) {
    return stretchedOnto(to, c.state, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], t);
  }
  return rectOnto(to, c.state, a[0], a[1], a[2], a[3], a[4], a[5], a[6], t);
}

// The calls that touch `clip`, in order, onto the screen at the layer's offset.
void replayOnScreen(const CallList& list, int dx, int dy, const PixelRect& clip) {
  Surface to = screenSurface();
  to.clip = intersect(clip, ScreenRect);
  for (int i = 0; i < list.count; ++i) {
    const LayerCall& c = list.calls[i];
    const PixelRect where = intersect(shifted(c.cover, dx, dy), to.clip);
    if (isEmpty(where)) continue;
    settleUnder(where);
    noteScreenDrawn(replay(to, c, dx, dy));
  }
}

// The rectangles of the layer's picture to compose again, few and coarse:
// past a handful they merge into one.
struct DirtyRects {
  static constexpr int Max = 16;
  PixelRect rects[Max];
  int count = 0;
  bool all = false;  // the whole picture was composed

  void add(const PixelRect& wanted) {
    const PixelRect r = intersect(wanted, LayerBounds);
    if (isEmpty(r)) return;
    for (int i = 0; i < count; ++i) {
      if (unite(rects[i], r) == rects[i]) return;
    }
    if (count < Max) {
      rects[count++] = r;
      return;
    }
    for (int i = 1; i < count; ++i) rects[0] = unite(rects[0], rects[i]);
    rects[0] = unite(rects[0], r);
    count = 1;
  }
};

// `r` of the layer's picture from the clear colour up: every call that touches it, in order.
void recompose(Layer& l, const CallList& list, const PixelRect& r) {
  const Surface to = areaSurface(l, r);
  const PixelRect wanted = intersect(r, l.area);
  fillRect(to, to.clip, ClearColour);
  for (int i = 0; i < list.count; ++i) {
    if (isEmpty(intersect(list.calls[i].cover, wanted))) continue;
    replay(to, list.calls[i], -l.area.left, -l.area.top);
  }
}

// Where the frame's calls differ from the shown ones: both calls' rectangles.
DirtyRects changes(const CallList& before, const CallList& now) {
  DirtyRects dirty;
  const int n = before.count > now.count ? before.count : now.count;
  for (int i = 0; i < n; ++i) {
    const bool old = i < before.count, fresh = i < now.count;
    if (old && fresh && std::memcmp(&before.calls[i], &now.calls[i], sizeof(LayerCall)) == 0) {
      continue;
    }
    if (old) dirty.add(before.calls[i].cover);
    if (fresh) dirty.add(now.calls[i].cover);
  }
  return dirty;
}

// The layer's picture brought to the frame's calls, which become the shown
// ones; returns where the picture changed.
DirtyRects refresh(Layer& l) {
  const CallList& now = frameList(l);
  DirtyRects dirty;
  // Calls reaching past the area the picture holds: it is laid out anew.
  const PixelRect needed = intersect(now.cover, LayerBounds);
  if (unite(l.area, needed) != l.area) {
    l.area = needed;
    l.valid = false;
  }
  if (!l.valid) {
    recompose(l, now, l.area);
    dirty.all = true;
  } else {
    dirty = changes(l.lists[l.shown], now);
    for (int i = 0; i < dirty.count; ++i) recompose(l, now, dirty.rects[i]);
  }
  l.shown = 1 - l.shown;
  l.valid = true;
  return dirty;
}

void copyToScreen(Layer& l, const PixelRect& r, int dx, int dy) {
  if (isEmpty(r)) return;
  const int stride = l.area.right - l.area.left;
  for (int y = r.top; y < r.bottom; ++y) {
    const uint32_t* src =
        l.pixels + (y - dy - l.area.top) * stride + (r.left - dx - l.area.left);
    std::memcpy(compositor.back + y * ScreenWidthPx + r.left, src, (size_t)(r.right - r.left) * 4);
  }
  if (backState.layersShown) stainLayers(r, layerIndex(l));
}

// One of the pieces of the seen part outside what was drawn under it: the
// clear owed there is paid by the picture, which is copied where the
// screen does not show it already.
void showPiece(Layer& l, const PixelRect& piece, const DirtyRects& dirty, bool left) {
  if (isEmpty(piece)) return;
  coveredWhole(piece);
  const LeftOnScreen& s = screenOf(l);
  if (!left || dirty.all) return copyToScreen(l, piece, s.dx, s.dy);
  for (int i = 0; i < s.stainCount; ++i) copyToScreen(l, intersect(s.stains[i], piece), s.dx, s.dy);
  for (int i = 0; i < dirty.count; ++i) {
    copyToScreen(l, intersect(shifted(dirty.rects[i], s.dx, s.dy), piece), s.dx, s.dy);
  }
}

// The seen part of the layer, `r` on the screen: its picture where the
// screen is as cleared, its draws replayed where something was drawn before.
void showLayer(Layer& l, const PixelRect& r, int dx, int dy, const DirtyRects& dirty) {
  const PixelRect under = intersect(r, backState.drawn);
  LeftOnScreen& s = screenOf(l);
  const bool left = s.kept && s.dx == dx && s.dy == dy && s.rect == r;
  s.dx = dx;
  s.dy = dy;
  if (isEmpty(under)) {
    showPiece(l, r, dirty, left);
  } else {
    showPiece(l, {r.left, r.top, r.right, under.top}, dirty, left);
    showPiece(l, {r.left, under.bottom, r.right, r.bottom}, dirty, left);
    showPiece(l, {r.left, under.top, under.left, under.bottom}, dirty, left);
    showPiece(l, {under.right, under.top, r.right, under.bottom}, dirty, left);
  }
  s.kept = true;
  s.rect = r;
  s.stainCount = 0;
  noteLayersShown();
  // What the draws make over what lies under them is no picture of the
  // layer, nor is what shows through the gaps between them: all of `under`
  // is a stain (its own replays' stains lie inside it).
  if (!isEmpty(under)) {
    replayOnScreen(l.lists[l.shown], dx, dy, under);
    if (s.kept) {
      s.stains[0] = under;
      s.stainCount = 1;
    }
  }
  backState.drawn = unite(backState.drawn, r);
}

void leaveScreen(Layer& l) {
  screenOf(l).kept = false;
  noteLayersShown();
}

}  // namespace

OpenLayer openLayer;

void compositeEndLayer() {
  if (open.layer < 0) return;
  Layer& l = layers[open.layer];
  const int dx = open.dx, dy = open.dy;
  open.layer = -1;
  const CallList& now = frameList(l);
  // The part of the layer the screen shows, in the layer's coordinates.
  const PixelRect seen = intersect(now.cover, shifted(ScreenRect, -dx, -dy));
  if (isEmpty(seen)) return leaveScreen(l);
  if (intersect(seen, LayerBounds) != seen) {
    // Shaken too far for the picture's margin: drawn as it comes, the picture kept.
    leaveScreen(l);
    replayOnScreen(now, dx, dy, ScreenRect);
    return;
  }
  const DirtyRects dirty = refresh(l);
  showLayer(l, shifted(seen, dx, dy), dx, dy, dirty);
}

void forgetLayers() {
  for (Layer& l : layers) {
    l.valid = false;
    screenOf(l).kept = false;
  }
  noteLayersShown();
}

void useLayers(bool on) {
  spillOpenLayer();
  layersOn = on;
  forgetLayers();
}

bool layersUsed() { return layersOn; }

void compositeBeginLayer(int layer, int offsetX, int offsetY) {
  compositeEndLayer();
  if (layer < 0 || layer >= CachedLayers) return;
  Layer& l = layers[layer];
  if (!compositor.drawPixels || !layersOn) {
    l.valid = false;
    return;
  }
  open = {layer, offsetX, offsetY};
  CallList& list = frameList(l);
  list.count = 0;
  list.cover = NoPixels;
}

bool keepLayerCall(const LayerCall& call) {
  if (open.layer < 0) return false;
  CallList& list = frameList(layers[open.layer]);
  if (list.count == MaxLayerCalls) {
    spillOpenLayer();
    return false;
  }
  LayerCall& kept = list.calls[list.count++];
  kept = call;
  shiftCall(kept, -open.dx, -open.dy);
  list.cover = unite(list.cover, kept.cover);
  return true;
}

void spillOpenLayer() {
  if (open.layer < 0) return;
  const OpenLayer was = open;
  open.layer = -1;
  leaveScreen(layers[was.layer]);
  replayOnScreen(frameList(layers[was.layer]), was.dx, was.dy, ScreenRect);
}
