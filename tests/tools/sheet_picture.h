// The generated sheets as the tests read them: loaded once from the build
// folder's DATA/ as 32-bit ARGB.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  uint32_t at(int x, int y) const { return argb[size_t(y * w + x)]; }
  bool opaqueAt(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && (at(x, y) >> 24) != 0; }
};

inline Picture loadSheet(const std::string& name) {
  Picture p;
  const std::string path = std::string(GAME_DIR) + "/DATA/" + name + ".png";
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  p.argb.resize(size_t(p.w) * size_t(p.h));
  for (int y = 0; y < p.h; ++y)
    SDL_memcpy(&p.argb[size_t(y * p.w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(p.w) * 4);
  SDL_FreeSurface(s);
  return p;
}

inline const Picture& sheet(const std::string& name) {
  static std::map<std::string, Picture> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, loadSheet(name)).first;
  return it->second;
}

// Perceived brightness, 0 to 255.
inline int lumaOf(uint32_t argb) {
  const int r = int((argb >> 16) & 255), g = int((argb >> 8) & 255), b = int(argb & 255);
  return (299 * r + 587 * g + 114 * b) / 1000;
}

// The opaque extent of a rectangle of a sheet, relative to its corner;
// left > right when the rectangle is empty.
struct InkBox {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

inline InkBox inkBox(const Picture& p, int x0, int y0, int w, int h) {
  InkBox b;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (p.opaqueAt(x0 + x, y0 + y)) {
        b.left = x < b.left ? x : b.left;
        b.right = x > b.right ? x : b.right;
        b.top = y < b.top ? y : b.top;
        b.bottom = y > b.bottom ? y : b.bottom;
      }
  return b;
}
