// State shared by the SDL backend's files: the settings recorded before
// start-up, the window and its streaming texture, and the hooks by which the
// message pump reaches the window, input and sound parts.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

struct SdlSettings {
  bool windowed = true;
  bool logFile = false;
  bool runWhileInactive = true;
  bool unseen = false;  // no window, sound or pads: see setUnseen
  int width = 800;
  int height = 480;
  char caption[128] = "QUENTARISO";
  bool playerChose = false;  // choosePlayerWindow was called
  WindowChoice player;       // and this is what the player chose
};

struct SdlVideo {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;  // the compositor's back buffer, uploaded each present
  bool fullscreen = false;
  // Without a window manager nobody answers a request for fullscreen, so the
  // window is laid over its display by hand instead.
  bool coveringByHand = false;
  SDL_Rect windowed{};  // the window's place and size before it went fullscreen
};

extern SdlSettings sdlSettings;
extern SdlVideo sdlVideo;

// Each returns false (with the reason in platformError) when it cannot start.
bool openVideo();
void closeVideo();

// The renderer that presents the back buffer into `window`: OpenGL on a
// graphics card, SDL's software renderer where OpenGL would be drawn by the
// processor (see sdl_renderer.cpp).
SDL_Renderer* createPresentRenderer(SDL_Window* window);
// Whether an OpenGL GL_RENDERER string names a rasterizer on the processor.
bool namesSoftwareRasterizer(const char* glRenderer);

// The first window: its size and whether it starts fullscreen.
WindowChoice startingWindow();
void setFullscreen(bool on);
void toggleFullscreen();
// Display events: a window laid over its display by hand follows the display.
void handleWindowEvent(const SDL_Event& event);
// The open window: its size as a window and whether it is fullscreen now.
WindowChoice currentWindow();
// Called by closeVideo: what playerWindow reports once the window is gone.
void keepLastWindow(const WindowChoice& window);
// False only for a window on an X display where no window manager runs.
bool windowManagerRunning(SDL_Window* window);

void openPads();
void closePads();
// Joypad hot-plug: `event` is a device added or removed event.
void handlePadEvent(const SDL_Event& event);

// Sound never stops the game: without a device every sound call does nothing.
void openAudio();
void closeAudio();
// A shown frame has ended (presentScreen): a sound started from now on is a
// new play, not one more start of the play begun in the frame before.
void endSoundFrame();
// A sound of at least this many samples is long: once it has not been
// started (nor loaded) for LongSoundRestMs and no play of it is on, its
// samples are let go (endSoundFrame asks), to be read again from its file
// when it is next started.
constexpr size_t LongSoundSamples = 256 * 1024;
constexpr Uint64 LongSoundRestMs = 10000;
void releaseRestingSounds(Uint64 nowMs);
// Whether the sound's samples are in memory now.
bool soundSamplesHeld(int handle);

void setPlatformError(const char* what, const char* detail);

