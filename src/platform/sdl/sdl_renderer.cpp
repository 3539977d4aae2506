// The renderer that presents the back buffer. A graphics card's OpenGL is
// the cheapest way to scale the picture into the window; a rasterizer that
// draws on the processor is the dearest, dearer than copying the picture
// into the window's own pixels: its threads (one per core) take turns on a
// textured rectangle the size of the window every frame. So when OpenGL
// turns out to be drawn by the processor, SDL's software renderer is used,
// writing straight into the window's shared memory. A graphics card is
// never passed over, and a renderer or framebuffer the user names in SDL's
// variables (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) is theirs.
#include <sys/stat.h>

#include <cstring>
#include <initializer_list>

#include "platform/sdl/sdl_backend.h"

namespace {

bool exists(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0;
}

// Without a device of any graphics card, OpenGL could only be drawn on the
// processor: there is no need to start it to find out.
bool noGraphicsDevice() { return !exists("/dev/dri") && !exists("/dev/nvidia0"); }

int softwareIndex() {
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) return i;
  }
  return -1;
}

SDL_Renderer* createSoftware(SDL_Window* window) {
  const int index = softwareIndex();
  if (index < 0) return nullptr;
  // Else SDL would back the window's pixels with an OpenGL texture again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
}

// The OpenGL renderer's GL_RENDERER string, read with its context current.
const char* glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return nullptr;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GlRenderer = 0x1F01;
  const auto getString = (GetString)SDL_GL_GetProcAddress("glGetString");
  return getString ? (const char*)getString(GlRenderer) : nullptr;
}

}  // namespace

bool namesSoftwareRasterizer(const char* glRenderer) {
  if (!glRenderer) return false;
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (std::strstr(glRenderer, word)) return true;
  }
  return false;
}

SDL_Renderer* createPresentRenderer(SDL_Window* window) {
  const bool userChose = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!userChose && noGraphicsDevice()) {
    if (SDL_Renderer* software = createSoftware(window)) return software;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer || userChose || !namesSoftwareRasterizer(glRendererName(renderer))) return renderer;
  SDL_DestroyRenderer(renderer);
  if (SDL_Renderer* software = createSoftware(window)) return software;
  return SDL_CreateRenderer(window, -1, 0);
}
