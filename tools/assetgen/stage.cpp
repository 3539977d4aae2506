// The two stage tile sheets: a meadow arena for the standard and full-power
// battles and a moonlit stone court for the event battle. Cell codes pick the
// tiles: floor (0, 0), wall (32, 0), soft block (64, 0), floor under a bomb
// (224, 224); (192, 224) holds the hazard warning laid over every cell.
#include "palette.h"
#include "sheets.h"

namespace {

// Draws a 256 by 256 sheet in one of two looks. stageSheet picks a StageLook and hands it to the
// tile painters, each of which fills one 32-pixel cell at the origin it is given; the court flag
// switches the pattern as well as the colours. Both sheets use the same cell positions, so the
// same cell codes work for either. The floor, wall and block painters set a clip to their cell and
// clear it at the end, so a caller that goes on drawing there must set it again.
struct StageLook {
  Colour floor, floorDark, floorLight;
  Colour wall, wallDark, wallLight, wallTrim;
  Colour block, blockDark, blockLight, mortar;
};

StageLook meadow() {
  return {rgb(92, 164, 84), rgb(70, 132, 66), rgb(132, 196, 104),
          rgb(150, 150, 168), rgb(92, 90, 112), rgb(206, 206, 220), rgb(60, 58, 78),
          rgb(196, 112, 60), rgb(122, 62, 36), rgb(236, 160, 96), rgb(92, 48, 30)};
}

// The values are matched to the fields by position, so their order must follow StageLook.
StageLook court() {
  return {rgb(64, 82, 120), rgb(46, 60, 94), rgb(92, 112, 156),
          rgb(126, 76, 170), rgb(74, 40, 110), rgb(186, 132, 230), pal::Yellow,
          rgb(110, 196, 214), rgb(46, 110, 140), rgb(196, 240, 248), rgb(30, 70, 96)};
}

void drawFloor(Canvas& c, int ox, int oy, const StageLook& k, bool court, uint32_t seed) {
  setClip(c, Box{ox, oy, 32, 32});
  fillRect(c, ox, oy, 32, 32, k.floor);
  if (court) {
    // four flagstones with bevelled joints
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        const int x = ox + 16 * i, y = oy + 16 * j;
        fillRect(c, x, y, 16, 1, k.floorLight);
        fillRect(c, x, y, 1, 16, k.floorLight);
        // The dark edges are drawn after the light ones and take the shared corner pixels, which
        // makes the light seem to come from the top left.
        fillRect(c, x, y + 15, 16, 1, k.floorDark);
        fillRect(c, x + 15, y, 1, 16, k.floorDark);
      }
    // The one-pixel inset keeps specks off the joints around the outside of the tile.
    speckle(c, Box{ox + 1, oy + 1, 30, 30}, k.floorDark, 0.05f, seed);
    line(c, ox + 4, oy + 5, ox + 7, oy + 8, k.floorDark);
    line(c, ox + 22, oy + 20, ox + 25, oy + 19, k.floorDark);
  } else {
    speckle(c, Box{ox, oy, 32, 32}, k.floorDark, 0.10f, seed);
    // A different seed, 52 when seed is 17, keeps the light specks from repeating the pattern of
    // the dark ones.
    speckle(c, Box{ox, oy, 32, 32}, k.floorLight, 0.05f, seed * 3 + 1);
    // a few grass tufts
    const int tufts[4][2] = {{6, 8}, {22, 5}, {12, 22}, {26, 24}};
    for (const auto& t : tufts) {
      // Three pixels form a small tuft, one on top and two spread below it.
      put(c, ox + t[0], oy + t[1], k.floorLight);
      put(c, ox + t[0] - 1, oy + t[1] + 1, k.floorLight);
      put(c, ox + t[0] + 1, oy + t[1] + 1, k.floorLight);
    }
    // Lines on the top and left edges alone are enough: side by side, the tiles form a grid one
    // pixel wide instead of two.
    fillRect(c, ox, oy, 32, 1, k.floorDark);
    fillRect(c, ox, oy, 1, 32, k.floorDark);
  }
  clearClip();
}

void drawWall(Canvas& c, int ox, int oy, const StageLook& k, bool court) {
  setClip(c, Box{ox, oy, 32, 32});
  fillRect(c, ox, oy, 32, 32, k.wallDark);
  // The face takes rows 1 to 24 and the strip from row 25 to 30 is the front edge, which makes the
  // wall look raised.
  fillRect(c, ox + 1, oy + 1, 30, 24, k.wall);
  fillRect(c, ox + 1, oy + 1, 30, 2, k.wallLight);
  fillRect(c, ox + 1, oy + 1, 2, 24, k.wallLight);
  fillRect(c, ox + 1, oy + 25, 30, 6, shade(k.wallDark, 0.85f));
  if (court) {
    fillRect(c, ox + 1, oy + 24, 30, 2, k.wallTrim);
    // Three nested rectangles, each inside the last, build a framed inset panel.
    fillRect(c, ox + 9, oy + 7, 14, 12, k.wallDark);
    fillRect(c, ox + 10, oy + 8, 12, 10, k.wallLight);
    fillRect(c, ox + 12, oy + 10, 8, 6, k.wall);
    put(c, ox + 13, oy + 11, pal::White);
  } else {
    // stone courses
    fillRect(c, ox + 3, oy + 12, 28, 1, k.wallDark);
    // One upright joint above the course line and two below it, out of line with each other as in
    // laid stone.
    fillRect(c, ox + 15, oy + 3, 1, 9, k.wallDark);
    fillRect(c, ox + 9, oy + 13, 1, 11, k.wallDark);
    fillRect(c, ox + 23, oy + 13, 1, 11, k.wallDark);
    speckle(c, Box{ox + 3, oy + 3, 27, 20}, shade(k.wall, 0.9f), 0.12f, 77);
  }
  // The outline comes last so that it covers whatever reached the edge pixels.
  frameRect(c, ox, oy, 32, 32, pal::Ink);
  clearClip();
}

void drawSoftBlock(Canvas& c, int ox, int oy, const StageLook& k, bool court) {
  setClip(c, Box{ox, oy, 32, 32});
  fillRect(c, ox, oy, 32, 32, k.blockDark);
  fillRect(c, ox + 1, oy + 1, 30, 25, k.block);
  fillRect(c, ox + 1, oy + 26, 30, 5, shade(k.blockDark, 0.8f));
  if (court) {
    // an ice crate with a frosted cross brace
    fillRect(c, ox + 1, oy + 1, 30, 2, k.blockLight);
    fillRect(c, ox + 1, oy + 1, 2, 25, k.blockLight);
    frameRect(c, ox + 4, oy + 4, 24, 19, k.blockDark);
    thickLine(c, float(ox + 5), float(oy + 5), float(ox + 27), float(oy + 22), 2.0f, k.blockLight);
    thickLine(c, float(ox + 27), float(oy + 5), float(ox + 5), float(oy + 22), 2.0f, k.blockLight);
    put(c, ox + 7, oy + 15, pal::White);
    put(c, ox + 24, oy + 8, pal::White);
  } else {
    // bricks in three courses
    for (int row = 0; row < 3; ++row) {
      // Courses are eight pixels high, seven of brick and one of mortar, and start at rows 1, 9
      // and 17.
      const int y = oy + 1 + row * 8;
      fillRect(c, ox + 1, y + 7, 30, 1, k.mortar);
      // The middle course moves half a brick, so its joints fall at 9 and 25 instead of 1 and 17.
      const int shift = (row & 1) ? 8 : 0;
      for (int x = ox + 1 + shift; x < ox + 31; x += 16) fillRect(c, x, y, 1, 7, k.mortar);
      // Drawn after the joints, so the highlight runs unbroken along the top of the course.
      fillRect(c, ox + 1, y, 30, 1, k.blockLight);
    }
  }
  frameRect(c, ox, oy, 32, 32, pal::Ink);
  clearClip();
}

// A warm ring under a bomb, the rest plain floor.
void drawBombFloor(Canvas& c, int ox, int oy, const StageLook& k, bool court) {
  drawFloor(c, ox, oy, k, court, 991);
  // drawFloor has cleared the clip by now, so it is set again for the ring.
  setClip(c, Box{ox, oy, 32, 32});
  ring(c, float(ox) + 16, float(oy) + 18, 10, 12, k.floorDark);
  clearClip();
}

// Diagonal red and yellow stripes that tile across the whole field.
void drawHazard(Canvas& c, int ox, int oy) {
  // The colour changes every 8 pixels along x + y. The pattern repeats after 16, which divides 32,
  // so the stripes meet at the tile edges.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) put(c, ox + x, oy + y, ((x + y) / 8) % 2 ? rgb(255, 40, 40) : pal::Yellow);
}

}  // namespace

// Cells that are not drawn here stay as makeCanvas leaves them.
Canvas stageSheet(bool eventStage) {
  const StageLook k = eventStage ? court() : meadow();
  Canvas c = makeCanvas(256, 256);
  drawFloor(c, 0, 0, k, eventStage, 17);
  drawWall(c, 32, 0, k, eventStage);
  drawSoftBlock(c, 64, 0, k, eventStage);
  drawHazard(c, 192, 224);
  drawBombFloor(c, 224, 224, k, eventStage);
  return c;
}
