// The sheets laid out where the game draws them: the side panel's header and
// the setup menu's value column, whose positions are fixed, have to be drawn
// so that labels and numbers stand clear of each other and read as words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net_words.h"
#include "sheet_picture.h"

namespace {

// One rectangle of a sheet at its place on the screen.
struct Placed {
  const char* sheet;
  int sx, sy, w, h;
  int x, y;
  std::string what;
};

bool opaqueOnScreen(const Placed& p, int x, int y) {
  const int u = x - p.x, v = y - p.y;
  return u >= 0 && v >= 0 && u < p.w && v < p.h && sheet(p.sheet).opaqueAt(p.sx + u, p.sy + v);
}

// Two pictures touch when an opaque pixel of one is on or next to (the
// eight neighbours) an opaque pixel of the other.
bool touch(const Placed& a, const Placed& b) {
  for (int y = a.y; y < a.y + a.h; ++y)
    for (int x = a.x; x < a.x + a.w; ++x) {
      if (!opaqueOnScreen(a, x, y)) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (opaqueOnScreen(b, x + dx, y + dy)) return true;
    }
  return false;
}

// The digits of `value` as the panel draws them: spaced `spacing` apart,
// the last one at x + n * spacing - n * spacing / 2 for n + 1 digits.
std::vector<Placed> number(int value, int x, int y, int spacing, const std::string& what) {
  int n = 0;
  for (long long power = 10; value >= power; power *= 10) ++n;
  std::vector<Placed> digits;
  int px = x + n * spacing - n * spacing / 2;
  for (int i = 0; i <= n; ++i, px -= spacing, value /= 10)
    digits.push_back({"flame_num", 32 * (value % 10), 0, 32, 32, px, y, what});
  return digits;
}

// The header of the side panel in all three layouts, with times and round
// numbers of one to three digits made of every digit.
TEST(AssetLayout, SidePanelHeaderLabelsAndNumbersNeverTouch) {
  const Picture& main = sheet("flame_main");
  ASSERT_GT(main.w, 0);
  const Placed titles[3] = {{"flame_num", 0, 32, 144, 32, 556, 8, "standard title"},
                            {"flame_num", 144, 32, 144, 32, 556, 8, "full-power title"},
                            {"flame_num", 288, 32, 144, 32, 556, 8, "event title"}};
  const std::vector<Placed> labels = {{"flame_num", 352, 0, 32, 32, 552, 44, "clock"},
                                      {"flame_num", 320, 0, 32, 32, 672, 44, "seconds label"},
                                      {"flame_num", 384, 0, 128, 32, 680, 8, "round label"}};
  // the card's border and the header's rule are the backdrop's ink
  const uint32_t ink = main.at(0, 96);
  const Placed rules = {"flame_main", 0, 96, 256, 96, 544, 0, "header rules"};
  auto onRule = [&](const Placed& p) {
    for (int y = p.y - 1; y <= p.y + p.h; ++y)
      for (int x = p.x - 1; x <= p.x + p.w; ++x) {
        const int u = x - rules.x, v = y - rules.y;
        if (u < 0 || v < 0 || u >= rules.w || v >= rules.h || main.at(rules.sx + u, rules.sy + v) != ink) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (opaqueOnScreen(p, x + dx, y + dy)) return true;
      }
    return false;
  };
  for (const Placed& title : titles)
    for (int d = 0; d <= 9; ++d)
      for (int digits = 1; digits <= 3; ++digits) {
        const int value = d * (digits == 1 ? 1 : digits == 2 ? 11 : 111);
        std::vector<Placed> all = labels;
        all.push_back(title);
        for (const Placed& p : number(value, 608, 44, 24, "time")) all.push_back(p);
        for (const Placed& p : number(value, 728, 44, 20, "round")) all.push_back(p);
        for (size_t i = 0; i < all.size(); ++i) {
          EXPECT_FALSE(onRule(all[i])) << all[i].what << " of " << value << " on a rule under " << title.what;
          for (size_t j = i + 1; j < all.size(); ++j) {
            if (all[i].what == all[j].what) continue;  // digits of one number may overlap
            EXPECT_FALSE(touch(all[i], all[j])) << all[i].what << " and " << all[j].what << " of " << value;
          }
        }
      }
}

// The match length is drawn one digit per 32-pixel cell: the digits have
// to fill their cells so that "180" reads as one number and not "1 8 0".
// The fighter numbers stand before the letter in the next cell the same way.
TEST(AssetLayout, MenuDigitsDrawnACellApartReadAsOneNumber) {
  const Picture& p = sheet("select");
  ASSERT_GT(p.w, 0);
  constexpr int MaxGap = 5;
  std::vector<InkBox> row(10);
  for (int d = 0; d < 10; ++d) row[size_t(d)] = inkBox(p, 32 * d, 352, 32, 32);
  for (int a = 0; a < 10; ++a)
    for (int b = 0; b < 10; ++b) {
      const int gap = 32 + row[size_t(b)].left - row[size_t(a)].right - 1;
      EXPECT_GE(gap, 1) << a << " runs into " << b;
      EXPECT_LE(gap, MaxGap) << a << " stands apart from " << b;
    }
  const InkBox letter = inkBox(p, 128, 0, 32, 32);
  for (int n = 0; n < 4; ++n) {
    const int gap = 32 + letter.left - inkBox(p, 32 * n, 0, 32, 32).right - 1;
    EXPECT_GE(gap, 1) << n + 1 << "P";
    EXPECT_LE(gap, MaxGap) << n + 1 << "P";
  }
}

// Every value the options page draws at x = 448 starts at the same column
// and stands on the same baseline, so the values form an even column.
TEST(AssetLayout, MenuValuesLineUpInOneColumn) {
  const Picture& p = sheet("select");
  ASSERT_GT(p.w, 0);
  const struct {
    int sx, sy, w;
    const char* what;
  } values[] = {
      {0, 160, 320, "keyboard 1"}, {0, 192, 320, "keyboard 2"}, {0, 224, 320, "keyboard 3"},
      {0, 256, 320, "absent"},     {0, 288, 320, "computer"},   {0, 320, 80, "joypad"},
      {224, 0, 64, "on"},          {288, 0, 96, "off"},         {0, 0, 32, "speed 1"},
      {32, 0, 32, "speed 2"},      {64, 0, 32, "speed 3"},      {96, 0, 32, "speed 4"},
      {384, 0, 32, "speed 5"},     {416, 0, 32, "speed 6"},     {288, 352, 32, "length 90"},
      {32, 352, 32, "length 120 to 180"},
      // a fighter another machine plays shows that machine in the column
      {0, netWordY(NetWordMachine2), 320, "machine 2"}, {0, netWordY(NetWordMachine3), 320, "machine 3"},
      {0, netWordY(NetWordMachine4), 320, "machine 4"}, {0, netWordY(NetWordHost), 320, "host"},
  };
  const InkBox first = inkBox(p, values[0].sx, values[0].sy, values[0].w, 32);
  for (const auto& v : values) {
    const InkBox b = inkBox(p, v.sx, v.sy, v.w, 32);
    EXPECT_NEAR(b.left, first.left, 1) << v.what;
    EXPECT_EQ(b.bottom, first.bottom) << v.what;
  }
}

}  // namespace
