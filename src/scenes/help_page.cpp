// The help page: the keys of the three key sets and the joypads, what the
// bomb and punch buttons do, every item's icon with its effect in a few
// words, and the way back, all pictures of words from the `select` sheet.
#include "core/assets.h"
#include "core/item_table.h"
#include "core/key_help.h"
#include "core/names.h"
#include "core/screen_words.h"
#include "platform/platform.h"
#include "scenes/key_lines.h"
#include "scenes/scenes.h"

namespace {

constexpr int LinesX = 64, LinesTop = 52;
// The items in three columns, each an icon with its words beside it, above
// the way back at BackY.
constexpr int ItemColumns = 3, ItemsX = 24, ItemsTop = 208, ItemColumnW = 256, ItemRowH = 34;
constexpr int ItemsPerColumn = (ItemKinds + ItemColumns - 1) / ItemColumns;
constexpr int BackY = 450;
static_assert(ItemsTop + ItemRowH * ItemsPerColumn <= BackY,
              "the help page's item columns run into its way back: give the page a fourth "
              "column or lower rows (scenes/help_page.cpp)");

void drawStrip(int x, int y, int sy, int w, int h) { drawRect(x, y, 0, sy, w, h, images.select, true); }

// A line whose keys the player changed is written out with the game's text
// in place of its picture.
void drawChangedLine(int y, const KeyLine& line) {
  drawText(LinesX + 2, y + (HelpLineH - 16) / 2, line.text, colorRGB(255, 255, 255), colorRGB(0, 0, 0));
}

void drawKeyLines() {
  for (int set = 0; set < 3; ++set) {
    const int y = LinesTop + HelpLineH * set;
    if (sourceRemapped(set)) drawChangedLine(y, keySetLine(set, keyMap().sets[set]));
    else drawStrip(LinesX, y, helpLineY(set), HelpLineW, HelpLineH);
  }
  bool padsChanged = false;
  for (int pad = 0; pad < 4; ++pad) padsChanged = padsChanged || sourceRemapped(SourcePad1 + pad);
  for (int line = LineHelpPads; line <= LineHelpPunch; ++line) {
    const int y = LinesTop + ScreenLineH * (3 + line - LineHelpPads);
    if (line == LineHelpPads && padsChanged) drawChangedLine(y, allPadsLine(keyMap().pads));
    else drawStrip(LinesX, y, screenLineY(line), ScreenLineW, ScreenLineH);
  }
}

void drawItems() {
  for (int kind = 0; kind < ItemKinds; ++kind) {
    const int x = ItemsX + ItemColumnW * (kind / ItemsPerColumn), y = ItemsTop + ItemRowH * (kind % ItemsPerColumn);
    const ItemRow& row = itemTable[kind];
    drawRect(x, y, 32 * row.iconColumn, 32 * row.iconRow, 32, 32, images.itempanel, true);
    drawRect(x + 36, y + 6, itemWordX(kind), itemWordY(kind), ItemWordW, ItemWordH, images.select, true);
  }
}

}  // namespace

void drawHelpPage() {
  drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 256, 160, 32, 32, images.logo, true);
  drawStrip((ScreenWidth - HelpHeadingW) / 2, 12, HelpHeadingY, HelpHeadingW, HelpHeadingH);
  drawKeyLines();
  drawItems();
  drawStrip((ScreenWidth - ScreenLineW) / 2, BackY, screenLineY(LineHelpBack), ScreenLineW, ScreenLineH);
}
