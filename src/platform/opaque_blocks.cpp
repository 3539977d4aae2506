// Where a picture is opaque, block by block: a sheet has clear pixels around
// its sprites, but its tiles and backdrops are opaque throughout, and a
// keyed draw of one of them needs no more than a copy. And where it is
// clear, row by row: most of a sprite's cell is clear around it, and a
// keyed draw skips those runs rather than blend them to no effect.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/compose_draw.h"

namespace {

int blocksAcross(int pixels) { return (pixels + OpaqueBlock - 1) / OpaqueBlock; }

bool notOpaque(uint32_t pixel) { return (pixel >> 24) != 0xFF; }
bool notClear(uint32_t pixel) { return (pixel >> 24) != 0; }

bool blockHas(const Image& img, int bx, int by, bool (*kind)(uint32_t)) {
  const int x0 = bx * OpaqueBlock, y0 = by * OpaqueBlock;
  for (int y = y0; y < y0 + OpaqueBlock && y < img.height; ++y) {
    const uint32_t* row = img.pixels + y * img.width;
    for (int x = x0; x < x0 + OpaqueBlock && x < img.width; ++x) {
      if (kind(row[x])) return true;
    }
  }
  return false;
}

// Per block, 1 when any of its pixels is of the kind, summed over every
// block above and to the left of it.
int* blockSums(const Image& img, bool (*kind)(uint32_t)) {
  if (!img.pixels) return nullptr;
  const int across = blocksAcross(img.width) + 1, down = blocksAcross(img.height) + 1;
  int* table = new int[(std::size_t)across * (std::size_t)down]();
  for (int by = 1; by < down; ++by) {
    for (int bx = 1; bx < across; ++bx) {
      const int here = blockHas(img, bx - 1, by - 1, kind) ? 1 : 0;
      table[by * across + bx] = here + table[(by - 1) * across + bx] +
                                table[by * across + bx - 1] - table[(by - 1) * across + bx - 1];
    }
  }
  return table;
}

// The blocks a rectangle of the picture touches: how many, and how many of
// them the table counts.
struct BlockCount {
  int all, counted;
};
BlockCount countBlocks(const int* t, const Image& img, int sx, int sy, int w, int h) {
  const int across = blocksAcross(img.width) + 1;
  const int x0 = sx / OpaqueBlock, y0 = sy / OpaqueBlock;
  const int x1 = blocksAcross(sx + w), y1 = blocksAcross(sy + h);
  const int counted =
      t[y1 * across + x1] - t[y0 * across + x1] - t[y1 * across + x0] + t[y0 * across + x0];
  return {(x1 - x0) * (y1 - y0), counted};
}

inline bool clear(uint32_t pixel) { return (pixel >> 24) == 0; }
// The spans of one row, each as its first pixel and (16 bits up) the pixel
// after its last, onto the end of `spans`.
void rowSpans(const uint32_t* row, int width, std::vector<uint32_t>& spans) {
  int x = 0;
  while (x < width && clear(row[x])) ++x;
  while (x < width) {
    const int begin = x;
    int end = x, after = x;
    // A clear run short of ClearRunSkipped inside a span stays in it.
    while (after < width && after - end < ClearRunSkipped) {
      if (clear(row[after++])) continue;
      end = after;
    }
    spans.push_back((uint32_t)begin | (uint32_t)end << 16);
    x = end;
    while (x < width && clear(row[x])) ++x;
  }
}

}  // namespace

uint32_t* inkSpanTable(const Image& img) {
  if (!img.pixels || img.width > 0xFFFF) return nullptr;
  std::vector<uint32_t> spans;
  std::vector<uint32_t> starts((std::size_t)img.height + 1);
  for (int y = 0; y < img.height; ++y) {
    starts[(std::size_t)y] = (uint32_t)spans.size();
    rowSpans(img.pixels + (std::size_t)y * (std::size_t)img.width, img.width, spans);
  }
  starts.back() = (uint32_t)spans.size();
  // One table: where each row starts, counted from the table's start, then the spans.
  uint32_t* table = new uint32_t[starts.size() + spans.size()];
  for (std::size_t y = 0; y < starts.size(); ++y) table[y] = starts[y] + (uint32_t)starts.size();
  std::copy(spans.begin(), spans.end(), table + starts.size());
  return table;
}

uint32_t* inkFromTable(const Image& img, int& across) {
  across = 0;
  if (!img.inkSpans) return nullptr;
  across = (img.width + InkColumn - 1) / InkColumn;
  const uint32_t* t = img.inkSpans;
  uint32_t* table = new uint32_t[(std::size_t)img.height * (std::size_t)across];
  for (int y = 0; y < img.height; ++y) {
    uint32_t at = t[y];
    for (int c = 0; c < across; ++c) {
      while (at < t[y + 1] && (int)(t[at] >> 16) <= c * InkColumn) ++at;
      table[(std::size_t)y * (std::size_t)across + (std::size_t)c] = at;
    }
  }
  return table;
}

int* unevenBlockTable(const Image& img) { return blockSums(img, notOpaque); }
int* inkedBlockTable(const Image& img) { return blockSums(img, notClear); }

bool sourceOpaque(const Image& img, int sx, int sy, int w, int h) {
  if (!img.unevenBlocks || w <= 0 || h <= 0) return false;
  return countBlocks(img.unevenBlocks, img, sx, sy, w, h).counted == 0;
}

bool sourceMostlyClear(const Image& img, int sx, int sy, int w, int h) {
  if (!img.inkedBlocks || w <= 0 || h <= 0) return false;
  const BlockCount blocks = countBlocks(img.inkedBlocks, img, sx, sy, w, h);
  return (blocks.all - blocks.counted) * 4 >= blocks.all;
}
