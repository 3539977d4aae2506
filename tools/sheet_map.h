// Map of every rectangle the game draws from each picture sheet, kept in one
// table so the contact sheet and the asset tests walk the same list.
#pragma once

// Holds compile-time tables only: sheetRects lists rectangles sheet by sheet, and sheetNames lists
// the sheets themselves. A row is filled by position, in the order sheet, x, y, w, h, count,
// label, solid, so two swapped numbers still compile. Two macros write the rows for sheets that
// share a layout and are undefined after the table, which keeps them out of the including file.
// Nothing ties the two tables together: a new sheet needs its name in one and its rows in the
// other.
struct SheetRect {
  const char* sheet;  // file stem under DATA/
  // Place and size of the first cell; cell i starts at x + i * w on the same y. For "items 16-18"
  // (x 0, w 32, count 3) the cells start at 0, 32 and 64, and the strip ends at 96.
  int x, y, w, h;
  // 1 for a single picture, so a loop over the cells needs no special case. A strip does not wrap:
  // items 0-7 and 8-15 are two rows of the table because they lie on different y.
  int count;          // cells repeated to the right, each w wide
  // Unique only within its sheet: "0-9" is in both select and flame_num, and "floor" in both stage
  // panels. Naming an entry takes the sheet and the label together.
  const char* label;
  // Set for each rectangle, not for a whole sheet: the floor, walls and blocks of stagepanel have
  // it, while the hazard on the same sheet does not.
  bool solid;         // every pixel opaque (tiles, backdrops, the veil)
};

// Every stem here has at least one row in sheetRects, and the rows there follow this same order.
// Keep both in step when adding or renaming a sheet.
inline constexpr const char* sheetNames[] = {
    "zindrop_siro", "zindrop_kuro", "zindrop_ao", "zindrop_aka", "gage",   "stagepanel", "stagepanel_veshkor",
    "itempanel",    "bomb",         "bombEff_00", "effectM",     "READY_GO", "windraw",  "WeaponM",
    "Star",         "Title",        "select",     "logo",        "flame_main", "flame_num"};

// Four walking directions, one strip of four 32-pixel cells each, at y 0, 32, 64 and 96. It
// expands to four entries with no comma after the last, so the place of use must add it. A change
// here moves the rectangles of all four fighter sheets.
#define QUENTARISO_FIGHTER_ROWS(name)                                                              \
  {name, 0, 0, 32, 32, 4, "right", false}, {name, 0, 32, 32, 32, 4, "left", false},                 \
      {name, 0, 64, 32, 32, 4, "down", false}, {name, 0, 96, 32, 32, 4, "up", false}
// Three tiles side by side from the left edge, and the bomb floor on its own at (224, 224). Only
// what both stage sheets share belongs here, which is why the hazard is a separate row after
// stagepanel.
#define QUENTARISO_STAGE_TILES(name)                                                                \
  {name, 0, 0, 32, 32, 1, "floor", true}, {name, 32, 0, 32, 32, 1, "wall", true},                   \
      {name, 64, 0, 32, 32, 1, "soft block", true}, {name, 224, 224, 32, 32, 1, "bomb floor", true}

// The size comes from the rows, so adding one needs no count changed. Rectangles may overlap: the
// three mode panels cover x 0 to 576 and y 128 to 384, and the captions at y 336 lie inside them.
// Rows of one sheet stay together but need not run from top to bottom, as flame_main starts with y
// 96.
inline constexpr SheetRect sheetRects[] = {
    QUENTARISO_FIGHTER_ROWS("zindrop_siro"),
    QUENTARISO_FIGHTER_ROWS("zindrop_kuro"),
    QUENTARISO_FIGHTER_ROWS("zindrop_ao"),
    QUENTARISO_FIGHTER_ROWS("zindrop_aka"),
    {"gage", 0, 0, 32, 4, 1, "head bar", false},
    {"gage", 0, 4, 32, 4, 1, "head fill", false},
    {"gage", 0, 32, 256, 32, 1, "hit-point bar", false},
    {"gage", 8, 64, 240, 32, 1, "hit points", false},
    {"gage", 8, 96, 240, 32, 1, "points lost", false},
    QUENTARISO_STAGE_TILES("stagepanel"),
    {"stagepanel", 192, 224, 32, 32, 1, "hazard", false},
    QUENTARISO_STAGE_TILES("stagepanel_veshkor"),
    {"itempanel", 0, 0, 32, 32, 8, "items 0-7", false},
    {"itempanel", 0, 32, 32, 32, 8, "items 8-15", false},
    {"itempanel", 0, 64, 32, 32, 3, "items 16-18", false},
    {"itempanel", 224, 224, 32, 32, 1, "glint", false},
    {"bomb", 0, 0, 32, 32, 8, "plain", false},
    {"bomb", 0, 32, 32, 32, 8, "pierce", false},
    {"bomb", 0, 64, 32, 32, 4, "bazooka", false},
    {"bomb", 0, 96, 32, 32, 2, "shell", false},
    {"bomb", 0, 128, 32, 32, 8, "area", false},
    {"bomb", 0, 160, 32, 32, 8, "heavy", false},
    {"bomb", 0, 192, 32, 32, 4, "trail", false},
    {"bomb", 0, 224, 32, 32, 8, "spray", false},
    {"bombEff_00", 0, 0, 32, 32, 8, "flame", false},
    {"bombEff_00", 0, 32, 32, 32, 8, "burst", false},
    {"bombEff_00", 0, 64, 32, 32, 8, "debris", false},
    {"bombEff_00", 0, 96, 32, 32, 8, "spark", false},
    {"bombEff_00", 0, 128, 32, 32, 8, "puff", false},
    {"bombEff_00", 0, 160, 32, 32, 4, "defeat spin", false},
    {"bombEff_00", 0, 192, 32, 32, 2, "defeat fade", false},
    {"bombEff_00", 0, 224, 32, 32, 2, "defeat flash", false},
    {"effectM", 0, 0, 128, 128, 8, "shell trail", false},
    {"effectM", 0, 128, 128, 128, 8, "shell blast", false},
    {"effectM", 0, 256, 128, 128, 8, "explosion", false},
    {"effectM", 0, 384, 128, 128, 8, "smoke", false},
    {"effectM", 0, 512, 128, 128, 8, "hazard smoke", false},
    {"effectM", 0, 640, 128, 128, 8, "note ring", false},
    {"effectM", 0, 768, 128, 128, 8, "note ring 2", false},
    {"effectM", 0, 896, 128, 128, 1, "giant bomb", false},
    {"READY_GO", 0, 0, 512, 128, 1, "ready", false},
    {"READY_GO", 0, 128, 128, 128, 3, "3 2 1", false},
    {"READY_GO", 0, 256, 256, 128, 1, "go", false},
    {"windraw", 0, 0, 512, 128, 1, "winner", false},
    {"windraw", 0, 128, 128, 128, 4, "players", false},
    {"windraw", 0, 256, 512, 128, 1, "victory", false},
    {"windraw", 0, 384, 512, 128, 1, "draw", false},
    {"WeaponM", 0, 0, 64, 64, 4, "rifle", false},
    {"Star", 0, 0, 32, 32, 4, "star 0", false},
    {"Star", 0, 32, 32, 32, 4, "star 1", false},
    {"Star", 0, 64, 32, 32, 4, "star 2", false},
    {"Star", 0, 96, 32, 32, 4, "star 3", false},
    {"Title", 0, 0, 576, 96, 1, "title", false},
    {"Title", 0, 96, 192, 32, 1, "prompt", false},
    {"Title", 192, 96, 224, 32, 1, "closing", false},
    {"Title", 576, 0, 32, 32, 1, "veil", true},
    {"Title", 0, 128, 192, 256, 3, "mode panel", false},
    {"Title", 0, 336, 160, 32, 1, "caption 0", false},
    {"Title", 192, 336, 192, 32, 1, "caption 1", false},
    {"Title", 416, 336, 128, 32, 1, "caption 2", false},
    {"select", 0, 0, 32, 32, 4, "1-4", false},
    {"select", 128, 0, 32, 32, 1, "P", false},
    {"select", 192, 0, 32, 32, 1, "cursor", false},
    {"select", 224, 0, 64, 32, 1, "on", false},
    {"select", 288, 0, 96, 32, 1, "off", false},
    {"select", 384, 0, 32, 32, 2, "5 6", false},
    {"select", 0, 32, 320, 32, 1, "speed", false},
    {"select", 0, 64, 320, 32, 1, "falling", false},
    {"select", 0, 96, 320, 32, 1, "length", false},
    {"select", 0, 128, 320, 32, 1, "start", false},
    {"select", 0, 160, 320, 32, 1, "keys 1", false},
    {"select", 0, 192, 320, 32, 1, "keys 2", false},
    {"select", 0, 224, 320, 32, 1, "keys 3", false},
    {"select", 0, 256, 320, 32, 1, "absent", false},
    {"select", 0, 288, 320, 32, 1, "computer", false},
    {"select", 0, 320, 320, 32, 1, "joypad", false},
    {"select", 0, 352, 32, 32, 10, "0-9", false},
    {"select", 0, 384, 128, 32, 1, "pause", false},
    {"select", 0, 416, 96, 32, 1, "continue", false},
    {"select", 0, 448, 192, 32, 1, "to title", false},
    {"logo", 0, 0, 320, 160, 1, "logo 1", true},
    {"logo", 0, 160, 256, 96, 1, "logo 2", true},
    {"logo", 256, 160, 32, 32, 1, "backdrop", true},
    {"flame_main", 0, 96, 256, 96, 1, "panel top", true},
    {"flame_main", 0, 0, 256, 96, 1, "panel block", true},
    {"flame_main", 0, 192, 32, 32, 4, "players", false},
    {"flame_main", 0, 224, 32, 32, 8, "status", false},
    {"flame_num", 0, 0, 32, 32, 10, "0-9", false},
    {"flame_num", 320, 0, 32, 32, 1, "after time", false},
    {"flame_num", 352, 0, 32, 32, 1, "before time", false},
    {"flame_num", 384, 0, 128, 32, 1, "round", false},
    {"flame_num", 0, 32, 160, 32, 1, "standard", false},
    {"flame_num", 160, 32, 96, 32, 1, "full power", false},
    {"flame_num", 256, 32, 128, 32, 1, "event", false},
};

#undef QUENTARISO_FIGHTER_ROWS
#undef QUENTARISO_STAGE_TILES
