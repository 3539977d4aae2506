// The words of networked play: one strip each at the foot of the `select`
// sheet, in the options page's lettering. Machine names and "YOU" start at
// the strip's left edge so that they stand in the value column like the
// control sources they replace; the lines of the waiting screens are centred.
#include "core/net_words.h"

#include "palette.h"
#include "sheets.h"
#include "text.h"

namespace {

WordStyle netWordStyle(int word) {
  WordStyle st = menuStyle(24);
  if (word == NetWordYou) {
    st.top = pal::Lime;
    st.bottom = pal::Leaf;
  } else if (word == NetWordHostGone || word == NetWordRefused) {
    st.top = pal::Coral;
    st.bottom = pal::Red;
  } else if (word >= NetWordWaitingForStart) {
    st.top = pal::Cream;
    st.bottom = pal::Amber;
  }
  return st;
}

}  // namespace

void drawNetWords(Canvas& c) {
  for (int word = 0; word < NetWordCount; ++word) {
    const NetWordLine& line = netWordLines[word];
    drawOnBase(c, 2, netWordY(word) + RowBase, NetWordW - 4, line.words, netWordStyle(word),
               line.centred ? Align::Centre : Align::Left);
  }
}
