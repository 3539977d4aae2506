// Every sheet of the game, one function each, grouped by source file.
#pragma once

#include "canvas.h"
#include "text.h"

// fighters.cpp: player 0 white, 1 black, 2 blue, 3 red.
Canvas fighterSheet(int player);
// One 32 x 32 walking frame; facing 0 right, 1 left, 2 down, 3 up.
Canvas fighterFrame(int player, int facing, int frame);
// The head of a fighter filling a 32 x 32 icon.
Canvas fighterBust(int player);

// stage.cpp
Canvas stageSheet(bool eventStage);

// icons.cpp: the 32 x 32 pictures shared by item panels and the side panel.
void drawItemIcon(Canvas& c, int ox, int oy, int kind);
void drawBombIcon(Canvas& c, float cx, float cy, float r, Colour body, Colour light, bool fuse);
Canvas itemSheet();

// bombs.cpp
Canvas bombSheet();
Canvas weaponSheet();
// The giant bomb of the hazard events, 128 x 128.
void drawGiantBomb(Canvas& c, int ox, int oy);

// effects.cpp
Canvas smallEffectSheet();
Canvas largeEffectSheet();
Canvas starSheet();

// banners.cpp
Canvas readyGoSheet();
Canvas resultSheet();

// menus.cpp
Canvas titleSheet();
Canvas selectSheet();
Canvas logoSheet();

// key_help.cpp: the options page's key help, in strips under the select
// sheet's labels.
void drawKeyHelp(Canvas& c);
// One line of words in a strip whose top-left is (x, y).
struct StripLine {
  const char* words;
  int x, y;
  bool centred;  // in the middle of the strip, or from its left edge
};
// Every line at one size, the largest up to `maxPt` at which each keeps a
// pixel clear of the edges of its w x h strip, all on one baseline.
void drawStripLines(Canvas& c, const StripLine* lines, int count, int w, int h, const WordStyle& st, int maxPt);
// The key help's lettering: the menu's, smaller and cooler.
WordStyle helpStyle();
// The menu's lettering at `pt` points: white to silver, inked, with a dusk shadow.
WordStyle menuStyle(int pt);
// The options page lines up every word and number of a row on one baseline
// so that labels and values of different sizes sit level: row RowBase of
// each 32-pixel row.
constexpr int RowBase = 25;
// A capitals-only word fitted into width `w`, its ink ending on row `base`.
Box drawOnBase(Canvas& c, int x, int base, int w, const char* text, const WordStyle& st,
               Align a = Align::Left);

// net_words.cpp: the words of networked play, in strips under the key help.
void drawNetWords(Canvas& c);
// screen_words.cpp: the screens' key lines, the fighters' markers and the
// help page's words, in strips under the words of networked play.
void drawScreenWords(Canvas& c);
// online_words.cpp: the online pages' words and the big letters of an
// invite code, under the screens' words.
void drawOnlineWords(Canvas& c);
// goal_words.cpp: the match goal's words and the results' choices, under
// the online pages' cells.
void drawGoalWords(Canvas& c);
// The menu's lettering in other colours.
WordStyle accentStyle(int pt, Colour top, Colour bottom);

// app_icon.cpp: the 64 x 64 desktop icon.
Canvas appIcon();

// side_panel.cpp
Canvas panelSheet();
Canvas numberSheet();
Canvas gaugeSheet();
