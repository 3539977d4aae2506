#include "platform/font_library.h"

#include <dlfcn.h>

namespace {

void* handle = nullptr;
bool tried = false;
FontLibrary calls;

template <typename F>
bool bind(F& call, const char* name) {
  call = reinterpret_cast<F>(dlsym(handle, name));
  return call != nullptr;
}

bool bindAll() {
  return bind(calls.init, "TTF_Init") && bind(calls.wasInit, "TTF_WasInit") &&
         bind(calls.quit, "TTF_Quit") && bind(calls.openFont, "TTF_OpenFont") &&
         bind(calls.closeFont, "TTF_CloseFont") && bind(calls.renderSolid, "TTF_RenderUTF8_Solid");
}

}  // namespace

const FontLibrary* fontLibrary() {
  if (!tried) {
    tried = true;
    handle = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle && !bindAll()) {
      dlclose(handle);
      handle = nullptr;
    }
  }
  return handle ? &calls : nullptr;
}

bool fontLibraryStarted() { return handle && calls.wasInit(); }

// The library stays mapped once opened (FreeType and GLib are not made to be
// unloaded); only its start is undone.
void closeFontLibrary() {
  if (fontLibraryStarted()) calls.quit();
}
