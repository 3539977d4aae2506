#include "platform/back_buffer.h"

// Before the first clear the screen may hold anything.
BackBufferState backState{{0, 0, ScreenWidthPx, ScreenHeightPx}, 0, {}, false, {}};

namespace {

constexpr PixelRect ScreenRect{0, 0, ScreenWidthPx, ScreenHeightPx};
constexpr int MaxOwed = 8;
PixelRect (&owed)[MaxOwed] = backState.owed;
int& owedCount = backState.owedCount;

void writeClear(const PixelRect& r) {
  fillRect(screenSurface(), r, ClearColour);
  if (backState.layersShown) stainLayers(r, -1);
}

void keepOwed(const PixelRect& r) {
  if (isEmpty(r)) return;
  if (owedCount < MaxOwed) {
    owed[owedCount++] = r;
  } else {
    // With the list full, the piece is filled at once; it lies outside the rectangle coveredWhole
    // was given, so those pixels survive.
    writeClear(r);
  }
}

// Every owed piece that `r` touches is taken out and handed, with the part
// `r` touches, to `cut`, which keeps again what stays owed of it.
template <class Cut>
void cutOwed(const PixelRect& r, const Cut& cut) {
  const int before = owedCount;
  PixelRect was[MaxOwed];
  for (int i = 0; i < before; ++i) was[i] = owed[i];
  owedCount = 0;
  for (int i = 0; i < before; ++i) {
    const PixelRect part = intersect(was[i], r);
    if (isEmpty(part)) {
      keepOwed(was[i]);
    } else {
      cut(was[i], part);
    }
  }
}

}  // namespace

void clearLater() {
  owed[0] = ScreenRect;
  owedCount = 1;
  backState.drawn = NoPixels;
}

void settleUnder(const PixelRect& r) {
  // The columns the draw reaches, all the piece's rows: the pieces left and
  // right of them stay owed.
  cutOwed(r, [](const PixelRect& o, const PixelRect& cut) {
    writeClear({cut.left, o.top, cut.right, o.bottom});
    keepOwed({o.left, o.top, cut.left, o.bottom});
    keepOwed({cut.right, o.top, o.right, o.bottom});
  });
}

void settleBack() { settleUnder(ScreenRect); }

void coveredWhole(const PixelRect& r) {
  cutOwed(r, [](const PixelRect& o, const PixelRect& cut) {
    keepOwed({o.left, o.top, o.right, cut.top});
    keepOwed({o.left, cut.bottom, o.right, o.bottom});
    keepOwed({o.left, cut.top, cut.left, cut.bottom});
    keepOwed({cut.right, cut.top, o.right, cut.bottom});
  });
}

void stainLayers(const PixelRect& r, int except) {
  for (int i = 0; i < CachedLayers; ++i) {
    LeftOnScreen& s = backState.layers[i];
    const PixelRect stain = intersect(r, s.rect);
    if (!s.kept || i == except || isEmpty(stain)) continue;
    if (s.stainCount == LeftOnScreen::MaxStains) {
      s.kept = false;
    } else {
      s.stains[s.stainCount++] = stain;
    }
  }
  noteLayersShown();
}

void noteLayersShown() {
  backState.layersShown = false;
  for (const LeftOnScreen& s : backState.layers) backState.layersShown |= s.kept;
}

void noteBackWritten() {
  for (LeftOnScreen& s : backState.layers) s.kept = false;
  noteLayersShown();
  noteScreenDrawn(ScreenRect);
}
