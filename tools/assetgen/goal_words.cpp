// The match goal's words: strips in the options page's lettering (the
// results' choices centred, in the pause menu's manner), the winner's line
// in the title prompt's warm colours, and the computer row's key help in
// the key help's lettering.
#include "core/goal_words.h"

#include "palette.h"
#include "sheets.h"
#include "text.h"

namespace {

WordStyle goalWordStyle(int word) {
  if (word == GoalWordWinsTheMatch) return accentStyle(26, pal::Cream, pal::Amber);
  if (word == GoalWordEasy) return accentStyle(24, pal::Lime, pal::Leaf);
  if (word == GoalWordHard) return accentStyle(24, pal::Coral, pal::Red);
  return menuStyle(24);
}

}  // namespace

void drawGoalWords(Canvas& c) {
  for (int word = 0; word < GoalWordCount; ++word) {
    const GoalWordLine& line = goalWordLines[word];
    drawOnBase(c, 2, goalWordY(word) + RowBase, GoalWordW - 4, line.words, goalWordStyle(word),
               line.centred ? Align::Centre : Align::Left);
  }
  const StripLine help{computerHelpWords, 0, ComputerHelpY, false};
  drawStripLines(c, &help, 1, HelpLineW, HelpLineH, helpStyle(), 14);
}
