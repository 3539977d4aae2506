// The key help is a picture of words the asset generator draws from a table
// it shares with the game. This holds the table's words to the key sets and
// joypad buttons the fighters are really read from, so changing a key
// cannot leave the help naming the old one.
#include <gtest/gtest.h>

#include <string>

#include "core/item_table.h"
#include "core/key_help.h"
#include "core/screen_words.h"
#include "core/names.h"
#include "fighters/controls.h"
#include "platform/platform.h"

namespace {

// What the help calls each key a key set may use.
std::string keyName(int scanCode) {
  static const struct {
    int code;
    const char* name;
  } names[] = {
      {Key::Up, "UP"}, {Key::Down, "DOWN"}, {Key::Left, "LEFT"}, {Key::Right, "RIGHT"},
      {Key::W, "W"},   {Key::A, "A"},       {Key::S, "S"},       {Key::D, "D"},
      {Key::O, "O"},   {Key::K, "K"},       {Key::L, "L"},       {Key::Semicolon, ";"},
      {Key::Z, "Z"},   {Key::X, "X"},       {Key::C, "C"},       {Key::V, "V"},
      {Key::Slash, "/"}, {Key::Backslash, "\\"},
  };
  for (const auto& n : names)
    if (n.code == scanCode) return n.name;
  return "(scan code " + std::to_string(scanCode) + ")";
}

// The four arrows read as one word; any other set is spelt out in the
// order a hand lies on it: up, left, down, right.
std::string moves(const KeySet& k) {
  if (k.up == Key::Up && k.left == Key::Left && k.down == Key::Down && k.right == Key::Right) return "ARROWS";
  return keyName(k.up) + " " + keyName(k.left) + " " + keyName(k.down) + " " + keyName(k.right);
}

std::string expectedLine(int source) {
  const std::string n = std::to_string(source < SourcePad1 ? source + 1 : source - SourcePad1 + 1);
  if (const KeySet* k = keySetOf(source))
    return "KEYBOARD " + n + ": " + moves(*k) + " MOVE, " + keyName(k->a) + " BOMB, " + keyName(k->b) +
           " PUNCH";
  if (source >= SourcePad1 && source < SourceComputer)
    return "JOYPAD " + n + ": STICK MOVES, BUTTON " + std::to_string(PadButtonA) + " BOMB, BUTTON " +
           std::to_string(PadButtonB) + " PUNCH";
  return source == SourceComputer ? "COMPUTER: PLAYS BY ITSELF" : "NO FIGHTER";
}

TEST(KeyHelp, EachSourceLineNamesTheKeysItIsReadFrom) {
  ASSERT_NE(keySetOf(SourceKeys3), nullptr);
  ASSERT_EQ(keySetOf(SourcePad1), nullptr);
  for (int source = SourceKeys1; source <= SourceAbsent; ++source)
    EXPECT_EQ(helpLineWords[source], expectedLine(source)) << "source " << source;
}

// The help page's joypad line names the buttons every joypad is read from.
TEST(KeyHelp, HelpPageJoypadLineNamesTheButtons) {
  EXPECT_EQ(std::string(screenLines[LineHelpPads].words),
            "JOYPADS 1-4: STICK MOVES, BUTTON " + std::to_string(PadButtonA) + " BOMB, BUTTON " +
                std::to_string(PadButtonB) + " PUNCH");
}

// The counts an item's words give are the ones its row gives.
TEST(KeyHelp, ItemWordsNameTheCountsTheItemsGive) {
  const struct {
    int kind;
    std::string count;
  } cases[] = {
      {ItemBazooka, std::to_string(itemTable[ItemBazooka].amount) + " SHELLS"},
      {ItemSniper, std::to_string(itemTable[ItemSniper].amount) + " AIMED SHOT"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(itemTable[c.kind].use, UseWeapon);
    EXPECT_NE(std::string(itemWords[c.kind]).find(c.count), std::string::npos) << itemWords[c.kind];
  }
}

}  // namespace
