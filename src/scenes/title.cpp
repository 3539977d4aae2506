// Scene 0: two logos, a dark pause, the title with its blinking prompt (and
// the help page it opens) and a closing message, then the setup menu.
#include "effects/effects.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "core/net_view.h"
#include "core/online_view.h"
#include "core/screen_words.h"
#include "core/draw.h"
#include "platform/platform.h"
#include "core/pulse.h"
#include "scenes/scenes.h"

namespace {

constexpr int LogoFadeFrames = 64;
constexpr int LogoHoldUntil = 300;
constexpr int LogoEnd = 364;

// The logos fade in over 64 frames, hold until frame 300 and fade out; a
// press after the fade-in jumps straight to the fade-out.
void runLogo(int t, bool press) {
  drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 256, 160, 32, 32, images.logo, true);
  if (phase == TitleFirstLogo) {
    drawRect(240, 160, 0, 0, 320, 160, images.logo, false);
  } else {
    drawRect(272, 192, 0, 160, 256, 96, images.logo, false);
  }
  if (t >= 0) drawFadeVeil(255 - 4 * t);
  if (phase == TitleFirstLogo && t >= LogoHoldUntil) drawFadeVeil(4 * t - 1200);
  if (press && t >= LogoFadeFrames && t <= LogoHoldUntil) {
    phaseTimer = LogoHoldUntil;
    t = LogoHoldUntil;
  }
  if (phase == TitleSecondLogo && t >= LogoHoldUntil) drawFadeVeil(4 * t - 1200);
  if (t >= LogoEnd) {
    phaseTimer = 0;
    if (phase == TitleSecondLogo) playSound(sounds.title, PlayTune);
    phase += 1;
  }
}

void runDarkPause(int t) {
  drawEffects(show);
  if (t > 120) {
    phaseTimer = 0;
    phase = TitleShow;
  }
}

// The online entry shows on a game of this machine alone, never in a
// networked lobby, a recording or a replay.
bool onlineOffered() { return onlineView.offered && !netView.active; }

// PLAY ONLINE under the prompt, and the menu's pointer before the chosen one.
void drawOnlineEntry() {
  drawRect(TitleOnlineX, TitleOnlineY, 0, onlineWordY(OnlineWordPlayOnline), OnlineWordW, OnlineWordH, images.select,
           true);
  drawRect(TitlePointerX, onlineView.titleRow == 0 ? TitlePromptY : TitleOnlineY, 192, 0, 32, 32, images.select, true);
}

// With the online entry, a new press of up or down moves the pointer and any
// other key confirms the entry under it; a key held since before the title
// waited (or since it came back) goes on at once, as on a title without it.
// Returns whether the title is confirmed.
bool titleConfirmed(bool press) {
  if (!onlineOffered()) return press;
  const int pad = padState(PadKeyboardAndPad1);
  const int newly = pad & ~onlineView.padBefore;
  onlineView.padBefore = pad;
  if (!onlineView.titleArmed) {
    onlineView.titleArmed = pad == 0;
    return press;
  }
  if ((newly & (PadUp | PadDown)) != 0) {
    onlineView.titleRow = 1 - onlineView.titleRow;
    playSound(sounds.ok, PlayBackground);
  }
  return (pad & ~(PadUp | PadDown)) != 0;
}

void drawTitleScreen(int t) {
  drawEffects(show);
  setBlendMode(BlendAlpha, t);
  drawRect(112, 64, 0, 0, 576, 96, images.Title, true);
  if (t >= 301 && t <= 329) {
    setBlendMode(BlendAdd, halfWave(t - 300, 255));
    drawRect(112, 64, 0, 0, 576, 96, images.Title, true);
  }
  setBlendMode(BlendNone, 0);
  if (t > 300) {
    setBlendMode(BlendAlpha, pulse(0.1f, t, 192));
    drawRect(304, TitlePromptY, 0, 96, 192, 32, images.Title, true);
    setBlendMode(BlendNone, 0);
    drawRect(TitleHelpX, TitleHelpY, 0, screenLineY(LineTitleHelp), ScreenLineW, ScreenLineH, images.select, true);
    if (onlineOffered()) drawOnlineEntry();
  }
}

bool helpKey() { return keyHeld(Key::H) != 0 || keyHeld(Key::F1) != 0; }

// The help page's steps, kept in timeLeft while it shows: opening (the key
// that opened it still down), open, closing (a key that closes it down).
constexpr float HelpOpening = 0, HelpOpen = 1, HelpClosing = 2;

// Any key of the pad (Z, X, C, Enter, the arrows, ...) or a help key closes
// the page; the title comes back once every key is up, so the press that
// closed the page does not go on from the title too.
void runHelpPage(bool press) {
  drawHelpPage();
  const bool down = press || helpKey();
  if (timeLeft == HelpOpening && !down) timeLeft = HelpOpen;
  else if (timeLeft == HelpOpen && down) timeLeft = HelpClosing;
  else if (timeLeft == HelpClosing && !down) {
    timeLeft = 0;
    phase = TitleShow;
    phaseTimer = TitleAfterPage;
  }
}

// timeLeft doubles as the hand-over counter: 0 while waiting, then 2..65.
void runTitle(int t, bool press) {
  // H or F1 on the waiting title opens the help page, before any other
  // key held with it goes on from the title
  if (timeLeft <= 0 && helpKey()) {
    phase = TitleHelp;
    timeLeft = HelpOpening;
    runHelpPage(press);
    return;
  }
  drawTitleScreen(t);
  float f = timeLeft;
  if (f >= 1) drawFadeVeil(static_cast<int>(4 * f));
  if (f <= 0) press = titleConfirmed(press);
  if (press && f <= 0 && onlineOffered() && onlineView.titleRow == 1) {
    // The frame loop hands the game to the online pages.
    playSound(sounds.ok, PlayBackground);
    onlineView.asked = true;
    return;
  }
  if (press && f <= 0) {
    timeLeft = 1;
    stopSound(sounds.title);
    playSound(sounds.oklong, PlayBackground);
  }
  if (timeLeft >= 1) {
    timeLeft += 1;
    if (timeLeft > 64) {
      phase = TitleClosing;
      timeLeft = 0;
      phaseTimer = 0;
    }
  }
}

void runClosingMessage(int t) {
  setBlendMode(BlendAlpha, pulse(0.05f, t, 255));
  drawRect(288, 224, 192, 96, 224, 32, images.Title, true);
  setBlendMode(BlendNone, 0);
  if (t > 120) {
    clearEffects();
    timeLeft = 0;
    phase = TitleEntry;
    matchSeconds = 0;
    phaseTimer = 0;
    enterScene(SceneMenu);
  }
}

}  // namespace

void runTitleScene() {
  // Holding a key counts in every frame: the title does not wait for a new press.
  bool press = padState(PadKeyboardAndPad1) != 0;
  if (showRandom(10) == 0 && phase >= TitleDarkPause) spawnDecorations();
  updateEffects();
  phaseTimer += 1;
  int t = phaseTimer;
  switch (phase) {
    case TitleEntry:
      timeLeft = 0;
      roundNumber = 0;
      matchSeconds = 0;
      phaseTimer = 0;
      phase = TitleFirstLogo;
      runLogo(0, press);
      break;
    case TitleFirstLogo:
    case TitleSecondLogo:
      runLogo(t, press);
      break;
    case TitleDarkPause:
      runDarkPause(t);
      break;
    case TitleShow:
      runTitle(t, press);
      break;
    case TitleClosing:
      runClosingMessage(t);
      break;
    case TitleHelp:
      runHelpPage(press);
      break;
    default:
      break;
  }
}
