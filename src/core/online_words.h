// The words of the online pages and the title's online entry, and the big
// letters of an invite code: strips and cells the asset generator draws at
// the foot of the `select` sheet, under the screens' own words
// (core/screen_words.h). Both read these tables, so a strip always holds the
// words the page means. What changes from game to game (the step, a
// failure, names) is plain text.
#pragma once

#include "core/screen_words.h"

enum OnlineWord {
  OnlineWordPlayOnline,  // the title's entry and the online page's heading
  OnlineWordHost,        // the online page's rows
  OnlineWordJoin,
  OnlineWordNearby,      // over the games found on this network
  OnlineWordInviteCode,  // the host page, over its code
  OnlineWordStart,
  OnlineWordTypeCode,    // the join page, over the code being typed
  OnlineWordCantPlay,    // over a failure
  OnlineWordCount
};

inline constexpr const char* onlineWordLines[OnlineWordCount] = {
    "PLAY ONLINE", "HOST ONLINE", "JOIN WITH A CODE", "GAMES ON THIS NETWORK",
    "INVITE CODE", "START",       "TYPE THE CODE",    "ONLINE PLAY STOPPED",
};

// The code's letters and digits: no 0, O, 1 or I, which read alike.
inline constexpr char onlineCodeAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int OnlineCodeLetters = sizeof onlineCodeAlphabet - 1;
constexpr int OnlineCodeLength = 6;

// The strips, centred, menu rows high; then the code's letters in cells,
// one row of eleven after another, and last the cell of a place not typed yet.
constexpr int OnlineWordTop = ScreenWordEnd, OnlineWordW = 448, OnlineWordH = 32;
constexpr int onlineWordY(int word) { return OnlineWordTop + OnlineWordH * word; }
constexpr int CodeCellTop = onlineWordY(OnlineWordCount), CodeCellW = 40, CodeCellH = 48, CodeCellsPerRow = 11;
constexpr int CodeCellBlank = OnlineCodeLetters;
constexpr int codeCellX(int cell) { return CodeCellW * (cell % CodeCellsPerRow); }
constexpr int codeCellY(int cell) { return CodeCellTop + CodeCellH * (cell / CodeCellsPerRow); }
// Where the online pages' cells end; the match goal's words follow (core/goal_words.h).
constexpr int OnlineWordEnd = codeCellY(CodeCellBlank) + CodeCellH;

// Where `c` stands in the code's alphabet (upper or lower case), or -1.
constexpr int codeLetterIndex(char c) {
  if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  for (int i = 0; i < OnlineCodeLetters; ++i) {
    if (onlineCodeAlphabet[i] == c) return i;
  }
  return -1;
}
