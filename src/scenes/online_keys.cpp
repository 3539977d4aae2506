// The keys of the online pages. A page acts on new presses only: a key held
// into a page from the one before does nothing until it is let go. The
// keyboard is read key by key, because the code page types letters that
// are buttons elsewhere (Z, X, C); joypads are read on their own.
#include "core/assets.h"
#include "core/online_view.h"
#include "platform/platform.h"
#include "scenes/online_pages.h"

namespace {

// Letters and digits by their scan codes, in scan-code order.
struct TypedKey {
  int first;
  const char* characters;
};
constexpr TypedKey typedRows[] = {
    {0x02, "1234567890"}, {0x10, "QWERTYUIOP"}, {0x1E, "ASDFGHJKL"}, {0x2C, "ZXCVBNM"}};

// What this frame brings, from the keyboard and all four joypads.
struct Presses {
  uint32_t keys[8] = {};  // held now and not the frame before
  int pad = 0;            // joypad bits, the same
};

bool pressed(const Presses& p, int scanCode) { return (p.keys[scanCode >> 5] >> (scanCode & 31)) & 1u; }

Presses readPresses(OnlineView& v) {
  Presses p;
  for (int code = 1; code < 256; ++code) {
    const uint32_t bit = 1u << (code & 31);
    const bool held = keyHeld(code) != 0;
    if (held && (v.keysBefore[code >> 5] & bit) == 0) p.keys[code >> 5] |= bit;
    if (held) v.keysBefore[code >> 5] |= bit;
    else v.keysBefore[code >> 5] &= ~bit;
  }
  int pad = 0;
  for (int joypad = 1; joypad <= 4; ++joypad) pad |= padState(joypad);
  p.pad = pad & ~v.padBefore;
  v.padBefore = pad;
  return p;
}

bool upPressed(const Presses& p) { return pressed(p, Key::Up) || (p.pad & PadUp); }
bool downPressed(const Presses& p) { return pressed(p, Key::Down) || (p.pad & PadDown); }
bool backPressed(const Presses& p) { return pressed(p, Key::Escape) || (p.pad & PadButton2); }
// Enter, or a joypad's first button; Z too where it types no letter.
bool confirmPressed(const Presses& p, bool zConfirms) {
  return pressed(p, Key::Enter) || (zConfirms && pressed(p, Key::Z)) || (p.pad & (PadButton1 | PadPause));
}

void playMove() { playSound(sounds.ok, PlayBackground); }

OnlineAsk chooseKeys(OnlineView& v, const Presses& p) {
  const int rows = 2 + v.nearbyCount;
  if (v.row >= rows) v.row = rows - 1;
  if (upPressed(p)) v.row = (v.row + rows - 1) % rows;
  if (downPressed(p)) v.row = (v.row + 1) % rows;
  if (backPressed(p)) return OnlineAskBack;
  if (!confirmPressed(p, true)) return OnlineAskNothing;
  if (v.row == 0) return OnlineAskHost;
  if (v.row >= 2) return OnlineAskJoinNearby;
  v.page = OnlinePageCode;
  v.length = v.place = 0;
  v.code[0] = '\0';
  return OnlineAskNothing;
}

void typeCharacter(OnlineView& v, char c) {
  if (codeLetterIndex(c) < 0 || v.length >= OnlineCodeLength) return;  // not of the alphabet: refused
  v.code[v.length++] = c;
  v.code[v.length] = '\0';
  v.place = v.length < OnlineCodeLength ? v.length : OnlineCodeLength - 1;
}

void rubOut(OnlineView& v) {
  if (v.length == 0) return;
  v.code[--v.length] = '\0';
  v.place = v.length;
}

// Up and down turn the letter at the place through the alphabet; a place
// not typed yet starts at the alphabet's first (up) or last (down) letter.
void turnLetter(OnlineView& v, int by) {
  if (v.place == v.length && v.length < OnlineCodeLength) {
    v.code[v.length++] = onlineCodeAlphabet[by > 0 ? 0 : OnlineCodeLetters - 1];
    v.code[v.length] = '\0';
    return;
  }
  const int at = codeLetterIndex(v.code[v.place]);
  v.code[v.place] = onlineCodeAlphabet[(at + by + OnlineCodeLetters) % OnlineCodeLetters];
}

OnlineAsk codeKeys(OnlineView& v, const Presses& p) {
  for (const TypedKey& row : typedRows) {
    for (int i = 0; row.characters[i] != '\0'; ++i) {
      if (pressed(p, row.first + i)) typeCharacter(v, row.characters[i]);
    }
  }
  if (pressed(p, KeyBackspace)) rubOut(v);
  if (upPressed(p)) turnLetter(v, 1);
  if (downPressed(p)) turnLetter(v, -1);
  const int lastPlace = v.length < OnlineCodeLength ? v.length : OnlineCodeLength - 1;
  if ((pressed(p, Key::Left) || (p.pad & PadLeft)) && v.place > 0) v.place -= 1;
  if ((pressed(p, Key::Right) || (p.pad & PadRight)) && v.place < lastPlace) v.place += 1;
  if (backPressed(p)) return OnlineAskBack;
  if (confirmPressed(p, false) && v.length == OnlineCodeLength) return OnlineAskJoinCode;
  return OnlineAskNothing;
}

OnlineAsk pageKeys(OnlineView& v, const Presses& p) {
  switch (v.page) {
    case OnlinePageChoose: return chooseKeys(v, p);
    case OnlinePageCode: return codeKeys(v, p);
    case OnlinePageHosting:
      if (backPressed(p)) return OnlineAskBack;
      return v.ready && confirmPressed(p, true) ? OnlineAskStart : OnlineAskNothing;
    case OnlinePageFailed:
      return backPressed(p) || confirmPressed(p, true) ? OnlineAskBack : OnlineAskNothing;
    default: return backPressed(p) ? OnlineAskBack : OnlineAskNothing;
  }
}

}  // namespace

int scanCodeOfCharacter(char c) {
  for (const TypedKey& row : typedRows) {
    for (int i = 0; row.characters[i] != '\0'; ++i) {
      if (row.characters[i] == c) return row.first + i;
    }
  }
  return -1;
}

void holdOnlineKeys() { readPresses(onlineView); }

OnlineAsk runOnlinePage() {
  OnlineView& v = onlineView;
  const OnlinePage before = v.page;
  const int rowBefore = v.row, lengthBefore = v.length, placeBefore = v.place;
  const OnlineAsk ask = pageKeys(v, readPresses(v));
  if (ask != OnlineAskNothing || v.page != before || v.row != rowBefore || v.length != lengthBefore ||
      v.place != placeBefore) {
    playMove();
  }
  drawOnlinePage();
  return ask;
}
