// The options page's key help: small lines of words in strips under the
// `select` sheet's other labels. The words come from the table the game
// picks the strips by.
#include "core/key_help.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "palette.h"
#include "sheets.h"
#include "text.h"

namespace {

// The menu's lettering, a size smaller and cooler in tone so that the help
// reads as a note under the rows rather than one more choice.
WordStyle helpStyle() {
  WordStyle st = menuStyle(16);
  st.bottom = pal::Ice;
  st.shadowDy = 1;
  return st;
}

Mask rowsOf(const Mask& m, int top, int h) {
  Mask out = makeMask(m.w, h);
  std::copy_n(m.on.begin() + top * m.w, size_t(h * m.w), out.on.begin());
  return out;
}

struct HelpInk {
  std::vector<Mask> lines;
  int top = INT_MAX, bottom = -1, widest = 0;
};

// Every line at one size, rendered full height and measured together: the
// rows no line inks are cut from all of them alike, so every line stands on
// the same baseline and the help does not hop as the cursor moves.
HelpInk helpInk(int pt, Face face) {
  HelpInk ink;
  for (const char* words : helpLineWords) {
    Mask m = lineMask(words, face, pt);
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

void drawKeyHelp(Canvas& c) {
  const WordStyle st = helpStyle();
  const int e = rimWidth(st);
  // the largest size at which every line keeps a pixel clear of its strip's
  // edges, so no strip picks up a neighbour's ink
  for (int pt = 14;; --pt) {
    const HelpInk ink = helpInk(pt, st.face);
    const int h = ink.bottom - ink.top + 1;
    const int fullW = ink.widest + 2 * e + std::abs(st.shadowDx), fullH = h + 2 * e + std::abs(st.shadowDy);
    if (pt > 6 && (fullW > HelpLineW - 2 || fullH > HelpLineH - 2)) continue;
    const int oy = (HelpLineH - fullH) / 2 + e;
    for (int i = 0; i < HelpLineCount; ++i)
      paintMask(c, 1 + e, helpLineY(i) + oy, rowsOf(ink.lines[size_t(i)], ink.top, h), st);
    return;
  }
}
