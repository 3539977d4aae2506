// The player's window: its first size, F11 between a window and the whole
// screen, and what is left to remember when it closes.
//
// A window manager is asked for fullscreen the usual way. A bare X server has
// none, and nobody would answer: SDL would then believe the window covers the
// screen while it has not moved, and draw a picture too large for it. So with
// no window manager the window is laid over its display by hand and put back
// the same way, which keeps SDL's idea of the window's size the true one.
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

WindowChoice lastWindow;  // what playerWindow reports while no window is open

int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

SDL_Rect displayBounds() {
  SDL_Rect r{0, 0, ScreenWidth, ScreenHeight};
  const int display = SDL_GetWindowDisplayIndex(sdlVideo.window);
  if (display >= 0) SDL_GetDisplayBounds(display, &r);
  return r;
}

void coverDisplay() {
  const SDL_Rect r = displayBounds();
  SDL_SetWindowPosition(sdlVideo.window, r.x, r.y);
  SDL_SetWindowSize(sdlVideo.window, r.w, r.h);
  SDL_RaiseWindow(sdlVideo.window);
}

void rememberWindowedPlace() {
  SDL_Rect& r = sdlVideo.windowed;
  SDL_GetWindowPosition(sdlVideo.window, &r.x, &r.y);
  SDL_GetWindowSize(sdlVideo.window, &r.w, &r.h);
}

}  // namespace

WindowChoice startingWindow() {
  WindowChoice start{sdlSettings.width, sdlSettings.height, !sdlSettings.windowed};
  if (sdlSettings.playerChose) start = sdlSettings.player;
  // A window remembered from a larger screen still fits on this one.
  SDL_Rect usable{0, 0, 16384, 16384};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int widest = usable.w > MinWindowWidth ? usable.w : MinWindowWidth;
  const int tallest = usable.h > MinWindowHeight ? usable.h : MinWindowHeight;
  start.width = clampTo(start.width, MinWindowWidth, widest);
  start.height = clampTo(start.height, MinWindowHeight, tallest);
  return start;
}

void setFullscreen(bool on) {
  if (!sdlVideo.window || on == sdlVideo.fullscreen) return;
  if (on) {
    rememberWindowedPlace();
    if (windowManagerRunning(sdlVideo.window)) {
      if (SDL_SetWindowFullscreen(sdlVideo.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
      sdlVideo.coveringByHand = false;
    } else {
      coverDisplay();
      sdlVideo.coveringByHand = true;
    }
    sdlVideo.fullscreen = true;
    return;
  }
  const SDL_Rect& r = sdlVideo.windowed;
  if (sdlVideo.coveringByHand) {
    SDL_SetWindowSize(sdlVideo.window, r.w, r.h);
    SDL_SetWindowPosition(sdlVideo.window, r.x, r.y);
  } else {
    if (SDL_SetWindowFullscreen(sdlVideo.window, 0) != 0) return;
    // The window manager puts the window back; asking for its old size as
    // well keeps SDL's idea of the size right should it not.
    SDL_SetWindowSize(sdlVideo.window, r.w, r.h);
  }
  sdlVideo.fullscreen = false;
  sdlVideo.coveringByHand = false;
}

void toggleFullscreen() { setFullscreen(!sdlVideo.fullscreen); }

void handleWindowEvent(const SDL_Event& e) {
  if (!sdlVideo.window || !sdlVideo.coveringByHand) return;
  const bool displayMoved =
      e.type == SDL_DISPLAYEVENT ||
      (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED);
  if (displayMoved) coverDisplay();
}

WindowChoice currentWindow() {
  WindowChoice now;
  now.fullscreen = sdlVideo.fullscreen;
  if (sdlVideo.fullscreen) {
    now.width = sdlVideo.windowed.w;
    now.height = sdlVideo.windowed.h;
  } else {
    SDL_GetWindowSize(sdlVideo.window, &now.width, &now.height);
  }
  return now;
}

void keepLastWindow(const WindowChoice& window) { lastWindow = window; }

void choosePlayerWindow(const WindowChoice& choice) {
  sdlSettings.playerChose = true;
  sdlSettings.player = choice;
  lastWindow = choice;
}

WindowChoice playerWindow() { return sdlVideo.window ? currentWindow() : lastWindow; }
