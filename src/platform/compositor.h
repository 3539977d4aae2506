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
  uint32_t* pixels = nullptr;  // ARGB, row-major, owned; none for an unseen run's picture
};

// The code that blends the pixels. Every path gives exactly the same
// pixels; the wider ones do more at a time. The widest one the processor
// runs is used unless a test asks for another.
enum class BlendPath { Plain, Sse2, Avx2 };

BlendPath bestBlendPath();
bool blendPathRuns(BlendPath path);

struct Compositor {
  uint32_t back[ScreenWidthPx * ScreenHeightPx];  // ARGB, alpha ignored
  Image images[MaxImages];   // handle h lives in images[h - 1]
  int imageCount = 0;
  int blendMode = 0;
  int blendParam = 0;
  int brightR = 255, brightG = 255, brightB = 255;
  BlendPath path = bestBlendPath();
  // Off, every draw returns before touching a pixel: a headless run that
  // only plays matches has no use for them.
  bool drawPixels = true;
};

extern Compositor compositor;

// Takes ownership of `pixels` (allocated with new[]); returns a handle or -1.
int addImage(int width, int height, uint32_t* pixels);
// A picture known by its size alone, for a run that composes no pixel: it
// takes its handle like any other, and drawing it changes nothing.
int addImageSize(int width, int height);
// Forgets every image and goes back to the default state: no blend, full
// brightness, the best path, pixels drawn (tests start from nothing).
void resetCompositor();
const Image* imageFor(int handle);
// False, and nothing changes, when this processor cannot run `path`.
bool useBlendPath(BlendPath path);

void compositeClear();
void compositeSetBlend(int mode, int param);
void compositeSetBrightness(int r, int g, int b);
void compositeRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent);
void compositeStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                        bool transparent);
// Draws a solid-pixel mask (1 byte per pixel, non-zero = ink) in one colour;
// the text renderers of both backends end here.
void compositeMask(int x, int y, const uint8_t* mask, int w, int h, uint32_t colour);
