// The help page: the keys of the three key sets and the joypads, what the
// bomb and punch buttons do, every item's icon with its effect in a few
// words, and the way back, all pictures of words from the `select` sheet.
#include "core/assets.h"
#include "core/item_table.h"
#include "core/key_help.h"
#include "core/screen_words.h"
#include "platform/platform.h"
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

void drawKeyLines() {
  for (int set = 0; set < 3; ++set) drawStrip(LinesX, LinesTop + HelpLineH * set, helpLineY(set), HelpLineW, HelpLineH);
  for (int line = LineHelpPads; line <= LineHelpPunch; ++line)
    drawStrip(LinesX, LinesTop + ScreenLineH * (3 + line - LineHelpPads), screenLineY(line), ScreenLineW, ScreenLineH);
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
