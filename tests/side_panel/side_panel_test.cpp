// The side panel: what it shows in each battle mode, how the event
// battle's recent-damage segment burns down, and in networked play whose
// each fighter is.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/net_view.h"

#include "side_panel/side_panel.h"
#include "core/item_table.h"
#include "fighters/fighter_fixture.h"

namespace {

class SidePanelTest : public FighterFixture {
 protected:
  void SetUp() override {
    FighterFixture::SetUp();
    hud.flame_main = fakeImage(256, 256);
    hud.flame_num = fakeImage(512, 64);
    images.gage = fakeImage(256, 128);
  }

  // One picture of the panel: the gauges drain as it is made.
  static void drawPanel() {
    drainDamageGauges(match, show);
    drawSidePanel(match, show);
  }

  // Digits drawn from flame_num with their top edge at y and their left edge
  // within [xLo, xHi], read left to right; -1 when there are none.
  static int numberAt(int y, int xLo, int xHi) {
    std::vector<std::pair<int, int>> digits;
    for (const Recorded& r : headlessCalls(Call::Rect)) {
      const int* a = r.a;
      if (a[6] == hud.flame_num && a[1] == y && a[3] == 0 && a[2] < 320 && a[0] >= xLo &&
          a[0] <= xHi) {
        digits.emplace_back(a[0], a[2] / 32);
      }
    }
    if (digits.empty()) return -1;
    std::sort(digits.begin(), digits.end());
    int value = 0;
    for (const auto& d : digits) value = value * 10 + d.second;
    return value;
  }

  static bool drew(int x, int y, int sx, int sy, int w, int h, int handle) {
    for (const Recorded& r : headlessCalls(Call::Rect)) {
      const int* a = r.a;
      if (a[0] == x && a[1] == y && a[2] == sx && a[3] == sy && a[4] == w && a[5] == h &&
          a[6] == handle)
        return true;
    }
    return false;
  }

  static int rectIndex(int x, int y, int sx, int sy) {
    for (size_t i = 0; i < headless.log.size(); ++i) {
      const Recorded& r = headless.log[i];
      if (r.call == Call::Rect && r.a[0] == x && r.a[1] == y && r.a[2] == sx && r.a[3] == sy)
        return (int)i;
    }
    return -1;
  }
};

TEST_F(SidePanelTest, NothingOutsideTheBattleScenes) {
  Player& p = fighterAt(0, 32, 32);
  p.damageTaken = 300;
  for (int s : {0, 1, 5, 9}) {
    enterScene(s);
    drawPanel();
    EXPECT_TRUE(headless.log.empty()) << "scene " << s;
  }
  EXPECT_EQ(p.damageTaken, 300);
}

TEST_F(SidePanelTest, BackdropOnlyWithASheet) {
  enterScene(2);
  drawPanel();
  EXPECT_EQ(rectIndex(544, 0, 0, 96), 0);
  for (int y : {96, 192, 288, 384}) EXPECT_TRUE(drew(544, y, 0, 0, 256, 96, hud.flame_main)) << y;

  headless.log.clear();
  hud.flame_main = 0;
  drawPanel();
  EXPECT_EQ(rectIndex(544, 0, 0, 96), -1);
  EXPECT_EQ(rectIndex(544, 96, 0, 0), -1);
}

TEST_F(SidePanelTest, TitlesPerMode) {
  struct Case {
    int scene, sx, w, x;
  };
  // one width for every title, all drawn at one place in the header's plate
  for (const Case& c : {Case{2, 0, 144, 556}, Case{3, 144, 144, 556}, Case{4, 288, 144, 556}}) {
    headless.log.clear();
    enterScene(c.scene);
    drawPanel();
    EXPECT_TRUE(drew(c.x, 8, c.sx, 32, c.w, 32, hud.flame_num)) << "scene " << c.scene;
    EXPECT_TRUE(drew(680, 8, 384, 0, 128, 32, hud.flame_num)) << "round label";
    EXPECT_TRUE(drew(552, 44, 352, 0, 32, 32, hud.flame_num));
    EXPECT_TRUE(drew(672, 44, 320, 0, 32, 32, hud.flame_num));
  }
}

TEST_F(SidePanelTest, TimeIsTruncatedAndRoundShown) {
  struct Case {
    float timeLeft;
    int shown;
  };
  enterScene(3);
  roundNumber = 12;
  for (const Case& c : {Case{9.99f, 9}, Case{0.5f, 0}, Case{59.999f, 59}, Case{180.0f, 180}}) {
    headless.log.clear();
    timeLeft = c.timeLeft;
    drawPanel();
    EXPECT_EQ(numberAt(44, 560, 660), c.shown) << c.timeLeft;
    EXPECT_EQ(numberAt(44, 700, 760), 12);
  }
}

TEST_F(SidePanelTest, BattleBlockShowsWinsAndPowers) {
  struct Case {
    int slot, wins, capacity, range, speed, shownRange;
    bool maxIcon;
  };
  const Case cases[] = {
      {0, 0, 1, 3, 1, 2, false},
      {2, 3, 8, 16, 6, 15, true},
      {3, 11, 5, 9, 4, 8, false},
  };
  enterScene(2);
  for (const Case& c : cases) {
    deleteAllFighters();
    headless.log.clear();
    Player& p = fighterAt(c.slot, 32, 32);
    p.wins = c.wins;
    p.bombCapacity = c.capacity;
    p.blastRange = c.range;
    p.speed = c.speed;
    drawPanel();
    const int y0 = 148 + 96 * c.slot, y1 = y0 - 40;
    EXPECT_TRUE(drew(564, y1, 32 * c.slot, 192, 32, 32, hud.flame_main)) << c.slot;
    EXPECT_EQ(numberAt(y1, 590, 640), c.wins) << c.slot;
    EXPECT_TRUE(drew(564, y0, 32, 224, 32, 32, hud.flame_main));
    EXPECT_EQ(numberAt(y0, 570, 620), c.capacity);
    EXPECT_EQ(numberAt(y0, 650, 700), c.shownRange);
    EXPECT_EQ(numberAt(y0, 725, 780), c.speed);
    const int rangeIcon = rectIndex(640, y0, 0, 224);
    ASSERT_GE(rangeIcon, 0);
    const int maxIcon = rectIndex(640, y0, 224, 224);
    if (c.maxIcon) {
      EXPECT_GT(maxIcon, rangeIcon) << "the maximum icon lies over the range icon";
    } else {
      EXPECT_EQ(maxIcon, -1);
    }
    EXPECT_TRUE(drew(716, y0, 64, 224, 32, 32, hud.flame_main));
    for (int other = 0; other < 4; ++other) {
      if (other == c.slot) continue;
      EXPECT_EQ(rectIndex(564, 108 + 96 * other, 32 * other, 192), -1) << "empty slot " << other;
    }
  }
}

TEST_F(SidePanelTest, AbilityIconsFollowTheirBits) {
  enterScene(2);
  struct Icon {
    int bit, sx, x;
  };
  const Icon icons[] = {{AbilityCarry, 96, 684}, {AbilityPunch, 128, 716}, {AbilityKick, 160, 748}};
  for (int abilities = 0; abilities < 8; ++abilities) {
    deleteAllFighters();
    headless.log.clear();
    Player& p = fighterAt(1, 32, 32);
    p.abilities = abilities;
    drawPanel();
    for (const Icon& icon : icons) {
      EXPECT_EQ(drew(icon.x, 204, icon.sx, 224, 32, 32, hud.flame_main),
                (abilities & icon.bit) != 0)
          << "abilities " << abilities << " icon " << icon.sx;
    }
  }
}

TEST_F(SidePanelTest, EventBarsAfterAThreeThousandPointHit) {
  enterScene(4);
  Player& p = fighterAt(1, 200, 300);
  resetFighterEvent(p);
  p.x = 200;
  p.y = 300;
  p.hp = 7000;
  p.damageTaken = 3000;
  p.shownPower = 375;
  p.wins = 2;
  drawPanel();

  const int y = 108 + 96;
  EXPECT_TRUE(drew(564, y, 32, 192, 32, 32, hud.flame_main));
  EXPECT_EQ(numberAt(y, 590, 640), 2);
  EXPECT_TRUE(drew(672, y, 192, 224, 32, 32, hud.flame_main));
  EXPECT_EQ(numberAt(y, 690, 780), 750);
  const int frame = rectIndex(544, y + 48, 0, 32);
  const int fill = rectIndex(552, y + 48, 8, 64);
  ASSERT_GE(frame, 0);
  ASSERT_EQ(fill, frame + 1);
  EXPECT_EQ(describeCall(headless.log[(size_t)fill + 1]), "blend 2 255");
  EXPECT_TRUE(drew(552, y + 48, 8, 64, 168, 32, images.gage));
  EXPECT_TRUE(drew(720, y + 48, 8, 96, 72, 32, images.gage));
  EXPECT_EQ(describeCall(headless.log[(size_t)fill + 3]), "blend 0 0");
  EXPECT_TRUE(drew(200, 300, 0, 0, 32, 4, images.gage)) << "head bar frame";
  EXPECT_TRUE(drew(200, 300, 0, 4, 22, 4, images.gage)) << "head bar fill";
  EXPECT_EQ(p.damageTaken, 2995);
}

// The event block shows the weapon held, by its item's icon, and what is left
// of it in small digits: shells and shots as they are, the spray's fuel as a
// share of a full can, rounded up so a last drop never reads as none.
TEST_F(SidePanelTest, EventBlockShowsTheWeaponAndWhatIsLeft) {
  pictures.items = fakeImage(256, 256);
  const struct {
    int rockets, shots, fuel;
    int kind;  // -1: no weapon shown
    const char* left;
  } cases[] = {
      {7, 0, 0, ItemBazooka, "7"}, {10, 0, 0, ItemBazooka, "10"}, {0, 1, 0, ItemSniper, "1"},
      {0, 0, 300, ItemSpray, "100"}, {0, 0, 150, ItemSpray, "50"}, {0, 0, 1, ItemSpray, "1"},
      {0, 0, 0, -1, ""},
  };
  enterScene(4);
  for (const auto& c : cases) {
    Player& p = fighterAt(2, 200, 300);
    resetFighterEvent(p);
    p.rockets = c.rockets;
    p.sniperShots = c.shots;
    p.sprayFuel = c.fuel;
    headless.log.clear();
    drawPanel();
    const int y = 108 + 96 * 2 + 30;
    std::vector<Recorded> icons, digits;
    for (const Recorded& r : headlessCalls(Call::Stretched)) {
      if (r.a[8] == pictures.items) icons.push_back(r);
      if (r.a[8] == hud.flame_num) digits.push_back(r);
    }
    if (c.kind < 0) {
      EXPECT_TRUE(icons.empty() && digits.empty()) << "no weapon, nothing shown";
      continue;
    }
    ASSERT_EQ(icons.size(), 1u) << c.left;
    EXPECT_EQ(icons[0].a[1], y);
    EXPECT_EQ(icons[0].a[4], 32 * itemTable[c.kind].iconColumn) << c.left;
    EXPECT_EQ(icons[0].a[5], 32 * itemTable[c.kind].iconRow) << c.left;
    std::string shown;
    for (const Recorded& d : digits) {
      EXPECT_EQ(d.a[1], y);
      EXPECT_GT(d.a[0], icons[0].a[2]) << "the digits follow the icon";
      shown += char('0' + d.a[4] / 32);
    }
    EXPECT_EQ(shown, c.left);
    // the line lies in the block's gap: under its top row, over its gauge
    EXPECT_GE(y, 108 + 96 * 2 + 28);
    EXPECT_LE(icons[0].a[3], 108 + 96 * 2 + 56);
    deleteAllFighters();
  }
}

// The standard battles' blocks have no room for it and show none.
TEST_F(SidePanelTest, StandardBlockShowsNoWeapon) {
  pictures.items = fakeImage(256, 256);
  enterScene(2);
  Player& p = fighterAt(0, 64, 64);
  p.rockets = 5;
  drawPanel();
  for (const Recorded& r : headlessCalls(Call::Stretched)) EXPECT_NE(r.a[8], pictures.items);
}

TEST_F(SidePanelTest, LitSegmentBurnsDownOverSixHundredDraws) {
  enterScene(4);
  Player& p = fighterAt(0, 32, 32);
  resetFighterEvent(p);
  p.hp = 7000;
  p.damageTaken = 3000;
  int lastWidth = 1000;
  for (int draw = 0; draw < 600; ++draw) {
    headless.log.clear();
    drawPanel();
    const int lit = rectIndex(552 + 168, 156, 8, 96);
    ASSERT_GE(lit, 0) << draw;
    const int width = headless.log[(size_t)lit].a[4];
    EXPECT_EQ(width, (int)((3000.0 - 5 * draw) / 10000 * 240)) << draw;
    EXPECT_LE(width, lastWidth);
    lastWidth = width;
    if (draw == 598) {
      EXPECT_EQ(p.damageTaken, 5);
    }
  }
  EXPECT_EQ(lastWidth, 0);
  EXPECT_EQ(p.damageTaken, 0);
  drawPanel();
  EXPECT_EQ(p.damageTaken, 0) << "never below zero";

  p.damageTaken = 3;
  drawPanel();
  EXPECT_EQ(p.damageTaken, 0);
}

TEST_F(SidePanelTest, DeadFighterKeepsItsBlockButLosesTheHeadBar) {
  enterScene(4);
  Player& p = fighterAt(3, 64, 96);
  resetFighterEvent(p);
  p.x = 64;
  p.y = 96;
  p.hp = 0;
  p.dead = 1;
  drawPanel();
  const int y = 108 + 96 * 3;
  EXPECT_TRUE(drew(564, y, 96, 192, 32, 32, hud.flame_main));
  EXPECT_TRUE(drew(544, y + 48, 0, 32, 256, 32, images.gage));
  EXPECT_EQ(rectIndex(64, 96, 0, 0), -1);
  EXPECT_EQ(rectIndex(64, 96, 0, 4), -1);
}

// In networked play each block names its fighter's player in the game's
// text, cut to the whole letters that fit: on the top row after the wins, up
// to the first power icon there or the plate's edge; in the event block on
// the band over the gauge. Grey for a fighter out of the round.
TEST_F(SidePanelTest, NetworkedBlocksNameTheirPlayersCutToFit) {
  const std::string longest = "Maximilian Long";  // 15 letters, the most a name has
  const struct Case {
    int scene, slot, wins, abilities;
    bool out;
    const char* name;
    int x, y;
    const char* shown;
  } cases[] = {
      {2, 0, 0, 0, false, "Ada", 644, 115, "Ada"},
      {2, 1, 0, 0, false, longest.c_str(), 644, 211, "Maximilian Lon"},  // to the plate's edge
      {2, 2, 12, 0, false, longest.c_str(), 654, 307, "Maximilian Lo"},   // after two digits
      {2, 3, 0, AbilityKick, false, longest.c_str(), 644, 403, "Maximilian"},
      {2, 0, 0, AbilityPunch | AbilityKick, false, longest.c_str(), 644, 115, "Maximil"},
      {3, 1, 0, AbilityCarry | AbilityPunch | AbilityKick, false, "Hostess", 644, 211, "Host"},
      {4, 2, 3, 0, false, longest.c_str(), 564, 334, longest.c_str()},
      {2, 3, 0, 0, true, "Bo", 644, 403, "Bo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " slot " << c.slot << " " << c.name);
    deleteAllFighters();
    enterScene(c.scene);
    netView = NetView{};
    netView.active = true;
    netView.owners[c.slot] = 2;
    std::snprintf(netView.names[2], sizeof netView.names[2], "%s", c.name);
    Player& p = fighterAt(c.slot, 32, 32);
    if (c.scene == 4) resetFighterEvent(p);
    p.wins = c.wins;
    p.abilities = c.abilities;
    if (c.out) p.dead = 1;
    headless.log.clear();
    drawPanel();
    const std::vector<Recorded> text = headlessCalls(Call::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, c.shown);
    EXPECT_EQ(text[0].a[0], c.x);
    EXPECT_EQ(text[0].a[1], c.y);
    const int grey = c.out ? 96 : 255;
    EXPECT_EQ((uint32_t)text[0].a[2], colorRGB(grey, grey, grey));
  }
  // In the event block the weapon a fighter holds shares the band: the name
  // comes after what is left of it.
  deleteAllFighters();
  enterScene(4);
  Player& armed = fighterAt(1, 32, 32);
  resetFighterEvent(armed);
  armed.rockets = 12;
  netView.owners[1] = 2;
  headless.log.clear();
  drawPanel();
  const std::vector<Recorded> text = headlessCalls(Call::Text);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].a[0], 590 + 14 + 24 + 6);  // after the two digits' cells
  EXPECT_EQ(text[0].a[1], 142 + 96);
  netView = NetView{};
}

// A fighter the computer plays, a machine without a name, and local play
// name nobody: the panel draws no text at all.
TEST_F(SidePanelTest, NoNameWithoutANamedMachine) {
  enterScene(2);
  for (int slot = 0; slot < 4; ++slot) fighterAt(slot, 32, 32);
  for (const bool networked : {true, false}) {
    netView = NetView{};
    netView.active = networked;
    const uint8_t owners[4] = {0, 1, NetOwnerComputer, NetOwnerNobody};
    for (int s = 0; s < 4; ++s) netView.owners[s] = owners[s];
    std::snprintf(netView.names[0], sizeof netView.names[0], "%s", networked ? "" : "Hostess");
    headless.log.clear();
    drawPanel();
    EXPECT_TRUE(headlessCalls(Call::Text).empty()) << (networked ? "networked" : "alone");
  }
  netView = NetView{};
}

}  // namespace
