// The software compositor shared by both backends: every picture lives in
// memory as 32-bit ARGB and every draw is blended into one 800 x 480 back
// buffer here. The SDL backend only uploads the finished buffer.
#pragma once

#include <cstdint>

constexpr int MaxImages = 64;
constexpr int ScreenWidthPx = 800;
constexpr int ScreenHeightPx = 480;

struct Image {
  int width = 0;
  int height = 0;
  uint32_t* pixels = nullptr;  // ARGB, row-major, owned
};

struct Compositor {
  uint32_t back[ScreenWidthPx * ScreenHeightPx];  // ARGB, alpha ignored
  Image images[MaxImages];   // handle h lives in images[h - 1]
  int imageCount = 0;
  int blendMode = 0;
  int blendParam = 0;
  int brightR = 255, brightG = 255, brightB = 255;
};

extern Compositor compositor;

// Takes ownership of `pixels` (allocated with new[]); returns a handle or -1.
int addImage(int width, int height, uint32_t* pixels);
// Forgets every image (tests start from nothing).
void resetCompositor();
const Image* imageFor(int handle);

void compositeClear();
void compositeSetBlend(int mode, int param);
void compositeSetBrightness(int r, int g, int b);
void compositeRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent);
void compositeStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                        bool transparent);
// Draws a solid-pixel mask (1 byte per pixel, non-zero = ink) in one colour;
// the text renderers of both backends end here.
// Decodes a PNG (or any picture SDL_image reads) into a new image; -1 on failure.
int loadImageFile(const char* path);

void compositeMask(int x, int y, const uint8_t* mask, int w, int h, uint32_t colour);
