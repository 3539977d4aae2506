// The bindable keys and their names.
#include "fighters/key_names.h"

#include <cctype>

namespace {

// Keeps the bindable keys in one table and searches it from the top, by scan code or by word. A
// key without a row here cannot be found either way, so adding a row is what makes a key bindable.
// The first match wins, which means codes and words must stay unique, while the order of rows is
// free.
constexpr KeyName names[] = {
    {0x02, "1", "1"}, {0x03, "2", "2"}, {0x04, "3", "3"}, {0x05, "4", "4"}, {0x06, "5", "5"},
    {0x07, "6", "6"}, {0x08, "7", "7"}, {0x09, "8", "8"}, {0x0A, "9", "9"}, {0x0B, "0", "0"},
    {0x0C, "minus", "-"}, {0x0D, "equals", "="}, {0x0F, "tab", "TAB"},
    {0x10, "q", "Q"}, {0x11, "w", "W"}, {0x12, "e", "E"}, {0x13, "r", "R"}, {0x14, "t", "T"},
    {0x15, "y", "Y"}, {0x16, "u", "U"}, {0x17, "i", "I"}, {0x18, "o", "O"}, {0x19, "p", "P"},
    {0x1A, "left_bracket", "["}, {0x1B, "right_bracket", "]"}, {0x1D, "left_ctrl", "LCTRL"},
    {0x1E, "a", "A"}, {0x1F, "s", "S"}, {0x20, "d", "D"}, {0x21, "f", "F"}, {0x22, "g", "G"},
    {0x23, "h", "H"}, {0x24, "j", "J"}, {0x25, "k", "K"}, {0x26, "l", "L"},
    {0x27, "semicolon", ";"}, {0x28, "apostrophe", "'"}, {0x29, "grave", "`"},
    {0x2A, "left_shift", "LSHIFT"}, {0x2B, "backslash", "\\"}, {0x2C, "z", "Z"}, {0x2D, "x", "X"},
    {0x2E, "c", "C"}, {0x2F, "v", "V"}, {0x30, "b", "B"}, {0x31, "n", "N"}, {0x33, "comma", ","},
    {0x34, "period", "."}, {0x35, "slash", "/"}, {0x36, "right_shift", "RSHIFT"},
    {0x37, "keypad_multiply", "PAD*"}, {0x38, "left_alt", "LALT"}, {0x47, "keypad_7", "PAD7"},
    {0x48, "keypad_8", "PAD8"}, {0x49, "keypad_9", "PAD9"}, {0x4A, "keypad_minus", "PAD-"},
    {0x4B, "keypad_4", "PAD4"}, {0x4C, "keypad_5", "PAD5"}, {0x4D, "keypad_6", "PAD6"},
    {0x4E, "keypad_plus", "PAD+"}, {0x4F, "keypad_1", "PAD1"}, {0x50, "keypad_2", "PAD2"},
    {0x51, "keypad_3", "PAD3"}, {0x52, "keypad_0", "PAD0"}, {0x53, "keypad_period", "PAD."},
    {0x56, "iso_backslash", "ISO\\"}, {0x9C, "keypad_enter", "PADENTER"}, {0x9D, "right_ctrl", "RCTRL"},
    {0xB5, "keypad_divide", "PAD/"}, {0xB8, "right_alt", "RALT"}, {0xC7, "home", "HOME"},
    {0xC8, "up", "UP"}, {0xC9, "page_up", "PGUP"}, {0xCB, "left", "LEFT"}, {0xCD, "right", "RIGHT"},
    {0xCF, "end", "END"}, {0xD0, "down", "DOWN"}, {0xD1, "page_down", "PGDN"},
    {0xD2, "insert", "INS"}, {0xD3, "delete", "DEL"},
};

// The loop stops at the first difference or when either word ends. The last comparison then holds
// only if both ended together: "left" against "left_ctrl" leaves the terminator facing '_' and
// fails.
bool sameWord(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    // tolower is undefined for negative values other than EOF, which a plain char above 0x7F can
    // be, hence the casts.
    if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return false;
  }
  return *a == *b;
}

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const KeyName* bindableKey(int scanCode) {
  for (const KeyName& n : names) {
    if (n.code == scanCode) return &n;
  }
  return nullptr;
}

// `word` must not be null, since sameWord reads it at once.
const KeyName* keyByWord(const char* word) {
  for (const KeyName& n : names) {
    if (sameWord(n.word, word)) return &n;
  }
  return nullptr;
}

// Code 0x32 has no row, for example, so it shows as "?".
const char* shownKey(int scanCode) {
  const KeyName* n = bindableKey(scanCode);
  return n ? n->shown : "?";
}
