#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/compositor.h"
#include "platform/internal.h"
#include "platform/platform.h"

int loadImageFile(const char* path) {
  SDL_Surface* loaded = IMG_Load(path);
  if (!loaded) return -1;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return -1;
  const int w = argb->w, h = argb->h;
  uint32_t* pixels = new uint32_t[(size_t)w * (size_t)h];
  SDL_LockSurface(argb);
  for (int row = 0; row < h; ++row) {
    std::memcpy(pixels + (size_t)row * (size_t)w,
                static_cast<const uint8_t*>(argb->pixels) + (size_t)row * (size_t)argb->pitch,
                (size_t)w * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return addImage(w, h, pixels);
}

// Both backends load pictures the same way: the game's name resolved beside
// the program, decoded into ARGB for the compositor.
int loadImage(const char* gamePath) {
  if (!gamePath) return -1;
  char path[1024];
  const int handle = loadImageFile(resolveGamePath(gamePath, path, sizeof path));
  if (handle < 0) noteMissingFile(path);
  return handle;
}
