// The game's only door to the machine: window, drawing, sound, music, input,
// clock and random numbers. Two implementations link against this header:
// the SDL one (the game) and the headless one (tests). Game code includes
// nothing else from the platform.
#pragma once

#include <cstdint>

// ---- screen ----------------------------------------------------------------
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 480;

// ---- lifecycle ---------------------------------------------------------------
// The first four only record settings; platformInit applies them.
void setWindowed(bool on);
void setLogFile(bool on);
void setScreenMode(int width, int height, int colourBits, int refreshHz);
void setWindowCaption(const char* caption);
// Before platformInit: no window, no sound, no joypads and no display
// needed; the picture is not even composed (a replay checked as fast as the
// machine goes). The headless backend is always so.
void setUnseen(bool on);
// 0 on success, -1 when the window (or the whole platform) cannot be set up.
// Why it failed is left in platformError().
int platformInit();
const char* platformError();
void platformShutdown();
void setRunWhileInactive(bool on);
// Non-zero once the window has been closed.
int processMessages();

// ---- the player's window ----------------------------------------------------------
// The smallest window; a smaller one could not show the picture at all.
constexpr int MinWindowWidth = 160, MinWindowHeight = 96;
// How the player left the window: its size while it is a window, and whether
// it covers the whole screen (F11 switches between the two).
struct WindowChoice {
  int width = ScreenWidth;
  int height = ScreenHeight;
  bool fullscreen = false;
};
// Before platformInit: the player's own choice, remembered from the last run
// or asked for on the command line. It wins over setWindowed and setScreenMode.
void choosePlayerWindow(const WindowChoice& choice);
// The window as it is now, or as it was when the platform shut down (before
// start-up, the choice made): what the next run should open with.
WindowChoice playerWindow();

// ---- clock and random ----------------------------------------------------------
// Milliseconds since an arbitrary start, a 64-bit count that never wraps.
int64_t clockMs();
// Gives up the processor for about `us` microseconds (the frame pacing's sleep).
void sleepMicroseconds(int us);
// Two independent generators. The match's draws everything the rules draw
// (stage building, items, bombs, fighters, the computer, stage events), so
// that a seed plays a match again; the presentation's draws what only shows
// (music choice, screen shake, decorations, effect start frames), so that
// neither a sound device nor a redraw can change the match.
void seedMatchRandom(int seed);
void seedShowRandom(int seed);
// A uniform integer from 0 to n inclusive (0 when n <= 0).
int matchRandom(int n);
int showRandom(int n);
// Each generator's whole state: a saved match keeps it and a restore sets
// it back, after which the generator draws what it drew after the save.
uint64_t matchRandomState();
void setMatchRandomState(uint64_t state);
uint64_t showRandomState();
void setShowRandomState(uint64_t state);

// ---- drawing ---------------------------------------------------------------------
enum BlendMode { BlendNone = 0, BlendAlpha = 1, BlendAdd = 2, BlendSub = 3 };

void setDrawTargetBack();
void clearScreen();
void presentScreen();
// The largest picture a sheet may be: a file that claims more is refused
// before any memory is asked for its pixels.
struct PictureLimit {
  int width;
  int height;
};
// A positive handle, or -1 when the file cannot be read or decoded.
int loadImage(const char* gamePath, PictureLimit limit);
// Copies the rectangle (sx, sy, w, h) of the image 1:1 with its top-left at (x, y).
void drawRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent);
// Scales the rectangle (sx, sy, w, h) to fill (x1, y1)-(x2, y2), x2 and y2 excluded.
void drawRectStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                       bool transparent);
// The parameter is clamped to 0..255 and both stay in force until the next call.
void setBlendMode(int mode, int param);
// Each clamped to 0..255; later draws multiply the source channels by value / 255.
void setDrawBrightness(int red, int green, int blue);
uint32_t colorRGB(int red, int green, int blue);
// The draws between beginLayer and endLayer make a layer: a run of draws
// that mostly repeats from frame to frame (the arena's floor, the side
// panel), whose picture is kept and composed again only where a draw
// changed. The pixels are exactly those of the draws made one by one, and
// each draw is still a draw like any other. Every draw of the layer is made
// (offsetX, offsetY) from where it would be unmoved: a layer that moves as
// a whole (the shaken arena) keeps its picture. One layer at a time;
// beginning one ends the one open.
void beginLayer(int layer, int offsetX, int offsetY);
void endLayer();
// Fixed-pitch 16-pixel text; the edge colour has no effect.
void drawText(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour);
// Whether a draw made now ends anywhere: in the picture, or in the headless
// backend's record of calls. False (an unseen run, a frame run unshown or
// played again, a headless run that neither composes nor records), a frame
// may leave its drawing out; the draws change no state the rules read.
bool drawingWanted();
// The same text, but laid over the picture by the program rather than drawn
// by a scene (a notice of the player's own settings): the headless backend
// keeps no record of it, so what a recording and its replay drew stays the
// same whatever the player pressed beside the match.
void drawOverlayText(int x, int y, const char* text, uint32_t colour);

// ---- loading ahead ------------------------------------------------------------------
// The pictures (each with its limit) and the sounds the game is about to
// load, each kind in the order of its loads.
struct AheadList {
  static constexpr int Most = 32;
  const char* pictures[Most] = {};
  PictureLimit limits[Most] = {};
  int pictureCount = 0;
  const char* sounds[Most] = {};
  int soundCount = 0;
};
// Before platformInit, after setUnseen: the window backend reads, checks and
// decodes these on a second thread while the window opens. loadImage and
// loadSound then wait for it and take each result as their own work: the
// same handles in the same order, the same checks, the same one line for a
// broken file. What is never asked for is dropped at shut-down. The headless
// backend and an unseen run load nothing ahead.
void loadAhead(const AheadList& list);

// ---- input --------------------------------------------------------------------------
// Keys are named by their DirectInput scan codes.
namespace Key {
constexpr int Escape = 0x01, Backspace = 0x0E, Enter = 0x1C, Space = 0x39;
constexpr int Q = 0x10, W = 0x11, O = 0x18, A = 0x1E, S = 0x1F, D = 0x20;
constexpr int H = 0x23, K = 0x25, L = 0x26, Semicolon = 0x27, Backslash = 0x2B;
constexpr int Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, M = 0x32, Slash = 0x35;
constexpr int F1 = 0x3B, F2 = 0x3C, F5 = 0x3F, F6 = 0x40, F7 = 0x41, F8 = 0x42;
constexpr int Numpad8 = 0x48, Numpad4 = 0x4B, Numpad6 = 0x4D, Numpad2 = 0x50;
constexpr int Up = 0xC8, Left = 0xCB, Right = 0xCD, Down = 0xD0;
}  // namespace Key

// Pad bits: directions, then buttons 1, 2, 3, ... from 0x10 upward.
constexpr int PadDown = 0x0001, PadLeft = 0x0002, PadRight = 0x0004, PadUp = 0x0008;
constexpr int PadButton1 = 0x0010, PadButton2 = 0x0020, PadButton3 = 0x0040,
              PadButton4 = 0x0080;
constexpr int PadPause = 0x1000, PadSpaceBit = 0x2000;
// Pad number of the keyboard combined with joypad 1.
constexpr int PadKeyboardAndPad1 = 0x1001;

int keyHeld(int scanCode);
// Whether a joypad holds slot `pad` (1 to 4) now. The devices', never a
// replay's: only what the screens tell the player may ask.
bool joypadPlugged(int pad);
// pad: PadKeyboardAndPad1, or 1 to 4 for one joypad alone.
int padState(int pad);
// The listed keys (-1 for none) replace the keys that set `bits` in the combined input.
void bindPadKeys(int pad, int bits, int key1, int key2, int key3, int key4);

// Everything the game can read as input in one frame: the held keys (one bit
// per scan code) and each joypad's own bits. The keyboard's share of the
// combined pad follows from the keys, so it is not kept.
struct InputFrame {
  uint32_t keys[8] = {};
  uint16_t pads[4] = {};
};
bool operator==(const InputFrame& a, const InputFrame& b);
// What the devices give now: a recording reads it once a frame.
InputFrame deviceInput();
// From now on keyHeld and padState read `frame` instead of the devices (a
// replay); nullptr hands them back to the devices. The frame is copied.
void replaceInput(const InputFrame* frame);

// ---- sound and music ------------------------------------------------------------------
// PlayBackground: once, at the effects' level. PlayTune: over and over, at
// the music's level: a tune kept as a sound (the title's) is music to the
// player, so the music's level and the mute rule it, not the effects'.
enum PlayMode { PlayBackground = 1, PlayTune = 3 };

// A positive handle, or -1. Up to `buffers` plays of one sound overlap.
int loadSound(const char* gamePath, int buffers);
// Always restarts from the top.
void playSound(int handle, int mode);
void stopSound(int handle);
void playMusic(const char* gamePath);
void stopMusic();
int musicPlaying();
void setMusicVolume(int volume);
// The player's own levels, 0 (silent) to 100 %, over whatever the game sets:
// one for the music, one for the sound effects. Either may be set at any
// time, before platformInit too; 100 and 100 until then.
void setSoundLevels(int musicPercent, int effectsPercent);

// ---- frames played again ----------------------------------------------------------
// Networked play plays frames again when an input it guessed turns out
// otherwise. The frame loop names each frame before running it, `again`
// when it was played before. A frame played again is neither composed nor
// presented, leaves the music alone (musicPlaying answers what it answered
// the first time), and a sound already heard in that frame is not heard
// again: each sound once per frame however often the frame is played, late
// if only the frame played again asks for it. Frame -1 is ordinary play, or
// with `again` frames played unseen and unheard, music included, and
// without a ledger (a check of the rules played at start-up).
void beginPlayedFrame(int frame, bool again);

// ---- frames run unshown -----------------------------------------------------------
// The frame loop catching up after a slow stretch runs the missed steps
// without showing them: off, frames sound and play music as ever but
// compose no pixel (the loop presents none of them); on again for the
// frame that is shown.
void composeFrames(bool on);

// ---- files ---------------------------------------------------------------------------
// "DATA\\bomb.png" becomes "<folder of the program>/DATA/bomb.png".
const char* resolveGamePath(const char* gamePath, char* out, int outSize);
