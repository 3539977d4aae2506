// The generated picture sheets hold a picture in every rectangle the game
// draws from them, at sizes and with transparency the game can use.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/goal_words.h"
#include "core/online_words.h"
#include "core/sheet_map.h"
#include "sheet_picture.h"

namespace {

struct CellStats {
  int opaque = 0, total = 0;
};

CellStats stats(const Picture& p, int x0, int y0, int w, int h) {
  CellStats s;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      ++s.total;
      if ((p.at(x, y) >> 24) != 0) ++s.opaque;
    }
  return s;
}

bool sameCells(const Picture& p, int ax, int ay, int bx, int by, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (p.at(ax + x, ay + y) != p.at(bx + x, by + y)) return false;
  return true;
}

bool sameCellsIn(const Picture& a, const Picture& b, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

std::string where(const SheetRect& r, int cell) {
  return std::string(r.sheet) + " " + r.label + " cell " + std::to_string(cell);
}

TEST(AssetSheets, EverySheetIsLargeEnoughForItsRectangles) {
  for (const char* name : sheetNames) {
    const Picture& p = sheet(name);
    ASSERT_GT(p.w, 0) << name << ".png did not load";
    for (const SheetRect& r : sheetRects) {
      if (std::string(r.sheet) != name) continue;
      EXPECT_GE(p.w, r.x + r.w * r.count) << where(r, r.count - 1);
      EXPECT_GE(p.h, r.y + r.h) << where(r, 0);
    }
  }
}

TEST(AssetSheets, EveryDrawnRectangleHoldsAPicture) {
  for (const SheetRect& r : sheetRects) {
    const Picture& p = sheet(r.sheet);
    ASSERT_GE(p.w, r.x + r.w * r.count) << where(r, 0);
    for (int i = 0; i < r.count; ++i) {
      const CellStats s = stats(p, r.x + r.w * i, r.y, r.w, r.h);
      if (r.flags & SheetSolid) {
        EXPECT_EQ(s.opaque, s.total) << where(r, i) << " has see-through pixels";
      } else {
        EXPECT_GE(s.opaque, 12) << where(r, i) << " is (nearly) empty";
      }
    }
  }
}

TEST(AssetSheets, AnimationFramesChangeFromOneToTheNext) {
  for (const SheetRect& r : sheetRects) {
    if (!(r.flags & SheetAnimated)) continue;
    const Picture& p = sheet(r.sheet);
    for (int i = 0; i + 1 < r.count; ++i)
      EXPECT_FALSE(sameCells(p, r.x + r.w * i, r.y, r.x + r.w * (i + 1), r.y, r.w, r.h))
          << where(r, i) << " equals the next frame";
  }
}

// The game skips only fully transparent pixels and draws every other pixel
// whole, so a half-transparent edge would show as a solid fringe.
TEST(AssetSheets, PixelsAreEitherClearOrOpaque) {
  for (const char* name : sheetNames) {
    const Picture& p = sheet(name);
    int partial = 0;
    for (uint32_t px : p.argb) {
      const uint32_t a = px >> 24;
      if (a != 0 && a != 255) ++partial;
    }
    EXPECT_EQ(partial, 0) << name;
  }
}

void expectDistinctCells(const Picture& p, const std::vector<std::pair<int, int>>& cells, const char* what) {
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j)
      EXPECT_FALSE(sameCells(p, cells[i].first, cells[i].second, cells[j].first, cells[j].second, 32, 32))
          << what << ": cells " << i << " and " << j << " are identical";
}

TEST(AssetSheets, DigitCellsAreAllDifferent) {
  std::vector<std::pair<int, int>> panelDigits, menuDigits;
  for (int d = 0; d < 10; ++d) {
    panelDigits.emplace_back(32 * d, 0);
    menuDigits.emplace_back(32 * d, 352);
  }
  expectDistinctCells(sheet("flame_num"), panelDigits, "flame_num digits");
  expectDistinctCells(sheet("select"), menuDigits, "select digit row");
  expectDistinctCells(sheet("select"), {{0, 0}, {32, 0}, {64, 0}, {96, 0}, {384, 0}, {416, 0}},
                      "select digits 1 to 6");
}

// The side panel draws numbers with their digits 16 pixels apart: each glyph
// has to keep to the middle of its cell or it would cover its neighbour.
TEST(AssetSheets, PanelDigitsAreNarrowEnoughToOverlap) {
  const Picture& p = sheet("flame_num");
  for (int d = 0; d < 10; ++d)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (x < 7 || x > 24) {
          EXPECT_EQ(p.at(32 * d + x, y) >> 24, 0u) << "digit " << d << " at " << x << "," << y;
        }
}

// The round banners slide over bright bricks and dark floors and the start
// signal is drawn under its own echoes: each word keeps a dark rim. Every
// pixel at the edge of a banner's picture is dark, and a bright pixel lies
// more than three pixels inside it.
TEST(AssetSheets, BannersAreRimmedDarkWhereTheirFillIsBright) {
  const struct {
    const char* sheet;
    int x, y, w, h;
  } banners[] = {
      {"READY_GO", 0, 0, 512, 128},   {"READY_GO", 0, 128, 384, 128}, {"READY_GO", 0, 256, 256, 128},
      {"READY_GO", 0, 384, 512, 128},
      {"windraw", 0, 0, 512, 128},    {"windraw", 0, 128, 512, 128},  {"windraw", 0, 256, 512, 128},
      {"windraw", 0, 384, 512, 128},
  };
  constexpr int Dark = 90, Bright = 150, Inside = 3;
  for (const auto& b : banners) {
    const Picture& p = sheet(b.sheet);
    int bright = 0, lightEdges = 0, nearTheEdge = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x) {
        if (!p.opaqueAt(x, y)) continue;
        const bool edge = !p.opaqueAt(x - 1, y) || !p.opaqueAt(x + 1, y) || !p.opaqueAt(x, y - 1) ||
                          !p.opaqueAt(x, y + 1);
        if (edge && lumaOf(p.at(x, y)) >= Dark) ++lightEdges;
        if (lumaOf(p.at(x, y)) < Bright) continue;
        ++bright;
        for (int dy = -Inside; dy <= Inside; ++dy)
          for (int dx = -Inside; dx <= Inside; ++dx)
            nearTheEdge += dx * dx + dy * dy <= Inside * Inside && !p.opaqueAt(x + dx, y + dy);
      }
    const std::string where = std::string(b.sheet) + " at " + std::to_string(b.x) + "," + std::to_string(b.y);
    EXPECT_GT(bright, 200) << where << " has no bright lettering";
    EXPECT_EQ(lightEdges, 0) << where;
    EXPECT_EQ(nearTheEdge, 0) << where;
  }
}

TEST(AssetSheets, VeilIsBlackAndLogoBackdropIsOneColour) {
  const Picture& title = sheet("Title");
  const Picture& logo = sheet("logo");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(title.at(576 + x, y), 0xFF000000u);
      EXPECT_EQ(logo.at(256 + x, 160 + y), logo.at(256, 160));
    }
}

// The logos are drawn without transparency over the stretched backdrop cell:
// their borders must be the backdrop's colour or the picture shows a box.
TEST(AssetSheets, LogosBlendIntoTheBackdrop) {
  const Picture& logo = sheet("logo");
  const uint32_t back = logo.at(256, 160);
  const int boxes[2][4] = {{0, 0, 320, 160}, {0, 160, 256, 96}};
  for (const auto& b : boxes) {
    for (int x = b[0]; x < b[0] + b[2]; ++x) {
      EXPECT_EQ(logo.at(x, b[1]), back);
      EXPECT_EQ(logo.at(x, b[1] + b[3] - 1), back);
    }
    for (int y = b[1]; y < b[1] + b[3]; ++y) {
      EXPECT_EQ(logo.at(b[0], y), back);
      EXPECT_EQ(logo.at(b[0] + b[2] - 1, y), back);
    }
  }
}

TEST(AssetSheets, FourFightersWearDifferentColours) {
  const char* names[4] = {"zindrop_siro", "zindrop_kuro", "zindrop_ao", "zindrop_aka"};
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      EXPECT_FALSE(sameCellsIn(sheet(names[i]), sheet(names[j]), 0, 64, 32, 32)) << names[i] << " and " << names[j];
}

TEST(AssetSheets, TheTwoStagesLookDifferent) {
  for (int code = 0; code < 3; ++code)
    EXPECT_FALSE(sameCellsIn(sheet("stagepanel"), sheet("stagepanel_veshkor"), 32 * code, 0, 32, 32)) << "tile " << code;
}

// The key help's strips lie where no other label of the select sheet does,
// and each keeps its ink a pixel inside its strip, so drawing one strip
// never picks up a neighbour's pixels. The lines start at one column (give
// or take the letters' own bearings): the help does not hop sideways as the
// cursor moves.
TEST(AssetSheets, KeyHelpStripsStayClearOfTheOtherLabels) {
  const Picture& p = sheet("select");
  ASSERT_GE(p.h, SelectSheetH);
  for (int line = 0; line < HelpLineCount; ++line) {
    const int y = helpLineY(line);
    for (const SheetRect& r : sheetRects) {
      if (std::string(r.sheet) != "select" || std::string(r.label).rfind("help", 0) == 0) continue;
      const bool apart =
          r.x + r.w * r.count <= 0 || HelpLineW <= r.x || r.y + r.h <= y || y + HelpLineH <= r.y;
      EXPECT_TRUE(apart) << "help line " << line << " over " << r.label;
    }
    const InkBox ink = inkBox(p, 0, y, HelpLineW, HelpLineH);
    const InkBox first = inkBox(p, 0, helpLineY(0), HelpLineW, HelpLineH);
    EXPECT_GE(ink.top, 1) << "help line " << line;
    EXPECT_LE(ink.bottom, HelpLineH - 2) << "help line " << line;
    EXPECT_LE(ink.right, HelpLineW - 2) << "help line " << line;
    EXPECT_GE(ink.bottom - ink.top, 9) << "help line " << line << " is too small to read";
    EXPECT_NEAR(ink.left, first.left, 2) << "help line " << line;
  }
}

// The words of networked play: each strip keeps its ink a pixel inside, so
// no strip picks up a neighbour's; the waiting screens' lines stand in the
// middle of their strips, which the screens centre; and no two strips hold
// the same picture.
TEST(AssetSheets, NetWordStripsKeepInsideAndLinesAreCentred) {
  const Picture& p = sheet("select");
  ASSERT_GE(p.h, SelectSheetH);
  for (int word = 0; word < NetWordCount; ++word) {
    const InkBox ink = inkBox(p, 0, netWordY(word), NetWordW, NetWordH);
    const char* words = netWordLines[word].words;
    EXPECT_GE(ink.top, 1) << words;
    EXPECT_LE(ink.bottom, NetWordH - 2) << words;
    EXPECT_GE(ink.left, 1) << words;
    EXPECT_LE(ink.right, NetWordW - 2) << words;
    EXPECT_GE(ink.bottom - ink.top, 12) << words << " is too small to read";
    if (netWordLines[word].centred) {
      EXPECT_NEAR(ink.left + ink.right, NetWordW - 1, 4) << words;
    }
    for (int other = 0; other < word; ++other)
      EXPECT_FALSE(sameCells(p, 0, netWordY(word), 0, netWordY(other), NetWordW, NetWordH))
          << words << " and " << netWordLines[other].words;
  }
}

// The screens' strips: every line and item word keeps its ink a pixel
// inside its strip, the centred lines stand in the middle of theirs, the
// help page's lines start at one column, and the four markers differ.
TEST(AssetSheets, ScreenWordStripsKeepInside) {
  const Picture& p = sheet("select");
  ASSERT_GE(p.h, SelectSheetH);
  struct Strip {
    int x, y, w, h;
    bool centred;
    const char* words;
  };
  std::vector<Strip> strips;
  for (int line = 0; line < ScreenLineCount; ++line)
    strips.push_back({0, screenLineY(line), ScreenLineW, ScreenLineH, screenLines[line].centred,
                      screenLines[line].words});
  for (int kind = 0; kind < ItemKinds; ++kind)
    strips.push_back({itemWordX(kind), itemWordY(kind), ItemWordW, ItemWordH, false, itemWords[kind]});
  strips.push_back({0, HelpHeadingY, HelpHeadingW, HelpHeadingH, true, "the help page's heading"});
  const InkBox firstPad = inkBox(p, 0, screenLineY(LineHelpPads), ScreenLineW, ScreenLineH);
  for (const Strip& s : strips) {
    const InkBox ink = inkBox(p, s.x, s.y, s.w, s.h);
    EXPECT_GE(ink.top, 1) << s.words;
    EXPECT_LE(ink.bottom, s.h - 2) << s.words;
    EXPECT_GE(ink.left, 1) << s.words;
    EXPECT_LE(ink.right, s.w - 2) << s.words;
    EXPECT_GE(ink.bottom - ink.top, 9) << s.words << " is too small to read";
    if (s.centred) {
      EXPECT_NEAR(ink.left + ink.right, s.w - 1, 4) << s.words;
    } else if (s.w == ScreenLineW) {
      EXPECT_NEAR(ink.left, firstPad.left, 2) << s.words;
    }
  }
  for (int a = 0; a < 4; ++a) {
    const InkBox ink = inkBox(p, MarkerW * a, MarkerTop, MarkerW, MarkerH);
    EXPECT_GE(ink.bottom - ink.top, 16) << "marker " << a;
    EXPECT_NEAR(ink.left + ink.right, MarkerW - 1, 4) << "marker " << a << " is centred over its fighter";
    for (int b = 0; b < a; ++b)
      EXPECT_FALSE(sameCells(p, MarkerW * a, MarkerTop, MarkerW * b, MarkerTop, MarkerW, MarkerH))
          << "markers " << a << " and " << b;
  }
}

}  // namespace
