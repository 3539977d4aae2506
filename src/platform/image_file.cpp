#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/compositor.h"
#include "platform/game_file.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// Decodes a whole picture file already in memory into a new image.
int decodeImage(const std::vector<uint8_t>& bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
  if (!source) return -1;
  SDL_Surface* loaded = IMG_Load_RW(source, 1);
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
  const int handle = addImage(w, h, pixels);
  if (handle < 0) SDL_SetError("no room for more pictures");
  return handle;
}

}  // namespace

// Both backends load pictures the same way: the game's name resolved beside
// the program, read whole and checked, decoded into ARGB for the compositor.
// A file that fails is reported once, with the reason.
int loadImage(const char* gamePath) {
  if (!gamePath) return -1;
  char path[1024];
  resolveGamePath(gamePath, path, sizeof path);
  const GameFile file = readGameFile(path, FileKind::Picture);
  if (!file.fault.empty()) {
    noteBrokenFile(path, file.fault.c_str());
    return -1;
  }
  const int handle = decodeImage(file.bytes);
  if (handle < 0) noteBrokenFile(path, SDL_GetError());
  return handle;
}
