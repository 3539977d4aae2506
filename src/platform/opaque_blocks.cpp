// Where a picture is opaque, block by block: a sheet has clear pixels around
// its sprites, but its tiles and backdrops are opaque throughout, and a
// keyed draw of one of them needs no more than a copy.
#include <cstddef>

#include "platform/compose_draw.h"

namespace {

int blocksAcross(int pixels) { return (pixels + OpaqueBlock - 1) / OpaqueBlock; }

bool blockUneven(const Image& img, int bx, int by) {
  const int x0 = bx * OpaqueBlock, y0 = by * OpaqueBlock;
  for (int y = y0; y < y0 + OpaqueBlock && y < img.height; ++y) {
    const uint32_t* row = img.pixels + y * img.width;
    for (int x = x0; x < x0 + OpaqueBlock && x < img.width; ++x) {
      if ((row[x] >> 24) != 0xFF) return true;
    }
  }
  return false;
}

}  // namespace

int* unevenBlockTable(const Image& img) {
  if (!img.pixels) return nullptr;
  const int across = blocksAcross(img.width) + 1, down = blocksAcross(img.height) + 1;
  int* table = new int[(std::size_t)across * (std::size_t)down]();
  for (int by = 1; by < down; ++by) {
    for (int bx = 1; bx < across; ++bx) {
      const int here = blockUneven(img, bx - 1, by - 1) ? 1 : 0;
      table[by * across + bx] = here + table[(by - 1) * across + bx] +
                                table[by * across + bx - 1] - table[(by - 1) * across + bx - 1];
    }
  }
  return table;
}

bool sourceOpaque(const Image& img, int sx, int sy, int w, int h) {
  if (!img.unevenBlocks || w <= 0 || h <= 0) return false;
  const int across = blocksAcross(img.width) + 1;
  const int x0 = sx / OpaqueBlock, y0 = sy / OpaqueBlock;
  const int x1 = blocksAcross(sx + w), y1 = blocksAcross(sy + h);
  const int* t = img.unevenBlocks;
  return t[y1 * across + x1] - t[y0 * across + x1] - t[y1 * across + x0] + t[y0 * across + x0] == 0;
}
