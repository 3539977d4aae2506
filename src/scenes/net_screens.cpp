// The waiting page of a joined machine, the waiting overlay of a networked
// match and the network figures line, all words from the `select` sheet's
// strips (core/net_words.h) but the figures, which are plain text.
#include "scenes/net_screens.h"

#include <cstdio>
#include <cstring>

#include "arena/geometry.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/net_view.h"
#include "core/net_words.h"
#include "platform/platform.h"

namespace {

void drawSelect(int x, int y, int sx, int sy, int w, int h) {
  drawRect(x, y, sx, sy, w, h, images.select, true);
}

void drawNetWord(int x, int y, int word, int w = NetWordW) {
  drawSelect(x, y, 0, netWordY(word), w, NetWordH);
}

// The page's backdrop: the night blue of the intro logos, over everything.
void drawBackdrop() {
  drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 256, 160, 32, 32, images.logo, false);
}

// "1P" and who plays it: a machine, the computer or nobody. This machine's
// own slots carry the menu's cursor before them and YOU after them.
void drawSlotRow(int slot, int y) {
  drawSelect(NetSlotX, y, 32 * slot, 0, 32, 32);
  drawSelect(NetSlotX + 32, y, 128, 0, 32, 32);
  const int owner = netView.owners[slot];
  if (owner < NetMachineCount) {
    drawNetWord(NetOwnerX, y, netMachineWord(owner), 320);
  } else {
    drawSelect(NetOwnerX, y, 0, owner == NetOwnerComputer ? 288 : 256, 320, 32);
  }
  if (owner == netView.machine) {
    drawSelect(NetMarkX, y, 192, 0, 32, 32);
    drawNetWord(NetYouX, y, NetWordYou, 96);
  }
  drawMachineName(NetNameX, y + 8, owner);
}

}  // namespace

void drawPausedBy() {
  const int m = netView.pausedBy;
  if (!netView.active || m < 0 || m >= NetMachineCount) return;
  char who[24];
  const char* name = machineName(netView, m);
  int slot = 0;
  while (slot < 4 && netView.owners[slot] != m) ++slot;
  if (name != nullptr) {
    std::snprintf(who, sizeof who, "%s", name);
  } else if (slot < 4) {
    std::snprintf(who, sizeof who, "%dP", slot + 1);
  } else {
    std::snprintf(who, sizeof who, "MACHINE %d", m + 1);
  }
  char line[48];
  std::snprintf(line, sizeof line, "PAUSED BY %s", who);
  const int x = ArenaMiddleX - NetNameLetterW * (int)std::strlen(line) / 2;
  drawText(x, PausedByY, line, colorRGB(255, 255, 255), colorRGB(0, 0, 0));
}

void drawMachineName(int x, int y, int machine) {
  const char* name = machineName(netView, machine);
  if (name != nullptr) drawText(x, y, name, colorRGB(255, 255, 255), colorRGB(0, 0, 0));
}

void drawMachineNameCentred(int x, int y, int machine) {
  const char* name = machineName(netView, machine);
  if (name == nullptr) return;
  const int width = NetNameLetterW * (int)std::strlen(name);
  // Kept over the arena: a long name over a fighter by the edge would run off it.
  int left = x - width / 2;
  if (left + width > ArenaWidth) left = ArenaWidth - width;
  if (left < 0) left = 0;
  drawMachineName(left, y, machine);
}

void drawCentredLine(const char* text, int y) {
  const int x = (ScreenWidth - NetNameLetterW * (int)std::strlen(text)) / 2;
  drawText(x < 0 ? 0 : x, y, text, colorRGB(235, 235, 235), colorRGB(0, 0, 0));
}

void drawNetWaitingPage() {
  drawBackdrop();
  if (netView.waitingPhase == NetHostGone || netView.waitingPhase == NetRefused) {
    const int word = netView.waitingPhase == NetHostGone ? NetWordHostGone : NetWordRefused;
    drawNetWord(NetTitleX, (ScreenHeight - NetWordH) / 2, word);
    return;
  }
  if (netView.waitingPhase == NetReachingHost) return;
  if (netView.waitingPhase == NetWaitingForStart) drawNetWord(NetTitleX, NetTitleY, NetWordWaitingForStart);
  for (int slot = 0; slot < 4; ++slot) drawSlotRow(slot, NetRowsY + NetRowStep * slot);
}

void drawNetWaiting(int slot) {
  if (slot < 0 || slot > 3) return;
  drawFadeVeil(128);
  drawNetWord(NetTitleX, (ScreenHeight - NetWordH) / 2, NetWordWaitingFor1 + slot);
}

// "RTT 2:34 3:51 MS": each machine this one talks to, as the players count
// them, and its round trip; "RTT --" when it talks to none.
void roundTripWords(char* out, int size) {
  int n = std::snprintf(out, (size_t)size, "RTT");
  bool any = false;
  for (int m = 0; m < NetMachineCount && n < size; ++m) {
    const int rtt = netView.roundTripMs[m];
    if (rtt < 0) continue;
    n += std::snprintf(out + n, (size_t)(size - n), " %d:%d", m + 1, rtt > 9999 ? 9999 : rtt);
    any = true;
  }
  if (n < size) std::snprintf(out + n, (size_t)(size - n), any ? " MS" : " --");
}

void drawNetStats() {
  if (!netView.showStats) return;
  char rtt[48], line[96];
  roundTripWords(rtt, sizeof rtt);
  std::snprintf(line, sizeof line, "%s  REPLAYED %d/S  AHEAD %d", rtt, netView.replayedPerSecond,
                netView.framesAhead);
  drawText(8, ScreenHeight - 22, line, colorRGB(255, 255, 255), colorRGB(0, 0, 0));
}
