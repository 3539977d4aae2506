// Start-up, shut-down, the message pump and the clock of the SDL backend.
#include <malloc.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/compositor.h"
#include "platform/font_library.h"
#include "platform/internal.h"
#include "platform/load_ahead.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

SdlSettings sdlSettings;

namespace {

char errorText[512] = "";
bool started = false;

// A closed terminal ends the game as a closed window does: SDL turns Ctrl+C
// and SIGTERM into a quit, and SIGHUP is taken the same way here, so the
// recording is closed whole and the settings saved.
volatile std::sig_atomic_t hungUp = 0;

void onHangUp(int) { hungUp = 1; }

void catchHangUp() {
  struct sigaction action {};
  // Started with the hang-up ignored (nohup): it stays ignored.
  if (sigaction(SIGHUP, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) return;
  action = {};
  action.sa_handler = onHangUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

void copyCaption(const char* caption) {
  std::snprintf(sdlSettings.caption, sizeof sdlSettings.caption, "%s", caption ? caption : "");
}

bool sameName(const char* a, const char* b, size_t n) {
  return std::strlen(b) == n && SDL_strncasecmp(a, b, n) == 0;
}

// Whether the comma-separated list of driver names `list` holds `name`.
bool listNames(const char* list, const char* name) {
  while (list && *list) {
    const char* comma = std::strchr(list, ',');
    const size_t n = comma ? (size_t)(comma - list) : std::strlen(list);
    if (sameName(list, name, n)) return true;
    list = comma ? comma + 1 : nullptr;
  }
  return false;
}

// With no display to reach, SDL falls back to drivers that draw nowhere, and
// the game would run on unseen. Those count only when asked for by name.
bool onARealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0) {
    return true;
  }
  return listNames(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver);
}

bool isSet(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value;
}

const char* noDisplayReason() {
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  return "the display named by DISPLAY or WAYLAND_DISPLAY does not answer";
}

bool isFullscreenKey(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_F11;
}

}  // namespace

void setPlatformError(const char* what, const char* detail) {
  std::snprintf(errorText, sizeof errorText, "%s: %s", what, detail);
}

const char* platformError() { return errorText; }

void setWindowed(bool on) { sdlSettings.windowed = on; }

// Nothing is ever logged; the setting is kept only so the call is honoured.
void setLogFile(bool on) { sdlSettings.logFile = on; }

void setScreenMode(int width, int height, int /*colourBits*/, int /*refreshHz*/) {
  // The picture is always 800 x 480; the size only chooses the first window size.
  if (width > 0 && height > 0) {
    sdlSettings.width = width;
    sdlSettings.height = height;
  }
}

void setWindowCaption(const char* caption) {
  copyCaption(caption);
  if (sdlVideo.window) SDL_SetWindowTitle(sdlVideo.window, sdlSettings.caption);
}

void setUnseen(bool on) { sdlSettings.unseen = on; }

namespace {

// A file read whole to be checked (a track of a megabyte and more) is let go
// at once. The allocator would otherwise raise its bar for what it returns
// to the system after the first such file, and keep the freed room of every
// later one resident for the rest of the run. Set only once the renderer
// is up: its own start allocates and frees large blocks by the hundred, and
// each would then be a fresh mapping: some 20 ms more to the first frame.
void returnFreedMemory() {
  static bool done = false;
  if (done) return;
  done = true;
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}  // namespace

// An unseen run keeps no pixel and opens no sound device: nothing to gain.
// The thread starts inside platformInit, once SDL has started (see there).
void loadAhead(const AheadList& list) {
  if (sdlSettings.unseen) return;
  planLoadAhead(list);
  if (started) runLoadAhead();
}

namespace {

// Only the parts that need no device: images, text, the clock and events.
int startUnseen() {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    setPlatformError("cannot start", SDL_GetError());
    return -1;
  }
  compositor.drawPixels = false;
  started = true;
  return 0;
}

}  // namespace

namespace {

// The window cannot open: nothing loaded ahead will be used.
int refuseStart() {
  dropLoadAhead();
  return -1;
}

}  // namespace

int platformInit() {
  if (started) return 0;
  catchHangUp();
  if (sdlSettings.unseen) {
    returnFreedMemory();
    return startUnseen();
  }
  // Pads keep working while another window has the focus, and a fullscreen
  // window does not minimise itself when the focus goes.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // With neither display named only the console's own screen is left to
  // try; asking the others would only add their complaints to the message.
  const bool noDisplayNamed = !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
  if (noDisplayNamed && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    if (noDisplayNamed) {
      setPlatformError("no display to open a window on", noDisplayReason());
    } else {
      setPlatformError("cannot open a window", SDL_GetError());
    }
    return refuseStart();
  }
  // SDL's start may fork a helper of the session bus, and a child forked
  // while the loading thread holds an allocator's lock can wait on it for
  // ever (its parent with it). So the thread runs only from here, while the
  // window and its renderer open, and is done before the sound device,
  // which may fork a sound server, is opened.
  runLoadAhead();
  if (!onARealDisplay()) {
    setPlatformError("no display to open a window on", noDisplayReason());
    SDL_Quit();
    return refuseStart();
  }
  if (!openVideo()) {
    SDL_Quit();
    return refuseStart();
  }
  returnFreedMemory();
  openPads();
  finishLoadAhead();
  openAudio();
  // The game's own screens are pictures; only networked play's lines are
  // text. The font's file is checked with the window all the same, so a
  // damaged one is named at start-up.
  checkTextFont();
  started = true;
  return 0;
}

void platformShutdown() {
  dropLoadAhead();
  if (!started) return;
  closeAudio();
  closeTextFont();
  closeFontLibrary();
  closePads();
  closeVideo();
  SDL_Quit();
  started = false;
}

// SDL never pauses an unfocused window by itself, so there is nothing to switch.
void setRunWhileInactive(bool on) { sdlSettings.runWhileInactive = on; }

namespace {

// The mouse has no part in the game: its pointer shows while it moves and
// hides once it has rested this long.
constexpr Uint64 PointerRestsMs = 1500;
Uint64 pointerMovedAt = 0;
bool pointerShown = true;

void followPointer(const SDL_Event& e) {
  if (e.type != SDL_MOUSEMOTION) return;
  pointerMovedAt = SDL_GetTicks64();
  if (!pointerShown) SDL_ShowCursor(SDL_ENABLE);
  pointerShown = true;
}

void restPointer() {
  if (!pointerShown || sdlSettings.unseen || SDL_GetTicks64() - pointerMovedAt < PointerRestsMs) return;
  SDL_ShowCursor(SDL_DISABLE);
  pointerShown = false;
}

}  // namespace

int processMessages() {
  static bool closed = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    followPointer(e);
    if (e.type == SDL_QUIT) closed = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
    if (isFullscreenKey(e)) toggleFullscreen();
    handleWindowEvent(e);
    handlePadEvent(e);
  }
  restPointer();
  if (hungUp) closed = true;
  return closed ? 1 : 0;
}

int64_t clockMs() { return (int64_t)SDL_GetTicks64(); }

void sleepMicroseconds(int us) {
  if (us <= 0) return;
  timespec left{us / 1000000, (long)(us % 1000000) * 1000L};
  // A signal may cut the sleep short; sleep on for what remains.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}
