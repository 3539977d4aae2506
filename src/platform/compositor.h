// The software compositor shared by both backends: every picture lives in
// memory as 32-bit ARGB and every draw is blended into one 800 x 480 back
// buffer here. The SDL backend only uploads the finished buffer.
//
// Its files call one way, each only the ones after it: compositor.cpp (the
// entry points below), layer_cache.cpp (the cached layers), back_buffer.cpp
// (the clear owed and what the screen shows of each layer), compose_draw.cpp
// (the pixel work of one draw, and the record below), then the blenders.
#pragma once

#include <cstdint>

constexpr int MaxImages = 64;
constexpr int ScreenWidthPx = 800;
constexpr int ScreenHeightPx = 480;

struct Image {
  int width = 0;
  int height = 0;
  uint32_t* pixels = nullptr;  // ARGB, row-major, owned; none for an unseen run's picture
  bool opaque = false;         // no pixel has a top byte of 0
  // Per block of OpaqueBlock x OpaqueBlock pixels, 1 when any pixel's top
  // byte is not 255, summed over every block above and to the left of it
  // (rows of blocks + 1 by columns of blocks + 1, owned): a keyed draw from
  // a rectangle of blocks summing to 0 is a plain copy. None for an unseen
  // run's picture.
  int* unevenBlocks = nullptr;
  // The same sums for blocks with any pixel whose top byte is not 0: where
  // a picture is clear throughout, block by block (owned; none for an opaque
  // picture or one without pixels).
  int* inkedBlocks = nullptr;
  // Where a keyed draw writes, row by row: the spans of pixels whose top
  // byte is not 0, with clear runs shorter than ClearRunSkipped left inside
  // them (blending them leaves them alone anyway). Entries 0 to height hold
  // where each row's spans start in the same table, the last one where they
  // end; each span is its first pixel and, 16 bits up, the pixel after its
  // last (owned). None for an opaque picture, an unseen run's picture or
  // one wider than 16 bits.
  uint32_t* inkSpans = nullptr;
  // Where a row's spans are met from a column on, so that a draw starting
  // anywhere in a wide sheet finds its first span at once: per row, per
  // block of InkColumn pixels (inkAcross of them), where in inkSpans the
  // row's first span ending past the block's left edge is (owned; none
  // without inkSpans).
  uint32_t* inkFrom = nullptr;
  int inkAcross = 0;
};
constexpr int OpaqueBlock = 8;
// A keyed draw along inkSpans skips the clear runs of a row this long or longer.
constexpr int ClearRunSkipped = 8;
constexpr int InkColumn = 32;

// The code that blends the pixels. Every path gives exactly the same
// pixels; the wider ones do more at a time. The widest one the processor
// runs is used unless a test asks for another.
enum class BlendPath { Plain, Sse2, Avx2, Avx512 };

BlendPath bestBlendPath();
bool blendPathRuns(BlendPath path);

// A clear is written only when needed: whatever reads or writes `back`
// other than through the functions below calls settleBack first, and a
// writer noteBackWritten after, so that the layers know what lies under them.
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

// Kept with the pixel work (compose_draw.cpp), the lowest file that reads it.
extern Compositor compositor;

// Takes ownership of `pixels` (allocated with new[]); returns a handle or -1.
int addImage(int width, int height, uint32_t* pixels);
// A picture known by its size alone, for a run that composes no pixel: it
// takes its handle like any other, and drawing it changes nothing.
int addImageSize(int width, int height);
// Forgets every image and goes back to the default state: no blend, full
// brightness, the best path, pixels drawn (tests start from nothing).
void resetCompositor();
inline const Image* imageFor(int handle) {
  if (handle <= 0 || handle > compositor.imageCount) return nullptr;
  return &compositor.images[handle - 1];
}
// Whether every pixel of the picture's rectangle (kept inside the picture)
// has a top byte of 255.
bool sourceOpaque(const Image& img, int sx, int sy, int w, int h);
// Whether a quarter or more of the blocks the rectangle touches are clear
// throughout: enough for a keyed draw to go along its spans rather than
// along whole rows, which cost less where there is little to skip.
bool sourceMostlyClear(const Image& img, int sx, int sy, int w, int h);
// False, and nothing changes, when this processor cannot run `path`.
bool useBlendPath(BlendPath path);
// Writes the clear still owed anywhere in `back`.
void settleBack();
// The whole back buffer may hold anything: a layer drawn next looks under itself.
void noteBackWritten();
// Off, every draw goes onto the screen as it comes: no layer is kept and a
// clear is written at once (a test compares the two ways).
void useLayers(bool on);
bool layersUsed();

void compositeClear();
void compositeSetBlend(int mode, int param);
void compositeSetBrightness(int r, int g, int b);
void compositeRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent);
void compositeStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                        bool transparent);
// Draws a solid-pixel mask (1 byte per pixel, non-zero = ink) in one colour;
// the text renderers of both backends end here.
void compositeMask(int x, int y, const uint8_t* mask, int w, int h, uint32_t colour);

// ---- cached layers ----------------------------------------------------------------
// A layer is a run of draws that mostly repeats from frame to frame (the
// arena's floor, the side panel). Between begin and end its draws are kept,
// offset by (-offsetX, -offsetY), instead of drawn; at the end they are
// compared with the layer's draws of the frame before, only the pixels of
// the draws that changed are composed again in the layer's own picture, and
// that picture goes onto the screen at the offset. The screen ends up with
// exactly the pixels the draws would have made one by one. A text, a clear
// or too many draws inside a layer draw it at once, as ordinary draws.
constexpr int CachedLayers = 2;
// Ends the layer still open, if any; an unknown layer opens nothing.
void compositeBeginLayer(int layer, int offsetX, int offsetY);
void compositeEndLayer();
// Every layer composes its next picture afresh (new pictures, another blend path).
void forgetLayers();
