// The strip right of the playfield: mode title, time, round, and a block per
// fighter with its wins and powers, or in the event battle its hit points
// and the weapon it holds; in networked play each block names its
// fighter's player.
#include "side_panel/side_panel.h"

#include <algorithm>
#include <cstdio>

#include "core/draw.h"
#include "core/item_table.h"
#include "core/names.h"
#include "core/sheet_map.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/net_view.h"
#include "platform/platform.h"

Hud hud;

namespace {

constexpr int FullHp = 10000;

void drawMain(int x, int y, int sx, int sy, int w, int h) {
  drawRect(x, y, sx, sy, w, h, hud.flame_main, true);
}

void drawLabel(int x, int y, int sx, int sy, int w, int h) {
  drawRect(x, y, sx, sy, w, h, hud.flame_num, true);
}

void drawBackdrop() {
  if (hud.flame_main == 0) return;
  drawMain(544, 0, 0, 96, 256, 96);
  for (int y = 96; y <= 384; y += 96) drawMain(544, y, 0, 0, 256, 96);
}

// The battle's name, in the middle of the header's plate left of the rule.
void drawModeTitle(int title) {
  drawLabel(PanelTitleX, 8, PanelTitleW * title, PanelTitleY, PanelTitleW, 32);
}

void drawTimeAndRound(const RoundState& round) {
  drawLabel(552, 44, 352, 0, 32, 32);
  drawNumber((int)round.timeLeft, 608, 44, 24, hud.flame_num);
  drawLabel(672, 44, 320, 0, 32, 32);
  drawLabel(680, 8, 384, 0, 128, 32);
  drawNumber(round.roundNumber, 728, 44, 20, hud.flame_num);
}

void drawPowerBlock(const Player& p, int i) {
  const int y0 = 148 + 96 * i;
  const int y1 = y0 - 40;
  drawMain(564, y1, 32 * i, 192, 32, 32);
  drawNumber(p.wins, 612, y1, 20, hud.flame_num);
  drawMain(564, y0, 32, 224, 32, 32);
  drawNumber(p.bombCapacity, 596, y0, 16, hud.flame_num);
  drawMain(640, y0, 0, 224, 32, 32);
  if (p.blastRange == 16) drawMain(640, y0, 224, 224, 32, 32);
  // The range reads one less than stored: 3 shows 2, the maximum 16 shows 15.
  drawNumber(p.blastRange - 1, 672, y0, 16, hud.flame_num);
  drawMain(716, y0, 64, 224, 32, 32);
  drawNumber(p.speed, 748, y0, 16, hud.flame_num);
  if (p.abilities & AbilityCarry) drawMain(684, y1, 96, 224, 32, 32);
  if (p.abilities & AbilityPunch) drawMain(716, y1, 128, 224, 32, 32);
  if (p.abilities & AbilityKick) drawMain(748, y1, 160, 224, 32, 32);
}

// A fighter out of the round has its block drawn darker, so the panel
// shows at a glance who is still in.
constexpr int OutBrightness = 96;

bool outOfRound(const Match& m, const Player& p) {
  return p.dead == 1 || (m.rules.aliveNeedsHp != 0 && p.hp <= 0);
}

template <typename DrawBlock>
void drawBlocks(const Match& m, DrawBlock drawBlock) {
  for (int i = 0; i < 4; ++i) {
    const Player* p = playerAt(m, i);
    if (p == nullptr) continue;
    const bool out = outOfRound(m, *p);
    if (out) {
      setDrawBrightness(OutBrightness, OutBrightness, OutBrightness);
      drawMain(544, 96 * (i + 1), 0, 0, 256, 96);
    }
    drawBlock(*p, i);
    if (out) setDrawBrightness(255, 255, 255);
  }
}

void drawBattleLayout(const Match& m) {
  drawBackdrop();
  drawModeTitle(m.rules.panel == StandardPanel ? PanelTitleStandard : PanelTitleFullPower);
  drawTimeAndRound(m.round);
  drawBlocks(m, drawPowerBlock);
}

int barWidth(int value, int fullWidth) { return (int)((double)value / FullHp * fullWidth); }

// The weapon a fighter holds, as its item's icon, and what is left of it:
// shells, shots, or the spray's fuel as a share of a full can. Small, in the
// gap between the block's top row and its gauge.
constexpr int WeaponIconX = 560, WeaponBelowTop = 30, WeaponIconSize = 24;
constexpr int WeaponDigitsX = 590, WeaponDigitSize = 24, WeaponDigitPitch = 14;

int heldWeapon(const Player& p) {
  if (p.rockets > 0) return ItemBazooka;
  if (p.sniperShots > 0) return ItemSniper;
  return p.sprayFuel > 0 ? int(ItemSpray) : -1;
}

int weaponLeft(const Player& p, int kind) {
  if (kind == ItemBazooka) return p.rockets;
  if (kind == ItemSniper) return p.sniperShots;
  const int fullCan = itemTable[ItemSpray].amount;
  return (p.sprayFuel * 100 + fullCan - 1) / fullCan;
}

void drawWeaponLeft(const Player& p, int y) {
  const int kind = heldWeapon(p);
  if (kind < 0 || pictures.items == 0) return;
  const ItemRow& row = itemTable[kind];
  drawRectStretched(WeaponIconX, y, WeaponIconX + WeaponIconSize, y + WeaponIconSize, 32 * row.iconColumn,
                    32 * row.iconRow, 32, 32, pictures.items, true);
  char digits[12];
  const int n = std::snprintf(digits, sizeof digits, "%d", weaponLeft(p, kind));
  for (int k = 0; k < n; ++k) {
    const int x = WeaponDigitsX + WeaponDigitPitch * k;
    drawRectStretched(x, y, x + WeaponDigitSize, y + WeaponDigitSize, 32 * (digits[k] - '0'), 0, 32, 32,
                      hud.flame_num, true);
  }
}

// The lit segment after the fill shows the damage of the recent hits.
void drawHitPointBlock(const Player& p, int i, int lit) {
  const int y = 108 + 96 * i;
  drawMain(564, y, 32 * i, 192, 32, 32);
  drawNumber(p.wins, 612, y, 20, hud.flame_num);
  drawMain(672, y, 192, 224, 32, 32);
  drawNumber(2 * p.shownPower, 728, y, 20, hud.flame_num);
  drawWeaponLeft(p, y + WeaponBelowTop);
  drawRect(544, y + 48, 0, 32, 256, 32, images.gage, true);
  const int fill = barWidth(p.hp, 240);
  drawRect(552, y + 48, 8, 64, fill, 32, images.gage, true);
  setBlendMode(BlendAdd, 255);
  drawRect(552 + fill, y + 48, 8, 96, barWidth(lit, 240), 32, images.gage, true);
  setBlendMode(BlendNone, 0);
  if (p.dead == 1) return;
  drawRect(p.x, p.y, 0, 0, 32, 4, images.gage, true);
  drawRect(p.x, p.y, 0, 4, barWidth(p.hp, 32), 4, images.gage, true);
}

void drawEventLayout(const Match& m, const Show& s) {
  drawBackdrop();
  drawModeTitle(PanelTitleEvent);
  drawTimeAndRound(m.round);
  drawBlocks(m, [&](const Player& p, int i) { drawHitPointBlock(p, i, s.gaugeLit[i]); });
}

// ---- networked play: the players' names -----------------------------------------------

// Where a block's name goes and the room it has: in the standard and
// full-power blocks on the top row after the wins, up to the first power
// icon shown there or the plate's edge; in the event block on the band
// between the top row and the gauge, across the plate.
constexpr int NameRightEdge = 786;
struct NameRoom {
  int x, y, right;
};

NameRoom nameRoom(const Match& m, const Player& p, int i) {
  if (m.rules.panel == HitPointPanel) {
    // After the weapon it holds, which shares the band.
    const int kind = heldWeapon(p);
    char digits[12];
    const int n = kind < 0 ? 0 : std::snprintf(digits, sizeof digits, "%d", weaponLeft(p, kind));
    const int x = kind < 0 ? 564 : WeaponDigitsX + WeaponDigitPitch * (n - 1) + WeaponDigitSize + 6;
    return {x, 142 + 96 * i, NameRightEdge};
  }
  int digits = 1;
  for (int w = p.wins; w >= 10; w /= 10) ++digits;
  int right = NameRightEdge;
  if (p.abilities & AbilityKick) right = 748;
  if (p.abilities & AbilityPunch) right = 716;
  if (p.abilities & AbilityCarry) right = 684;
  return {644 + 10 * (digits - 1), 115 + 96 * i, right};
}

// Each fighter's player name, cut to whole letters that fit; grey in the
// block of a fighter out of the round. Outside the panel's layer: a text
// there would have the layer drawn afresh each picture.
void drawPanelNames(const Match& m) {
  for (int i = 0; i < 4; ++i) {
    const Player* p = playerAt(m, i);
    const int owner = netView.owners[i];
    const char* name = machineName(netView, owner);
    if (p == nullptr || name == nullptr) continue;
    const NameRoom room = nameRoom(m, *p, i);
    char cut[sizeof netView.names[0]];
    const size_t fits = (size_t)std::max(0, (room.right - room.x) / NetNameLetterW);
    std::snprintf(cut, std::min(sizeof cut, fits + 1), "%s", name);
    const int lit = outOfRound(m, *p) ? OutBrightness : 255;
    if (cut[0] != '\0') drawText(room.x, room.y, cut, colorRGB(lit, lit, lit), colorRGB(0, 0, 0));
  }
}

}  // namespace

// A picture shows the damage as it stands, then it burns down by 5 points.
void drainDamageGauges(Match& m, Show& s) {
  if (m.rules.panel != HitPointPanel) return;
  for (int i = 0; i < 4; ++i) {
    if (!m.players.filled[i]) continue;
    Player& p = m.players.fighter[i];
    s.gaugeLit[i] = p.damageTaken;
    p.damageTaken = p.damageTaken > 5 ? p.damageTaken - 5 : 0;
  }
}

// The panel changes a number at a time.
void drawSidePanel(const Match& m, const Show& s) {
  beginLayer(PanelLayer, 0, 0);
  if (m.rules.panel == StandardPanel || m.rules.panel == FullPowerPanel) drawBattleLayout(m);
  else if (m.rules.panel == HitPointPanel) drawEventLayout(m, s);
  endLayer();
  if (netView.active && m.rules.panel != NoPanel) drawPanelNames(m);
}
