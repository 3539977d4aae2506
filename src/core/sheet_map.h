// Map of every rectangle the game draws from each picture sheet, kept in one
// table so the contact sheet and the asset tests walk the same list.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "core/item_table.h"
#include "core/key_help.h"
#include "core/screen_words.h"

// The side panel's battle names on `flame_num`: cells of one width, a name
// centred in each, all drawn at one place in the middle of the header's
// plate left of its rule (screen x 552 to 708).
enum PanelTitle { PanelTitleStandard, PanelTitleFullPower, PanelTitleEvent };
// The title spans screen x 556 to 700, inside the plate. In the table below, PanelTitleY serves as
// the row on the sheet and a cell starts at PanelTitleW times its enum value, so "event" begins at
// 144 * 2 = 288. The enum's order must therefore stay the order of the names on the sheet.
constexpr int PanelTitleX = 556, PanelTitleY = 32, PanelTitleW = 144;

// The rows below fill this by position, so moving or inserting a field shifts the meaning of every
// row and of both macros. Both strings are borrowed pointers and must outlive the table; here they
// point to literals or to the label arrays below.
struct SheetRect {
  // Spelled as in sheetNames. Compare the text rather than the pointer, since equal literals need
  // not share an address.
  const char* sheet;  // file stem under DATA/
  // In pixels, with x and y the top left corner of the first cell. The width covers one cell, not
  // the whole run.
  int x, y, w, h;
  // Cell i starts at x + i * w. The "3 2 1" row has three cells of 128, which start at 0, 128 and
  // 256; a count of 1 is a single picture.
  int count;          // cells repeated to the right, each w wide
  // Distinct only within one sheet: "players" and "0-9" each appear on two sheets, so it takes the
  // stem and the label together to identify a rectangle.
  const char* label;
  // A set of bits, joined with | when both hold. A row of several cells with 0 here holds separate
  // pictures, such as digits, that are not to be taken for frames.
  int flags;          // SheetSolid, SheetAnimated
};

// Every pixel opaque: tiles, backdrops, the veil, pictures drawn without
// their transparent colour.
constexpr int SheetSolid = 1;
// The cells are frames of one animation and change from one to the next.
constexpr int SheetAnimated = 2;

// Each sheet stands here once, while the table repeats its stem for every rectangle. A sheet new
// to the table needs its stem here too, or a walk over the names misses it.
inline constexpr const char* sheetNames[] = {
    "zindrop_siro", "zindrop_kuro", "zindrop_ao", "zindrop_aka", "gage",   "stagepanel", "stagepanel_veshkor",
    "itempanel",    "bomb",         "bombEff_00", "effectM",     "READY_GO", "windraw",  "WeaponM",
    "Star",         "Title",        "select",     "logo",        "flame_main", "flame_num"};

// One row of four frames for each facing, 32 pixels apart, filling the top left 128 x 128 of a
// fighter's sheet. The expansion has no comma at its end, so the place of use supplies it.
#define QUENTARISO_FIGHTER_ROWS(name)                                                              \
  {name, 0, 0, 32, 32, 4, "right", SheetAnimated}, {name, 0, 32, 32, 32, 4, "left", SheetAnimated},                 \
      {name, 0, 64, 32, 32, 4, "down", SheetAnimated}, {name, 0, 96, 32, 32, 4, "up", SheetAnimated}
// The positions agree with the cell codes of stage_grid.h on a sheet of eight cells a row: codes
// 0, 1 and 2 lie at x 0, 32 and 64, and bombCell 63 is column 7, row 7, hence 224, 224.
#define QUENTARISO_STAGE_TILES(name)                                                                \
  {name, 0, 0, 32, 32, 1, "floor", SheetSolid}, {name, 32, 0, 32, 32, 1, "wall", SheetSolid},                   \
      {name, 64, 0, 32, 32, 1, "soft block", SheetSolid}, {name, 224, 224, 32, 32, 1, "bomb floor", SheetSolid}

// Every rectangle but the ones of each item kind, which follow from the
// item table (sheetRects below).
inline constexpr SheetRect fixedSheetRects[] = {
    QUENTARISO_FIGHTER_ROWS("zindrop_siro"),
    QUENTARISO_FIGHTER_ROWS("zindrop_kuro"),
    QUENTARISO_FIGHTER_ROWS("zindrop_ao"),
    QUENTARISO_FIGHTER_ROWS("zindrop_aka"),
    {"gage", 0, 0, 32, 4, 1, "head bar", 0},
    {"gage", 0, 4, 32, 4, 1, "head fill", 0},
    {"gage", 0, 32, 256, 32, 1, "hit-point bar", 0},
    {"gage", 8, 64, 240, 32, 1, "hit points", 0},
    {"gage", 8, 96, 240, 32, 1, "points lost", 0},
    QUENTARISO_STAGE_TILES("stagepanel"),
    {"stagepanel", 192, 224, 32, 32, 1, "hazard", 0},
    QUENTARISO_STAGE_TILES("stagepanel_veshkor"),
    {"itempanel", 224, 224, 32, 32, 1, "glint", 0},
    {"bomb", 0, 0, 32, 32, 8, "plain", SheetAnimated},
    {"bomb", 0, 32, 32, 32, 8, "pierce", SheetAnimated},
    {"bomb", 0, 64, 32, 32, 4, "bazooka", 0},
    {"bomb", 0, 96, 32, 32, 2, "shell", SheetAnimated},
    {"bomb", 0, 128, 32, 32, 8, "area", SheetAnimated},
    {"bomb", 0, 160, 32, 32, 8, "heavy", SheetAnimated},
    {"bomb", 0, 192, 32, 32, 4, "trail", SheetAnimated},
    {"bomb", 0, 224, 32, 32, 8, "spray", 0},
    {"bombEff_00", 0, 0, 32, 32, 8, "flame", SheetAnimated},
    {"bombEff_00", 0, 32, 32, 32, 8, "burst", SheetAnimated},
    {"bombEff_00", 0, 64, 32, 32, 8, "debris", SheetAnimated},
    {"bombEff_00", 0, 96, 32, 32, 8, "spark", SheetAnimated},
    {"bombEff_00", 0, 128, 32, 32, 8, "puff", SheetAnimated},
    {"bombEff_00", 0, 160, 32, 32, 4, "defeat spin", SheetAnimated},
    {"bombEff_00", 0, 192, 32, 32, 2, "defeat fade", SheetAnimated},
    {"bombEff_00", 0, 224, 32, 32, 2, "defeat flash", SheetAnimated},
    {"effectM", 0, 0, 128, 128, 8, "shell trail", SheetAnimated},
    {"effectM", 0, 128, 128, 128, 8, "shell blast", SheetAnimated},
    {"effectM", 0, 256, 128, 128, 8, "explosion", SheetAnimated},
    {"effectM", 0, 384, 128, 128, 8, "smoke", SheetAnimated},
    {"effectM", 0, 512, 128, 128, 8, "hazard smoke", SheetAnimated},
    {"effectM", 0, 640, 128, 128, 8, "note ring", SheetAnimated},
    {"effectM", 0, 768, 128, 128, 8, "note ring 2", SheetAnimated},
    {"effectM", 0, 896, 128, 128, 1, "giant bomb", 0},
    {"READY_GO", 0, 0, 512, 128, 1, "ready", 0},
    {"READY_GO", 0, 384, 512, 128, 1, "ready rule", 0},
    {"READY_GO", 0, 128, 128, 128, 3, "3 2 1", 0},
    {"READY_GO", 0, 256, 256, 128, 1, "go", 0},
    {"windraw", 0, 0, 512, 128, 1, "winner", 0},
    {"windraw", 0, 128, 128, 128, 4, "players", 0},
    {"windraw", 0, 256, 512, 128, 1, "victory", 0},
    {"windraw", 0, 384, 512, 128, 1, "draw", 0},
    {"WeaponM", 0, 0, 64, 64, 4, "rifle", 0},
    {"Star", 0, 0, 32, 32, 4, "star 0", SheetAnimated},
    {"Star", 0, 32, 32, 32, 4, "star 1", SheetAnimated},
    {"Star", 0, 64, 32, 32, 4, "star 2", SheetAnimated},
    {"Star", 0, 96, 32, 32, 4, "star 3", SheetAnimated},
    {"Title", 0, 0, 576, 96, 1, "title", 0},
    {"Title", 0, 96, 192, 32, 1, "prompt", 0},
    {"Title", 192, 96, 224, 32, 1, "closing", 0},
    {"Title", 576, 0, 32, 32, 1, "veil", SheetSolid},
    {"Title", 0, 128, 192, 256, 3, "mode panel", 0},
    {"Title", 16, 336, 160, 32, 1, "caption 0", 0},
    {"Title", 192, 336, 192, 32, 1, "caption 1", 0},
    {"Title", 416, 336, 128, 32, 1, "caption 2", 0},
    {"select", 0, 0, 32, 32, 4, "1-4", 0},
    {"select", 128, 0, 32, 32, 1, "P", 0},
    {"select", 192, 0, 32, 32, 1, "cursor", 0},
    {"select", 224, 0, 64, 32, 1, "on", 0},
    {"select", 288, 0, 96, 32, 1, "off", 0},
    {"select", 384, 0, 32, 32, 2, "5 6", 0},
    {"select", 0, 32, 320, 32, 1, "speed", 0},
    {"select", 0, 64, 320, 32, 1, "falling", 0},
    {"select", 0, 96, 320, 32, 1, "length", 0},
    {"select", 0, 128, 320, 32, 1, "start", 0},
    {"select", 0, 160, 320, 32, 1, "keys 1", 0},
    {"select", 0, 192, 320, 32, 1, "keys 2", 0},
    {"select", 0, 224, 320, 32, 1, "keys 3", 0},
    {"select", 0, 256, 320, 32, 1, "absent", 0},
    {"select", 0, 288, 320, 32, 1, "computer", 0},
    {"select", 0, 320, 320, 32, 1, "joypad", 0},
    {"select", 0, 352, 32, 32, 10, "0-9", 0},
    {"select", 0, 384, 128, 32, 1, "pause", 0},
    {"select", 0, 416, 96, 32, 1, "continue", 0},
    {"select", 0, 448, 192, 32, 1, "to title", 0},
    {"select", 0, helpLineY(0), HelpLineW, HelpLineH, 1, "help keys 1", 0},
    {"select", 0, helpLineY(1), HelpLineW, HelpLineH, 1, "help keys 2", 0},
    {"select", 0, helpLineY(2), HelpLineW, HelpLineH, 1, "help keys 3", 0},
    {"select", 0, helpLineY(3), HelpLineW, HelpLineH, 1, "help pad 1", 0},
    {"select", 0, helpLineY(4), HelpLineW, HelpLineH, 1, "help pad 2", 0},
    {"select", 0, helpLineY(5), HelpLineW, HelpLineH, 1, "help pad 3", 0},
    {"select", 0, helpLineY(6), HelpLineW, HelpLineH, 1, "help pad 4", 0},
    {"select", 0, helpLineY(7), HelpLineW, HelpLineH, 1, "help computer", 0},
    {"select", 0, helpLineY(8), HelpLineW, HelpLineH, 1, "help absent", 0},
    {"select", 0, helpLineY(9), HelpLineW, HelpLineH, 1, "help settings", 0},
    {"select", 0, helpLineY(10), HelpLineW, HelpLineH, 1, "help start", 0},
    {"select", 0, helpLineY(11), HelpLineW, HelpLineH, 1, "help elsewhere", 0},
    {"select", 0, netWordY(NetWordHost), 320, 32, 1, "net host", 0},
    {"select", 0, netWordY(NetWordMachine2), 320, 32, 1, "net machine 2", 0},
    {"select", 0, netWordY(NetWordMachine3), 320, 32, 1, "net machine 3", 0},
    {"select", 0, netWordY(NetWordMachine4), 320, 32, 1, "net machine 4", 0},
    {"select", 0, netWordY(NetWordYou), 96, 32, 1, "net you", 0},
    {"select", 0, netWordY(NetWordWaitingForStart), NetWordW, NetWordH, 1, "net waiting for start", 0},
    {"select", 0, netWordY(NetWordHostGone), NetWordW, NetWordH, 1, "net host gone", 0},
    {"select", 0, netWordY(NetWordRefused), NetWordW, NetWordH, 1, "net refused", 0},
    {"select", 0, netWordY(NetWordWaitingFor1), NetWordW, NetWordH, 1, "net waiting for 1P", 0},
    {"select", 0, netWordY(NetWordWaitingFor2), NetWordW, NetWordH, 1, "net waiting for 2P", 0},
    {"select", 0, netWordY(NetWordWaitingFor3), NetWordW, NetWordH, 1, "net waiting for 3P", 0},
    {"select", 0, netWordY(NetWordWaitingFor4), NetWordW, NetWordH, 1, "net waiting for 4P", 0},
    {"select", 0, screenLineY(LineModeKeys), ScreenLineW, ScreenLineH, 1, "mode keys", 0},
    {"select", 0, screenLineY(LinePauseKeys), ScreenLineW, ScreenLineH, 1, "pause keys", 0},
    {"select", 0, screenLineY(LineTitleHelp), ScreenLineW, ScreenLineH, 1, "title help keys", 0},
    {"select", 0, screenLineY(LineSkip), ScreenLineW, ScreenLineH, 1, "skip line", 0},
    {"select", 0, screenLineY(LineHelpPads), ScreenLineW, ScreenLineH, 1, "help joypads", 0},
    {"select", 0, screenLineY(LineHelpBomb), ScreenLineW, ScreenLineH, 1, "help bomb", 0},
    {"select", 0, screenLineY(LineHelpCarry), ScreenLineW, ScreenLineH, 1, "help carry", 0},
    {"select", 0, screenLineY(LineHelpPunch), ScreenLineW, ScreenLineH, 1, "help punch", 0},
    {"select", 0, screenLineY(LineHelpBack), ScreenLineW, ScreenLineH, 1, "help back", 0},
    {"select", 0, MarkerTop, MarkerW, MarkerH, 4, "markers 1P-4P", 0},
    {"select", 0, HelpHeadingY, HelpHeadingW, HelpHeadingH, 1, "help heading", 0},
    {"logo", 0, 0, 320, 160, 1, "logo 1", SheetSolid},
    {"logo", 0, 160, 256, 96, 1, "logo 2", SheetSolid},
    {"logo", 256, 160, 32, 32, 1, "backdrop", SheetSolid},
    {"flame_main", 0, 96, 256, 96, 1, "panel top", SheetSolid},
    {"flame_main", 0, 0, 256, 96, 1, "panel block", SheetSolid},
    {"flame_main", 0, 192, 32, 32, 4, "players", 0},
    {"flame_main", 0, 224, 32, 32, 8, "status", 0},
    {"flame_num", 0, 0, 32, 32, 10, "0-9", 0},
    {"flame_num", 320, 0, 32, 32, 1, "after time", 0},
    {"flame_num", 352, 0, 32, 32, 1, "before time", 0},
    {"flame_num", 384, 0, 128, 32, 1, "round", 0},
    {"flame_num", PanelTitleW * PanelTitleStandard, PanelTitleY, PanelTitleW, 32, 1, "standard", 0},
    {"flame_num", PanelTitleW * PanelTitleFullPower, PanelTitleY, PanelTitleW, 32, 1, "full power", 0},
    {"flame_num", PanelTitleW * PanelTitleEvent, PanelTitleY, PanelTitleW, 32, 1, "event", 0},
};

// The labels of the rectangles of each item kind: the stem and the kind.
struct KindLabels {
  // Sixteen characters hold the longest label: the 11 of "item words ", two digits and the closing
  // zero make 14. A stem longer than 13 would no longer fit beside two digits.
  char text[ItemKinds][16];
};
// Builds the texts at compile time for the two constants below, where a write past a label's 16
// characters would stop the build. The struct is there because a function cannot return a bare
// array.
constexpr KindLabels kindLabels(const char* stem) {
  // The zero fill is what ends each string, as the loop below writes no terminator.
  KindLabels labels{};
  for (int kind = 0; kind < ItemKinds; ++kind) {
    char* out = labels.text[kind];
    int n = 0;
    // Copies the stem without its closing zero and leaves n at the place of the first digit.
    for (const char* c = stem; *c; ++c) out[n++] = *c;
    // The tens digit is written only from 10 on: kind 7 gives "item 7", while kind 12 gives 12 /
    // 10 % 10 = 1, then 12 % 10 = 2, so "item 12".
    if (kind >= 10) out[n++] = static_cast<char>('0' + kind / 10 % 10);
    out[n++] = static_cast<char>('0' + kind % 10);
  }
  return labels;
}
// Named constants rather than temporaries, because sheetRects keeps pointers into their text. The
// space at the end of the stem parts it from the number.
inline constexpr KindLabels itemIconLabels = kindLabels("item ");
inline constexpr KindLabels itemWordLabels = kindLabels("item words ");
// The highest kind allowed is thus 99. Kind 100 would lose its hundreds digit and be labelled
// "00".
static_assert(ItemKinds <= 100, "the item labels have room for two digits");

// The fixed rectangles, then each item kind's icon (its cell of the item
// table) and its words.
inline constexpr auto sheetRects = [] {
  // The 2 stands for the two rows added per kind in the loop below and must change with them. Too
  // small a size fails to compile, as the index would run past the end; too large a one leaves
  // blank rows with null strings.
  std::array<SheetRect, std::size(fixedSheetRects) + 2 * ItemKinds> all{};
  // Shared by both loops, so the item rows start right after the fixed ones.
  size_t n = 0;
  for (const SheetRect& r : fixedSheetRects) all[n++] = r;
  // Kind k's icon lands at the fixed count + 2 * k and its words directly after it.
  for (int kind = 0; kind < ItemKinds; ++kind) {
    const ItemRow& row = itemTable[kind];
    // The item table gives the icon's place in cells, so column 3, row 2 would be pixel 96, 64.
    all[n++] = {"itempanel", 32 * row.iconColumn, 32 * row.iconRow, 32, 32, 1, itemIconLabels.text[kind], 0};
    all[n++] = {"select", itemWordX(kind), itemWordY(kind), ItemWordW, ItemWordH, 1, itemWordLabels.text[kind], 0};
  }
  return all;
}();

#undef QUENTARISO_FIGHTER_ROWS
#undef QUENTARISO_STAGE_TILES
