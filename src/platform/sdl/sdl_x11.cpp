// Asks an X display whether a window manager runs on it. A window manager
// announces itself with a check window named on the root window, and the
// check window names itself in turn; one that has quit may leave the name on
// the root window behind, pointing at a window that no longer exists.
#include <SDL_syswm.h>

#include "platform/sdl/sdl_backend.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>

namespace {

int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

bool readWindowProperty(Display* display, Window window, Atom property, Window& out) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data);
  const bool found = status == Success && type == XA_WINDOW && format == 32 && count == 1 &&
                     data != nullptr;
  if (found) out = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return found;
}

bool x11WindowManagerRunning(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Window child = 0;
  if (!readWindowProperty(display, DefaultRootWindow(display), check, child)) return false;
  // Reading a window that is gone raises an X error; it must not end the game.
  XSync(display, False);
  auto* previous = XSetErrorHandler(ignoreXErrors);
  Window self = 0;
  const bool alive = readWindowProperty(display, child, check, self) && self == child;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

}  // namespace

#endif

bool windowManagerRunning(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return x11WindowManagerRunning(info.info.x11.display);
#endif
  // Wayland compositors and the rest always answer a fullscreen request.
  return true;
}
