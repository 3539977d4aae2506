// The window and its presentation: the compositor draws every picture into
// its 800 x 480 back buffer, and presenting uploads that buffer once into a
// streaming texture that the renderer scales into the window.
#include "platform/compositor.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

SdlVideo sdlVideo;

namespace {

Uint32 windowFlags() {
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (!sdlSettings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return flags;
}

bool fail(const char* what) {
  setPlatformError(what, SDL_GetError());
  closeVideo();
  return false;
}

}  // namespace

bool openVideo() {
  // Nearest-neighbour scaling keeps the pixels sharp; the game paces itself,
  // so the present must never wait for the vertical retrace.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  sdlVideo.window = SDL_CreateWindow(sdlSettings.caption, SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, sdlSettings.width,
                                     sdlSettings.height, windowFlags());
  if (!sdlVideo.window) return fail("cannot open a window");
  sdlVideo.fullscreen = !sdlSettings.windowed;
  sdlVideo.renderer = SDL_CreateRenderer(sdlVideo.window, -1, 0);
  if (!sdlVideo.renderer) return fail("cannot create a renderer");
  // The logical size letterboxes the picture when the window's shape differs.
  SDL_RenderSetLogicalSize(sdlVideo.renderer, ScreenWidth, ScreenHeight);
  sdlVideo.screen = SDL_CreateTexture(sdlVideo.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  if (!sdlVideo.screen) return fail("cannot create the screen texture");
  // The back buffer's alpha byte means nothing.
  SDL_SetTextureBlendMode(sdlVideo.screen, SDL_BLENDMODE_NONE);
  compositeClear();
  return true;
}

void closeVideo() {
  if (sdlVideo.screen) SDL_DestroyTexture(sdlVideo.screen);
  if (sdlVideo.renderer) SDL_DestroyRenderer(sdlVideo.renderer);
  if (sdlVideo.window) SDL_DestroyWindow(sdlVideo.window);
  sdlVideo = SdlVideo{};
}

void toggleFullscreen() {
  if (!sdlVideo.window) return;
  const bool on = !sdlVideo.fullscreen;
  if (SDL_SetWindowFullscreen(sdlVideo.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    sdlVideo.fullscreen = on;
  }
}

// Every draw goes to the back buffer already.
void setDrawTargetBack() {}

void clearScreen() { compositeClear(); }

void presentScreen() {
  if (!sdlVideo.renderer) return;
  SDL_UpdateTexture(sdlVideo.screen, nullptr, compositor.back, ScreenWidth * 4);
  SDL_SetRenderDrawColor(sdlVideo.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdlVideo.renderer);
  SDL_RenderCopy(sdlVideo.renderer, sdlVideo.screen, nullptr, nullptr);
  SDL_RenderPresent(sdlVideo.renderer);
}

void drawRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent) {
  compositeRect(x, y, sx, sy, w, h, handle, transparent);
}

void drawRectStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                       bool transparent) {
  compositeStretched(x1, y1, x2, y2, sx, sy, w, h, handle, transparent);
}

void setBlendMode(int mode, int param) { compositeSetBlend(mode, param); }

void setDrawBrightness(int red, int green, int blue) { compositeSetBrightness(red, green, blue); }

// The real window has nothing to remember about text. It lives here, in a
// file every program links, so the shared text code always finds it.
void noteText(int, int, const char*, unsigned int, unsigned int) {}
