// The window and its presentation: the compositor draws every picture into
// its 800 x 480 back buffer, and presenting uploads that buffer once into a
// streaming texture that the renderer scales into the window, letterboxed to
// the size the window really has at that moment.
#include <cstdio>
#include <ctime>

#include "platform/compositor.h"
#include "platform/internal.h"
#include "platform/letterbox.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

SdlVideo sdlVideo;

namespace {

// With QUENTARISO_REPORT_FIRST_FRAME set, the first present prints its
// wall-clock time once on stderr, so a script can time the start-up.
void reportFirstFrame() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  const char* asked = SDL_getenv("QUENTARISO_REPORT_FIRST_FRAME");
  if (!asked || !*asked) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "first frame presented at %lld ns\n",
               (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
}

// With QUENTARISO_REPORT_FRAMES set, the count of frames presented so far is
// printed on stderr once a second, so a script can check the frame rate.
void reportFrameCount() {
  static const bool asked = [] {
    const char* v = SDL_getenv("QUENTARISO_REPORT_FRAMES");
    return v && *v;
  }();
  static long long presented = 0;
  static Uint64 nextReport = 0;
  if (!asked) return;
  ++presented;
  const Uint64 now = SDL_GetTicks64();
  if (now < nextReport) return;
  nextReport = now + 1000;
  std::fprintf(stderr, "frames presented: %lld\n", presented);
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
  // The window always opens as a window; one that starts fullscreen goes
  // there the same way F11 takes it.
  const WindowChoice start = startingWindow();
  sdlVideo.window = SDL_CreateWindow(sdlSettings.caption, SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, start.width, start.height,
                                     SDL_WINDOW_RESIZABLE);
  if (!sdlVideo.window) return fail("cannot open a window");
  SDL_SetWindowMinimumSize(sdlVideo.window, MinWindowWidth, MinWindowHeight);
  sdlVideo.renderer = createPresentRenderer(sdlVideo.window);
  if (!sdlVideo.renderer) return fail("cannot create a renderer");
  sdlVideo.screen = SDL_CreateTexture(sdlVideo.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  if (!sdlVideo.screen) return fail("cannot create the screen texture");
  // The back buffer's alpha byte means nothing.
  SDL_SetTextureBlendMode(sdlVideo.screen, SDL_BLENDMODE_NONE);
  compositeClear();
  if (start.fullscreen) setFullscreen(true);
  return true;
}

void closeVideo() {
  if (sdlVideo.window) keepLastWindow(currentWindow());
  if (sdlVideo.screen) SDL_DestroyTexture(sdlVideo.screen);
  if (sdlVideo.renderer) SDL_DestroyRenderer(sdlVideo.renderer);
  if (sdlVideo.window) SDL_DestroyWindow(sdlVideo.window);
  sdlVideo = SdlVideo{};
}

// Every draw goes to the back buffer already.
void setDrawTargetBack() {}

void clearScreen() { compositeClear(); }

void presentScreen() {
  if (!sdlVideo.renderer || playingAgain()) return;
  endSoundFrame();
  settleBack();
  SDL_UpdateTexture(sdlVideo.screen, nullptr, compositor.back, ScreenWidth * 4);
  SDL_SetRenderDrawColor(sdlVideo.renderer, 0, 0, 0, 255);
  // The output is asked for every frame, so the picture follows the window
  // through resizes, fullscreen and display changes without waiting for news.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(sdlVideo.renderer, &outW, &outH);
  const PictureRect p = letterbox(outW, outH);
  const SDL_Rect place{p.x, p.y, p.w, p.h};
  SDL_RenderSetViewport(sdlVideo.renderer, nullptr);
  SDL_RenderClear(sdlVideo.renderer);
  SDL_RenderCopy(sdlVideo.renderer, sdlVideo.screen, nullptr, &place);
  SDL_RenderPresent(sdlVideo.renderer);
  reportFirstFrame();
  reportFrameCount();
}

void drawRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent) {
  compositeRect(x, y, sx, sy, w, h, handle, transparent);
}

void drawRectStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                       bool transparent) {
  compositeStretched(x1, y1, x2, y2, sx, sy, w, h, handle, transparent);
}

void beginLayer(int layer, int offsetX, int offsetY) {
  compositeBeginLayer(layer, offsetX, offsetY);
}

void endLayer() { compositeEndLayer(); }

void setBlendMode(int mode, int param) { compositeSetBlend(mode, param); }

bool drawingWanted() { return compositor.drawPixels; }

void setDrawBrightness(int red, int green, int blue) { compositeSetBrightness(red, green, blue); }

// The real window has nothing to remember about text. It lives here, in a
// file every program links, so the shared text code always finds it.
void noteText(int, int, const char*, unsigned int, unsigned int) {}
