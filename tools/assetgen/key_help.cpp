// Lines of small words in strips of the `select` sheet: the options page's
// key help, and the screens' own lines. The words come from the tables the
// game picks the strips by.
#include "core/key_help.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "palette.h"
#include "sheets.h"
#include "text.h"

namespace {

Mask rowsOf(const Mask& m, int top, int h) {
  Mask out = makeMask(m.w, h);
  std::copy_n(m.on.begin() + top * m.w, size_t(h * m.w), out.on.begin());
  return out;
}

struct LineInk {
  std::vector<Mask> lines;
  int top = INT_MAX, bottom = -1, widest = 0;
};

// Every line at one size, rendered full height and measured together: the
// rows no line inks are cut from all of them alike, so every line stands on
// the same baseline and a line swapped for another does not hop.
LineInk lineInk(const StripLine* lines, int count, int pt, Face face) {
  LineInk ink;
  for (int i = 0; i < count; ++i) {
    Mask m = lineMask(lines[i].words, face, pt);
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        if (m.on[size_t(y * m.w + x)]) {
          ink.top = std::min(ink.top, y);
          ink.bottom = std::max(ink.bottom, y);
        }
    ink.widest = std::max(ink.widest, m.w);
    ink.lines.push_back(std::move(m));
  }
  return ink;
}

}  // namespace

// The menu's lettering, a size smaller and cooler in tone so that the help
// reads as a note under the rows rather than one more choice.
WordStyle helpStyle() {
  WordStyle st = menuStyle(16);
  st.bottom = pal::Ice;
  st.shadowDy = 1;
  return st;
}

void drawStripLines(Canvas& c, const StripLine* lines, int count, int w, int h, const WordStyle& st, int maxPt) {
  const int e = rimWidth(st);
  // the largest size at which every line keeps a pixel clear of its strip's
  // edges, so no strip picks up a neighbour's ink
  for (int pt = maxPt;; --pt) {
    const LineInk ink = lineInk(lines, count, pt, st.face);
    const int inkH = ink.bottom - ink.top + 1;
    const int fullW = ink.widest + 2 * e + std::abs(st.shadowDx), fullH = inkH + 2 * e + std::abs(st.shadowDy);
    if (pt > 6 && (fullW > w - 2 || fullH > h - 2)) continue;
    const int oy = (h - fullH) / 2 + e;
    for (int i = 0; i < count; ++i) {
      const Mask& m = ink.lines[size_t(i)];
      const int ox = lines[i].centred ? (w - m.w - 2 * e - std::abs(st.shadowDx)) / 2 + e : 1 + e;
      paintMask(c, lines[i].x + ox, lines[i].y + oy, rowsOf(m, ink.top, inkH), st);
    }
    return;
  }
}

void drawKeyHelp(Canvas& c) {
  std::vector<StripLine> lines;
  for (int i = 0; i < HelpLineCount; ++i) lines.push_back({helpLineWords[i], 0, helpLineY(i), false});
  drawStripLines(c, lines.data(), HelpLineCount, HelpLineW, HelpLineH, helpStyle(), 14);
}
