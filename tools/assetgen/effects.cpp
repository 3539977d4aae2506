// Effect strips: the 32-pixel sheet (flames, bursts, debris, sparks, puffs,
// the defeat sequence), the 128-pixel sheet (shell trails, explosions, smoke,
// note rings, the giant bomb) and the twinkling stars.
#include <algorithm>
#include <cmath>

#include "palette.h"
#include "sheets.h"

namespace {

// Computes animation strips and lays them out in rows, one equal cell per frame. Several effects
// take t from 0 to 1 across their cells and derive size, distance and heat from it; the smoke runs
// round a full circle instead. Fire is value noise pushed through a heat scale into flat colours,
// and its hashes depend only on position and seed, so it comes out the same on each run. Shapes
// that could leave their cell are drawn under a clip, which is cleared before a row is outlined.
constexpr float Tau = 6.2831853f;

uint32_t hashInt(int x, int y, uint32_t seed) {
  uint32_t v = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  v = (v ^ (v >> 13)) * 1274126177u;
  return v ^ (v >> 16);
}

float lattice(int x, int y, uint32_t seed) { return float(hashInt(x, y, seed) & 0xFFFF) / 65535.0f; }

// Smooth value noise in 0..1.
float noise(float x, float y, uint32_t seed) {
  // floor, not a plain cast, so -0.25 belongs to cell -1 with a fraction of 0.75.
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - float(ix), fy = y - float(iy);
  // Eases the fraction so the slope is zero at lattice points and no creases show: 0.25 becomes
  // 0.156.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float fbm(float x, float y, uint32_t seed) {
  // The weights add up to 1, so the sum stays in 0..1. Separate seeds keep the finer layers from
  // repeating the coarse one.
  return noise(x, y, seed) * 0.6f + noise(x * 2.1f, y * 2.1f, seed + 7) * 0.3f + noise(x * 4.3f, y * 4.3f, seed + 13) * 0.1f;
}

// Fire in flat bands from white-hot to dark red by heat 0..1; a fire that
// has burnt for a while (age above one half) cools into smoke at the rim.
Colour fireColour(float heat, float age) {
  if (heat > 0.82f) return pal::White;
  if (heat > 0.66f) return pal::Cream;
  if (heat > 0.48f) return pal::Yellow;
  if (heat > 0.30f) return pal::Orange;
  if (age > 0.5f) return heat > 0.2f ? pal::Red : pal::Slate;
  return pal::Red;
}

// A burst of fire: `shape(dx, dy)` gives 0 at the centre and 1 at the rim;
// heat falls off towards the rim and noise breaks the edge up.
template <typename Shape>
void fireArea(Canvas& c, Box cell, float heat, float grain, uint32_t seed, Shape shape, float age = 0,
              int margin = 0) {
  for (int y = margin; y < cell.h - margin; ++y)
    for (int x = margin; x < cell.w - margin; ++x) {
      // shape gets the pixel centre in cell coordinates and has to measure from the middle itself.
      const float d = shape(float(x) + 0.5f, float(y) + 0.5f);
      const float n = fbm(float(x) * grain, float(y) * grain, seed);
      // Noise shifts the heat by up to 0.275 either way. With heat 1.1 and n = 0.5 the centre gets
      // 1.265 and is white, while d = 1 leaves 0.165, which is red and just above the cut-off.
      const float v = heat * (1.15f - d) + (n - 0.5f) * 0.55f;
      // The cut-off climbs from 0.12 to 0.22 with age, so old fire shrinks. At age 4/7 it is
      // 0.177, and heat from there up to 0.2 turns Slate.
      if (v > 0.12f + age * 0.1f && d < 1.3f) put(c, cell.x + x, cell.y + y, fireColour(v, age));
    }
}

void blastFlames(Canvas& c) {
  constexpr float heat[8] = {1.1f, 1.05f, 0.95f, 0.85f, 0.72f, 0.58f, 0.44f, 0.3f};
  for (int f = 0; f < 8; ++f) {
    const float reach = 0.55f + 0.45f * heat[f];
    fireArea(c, Box{32 * f, 0, 32, 32}, heat[f], 0.16f, 11 + uint32_t(f), [&](float x, float y) {
      const float dx = std::abs(x - 16) / 16, dy = std::abs(y - 16) / 16;
      // Fourth powers give a rounded square: before scaling, a corner measures 1.19 where a circle
      // would give 1.41, so the flames fill more of the cell.
      return std::pow(std::pow(dx, 4.0f) + std::pow(dy, 4.0f), 0.25f) / reach * 0.9f;
    });
  }
}

void bursts(Canvas& c, int oy, int size, float grow, uint32_t seed, bool ringWave) {
  for (int f = 0; f < 8; ++f) {
    const float t = float(f) / 7.0f;
    // The square root makes the burst open fast and then slow down: with size 32 and grow 0.22 the
    // radius goes from 6.4 to 13.4.
    const float radius = float(size) * (0.2f + grow * std::sqrt(t));
    const float heat = 1.15f - t * 0.85f;
    const float half = float(size) / 2;
    // Dividing the grain by size puts about six noise cells across a burst of either size. The
    // margin is 1 pixel at size 32 and 4 at 128.
    fireArea(c, Box{size * f, oy, size, size}, heat, 6.0f / float(size), seed + uint32_t(f), [&](float x, float y) {
      return std::hypot(x - half, y - half) / radius;
    }, t, size / 32);
    // At f = 5 the ring's radius equals half the cell, so a later frame would push it outside.
    if (ringWave && f >= 1 && f <= 5) {
      setClip(c, Box{size * f, oy, size, size});
      const float rr = half * (0.45f + 0.11f * float(f));
      ring(c, float(size * f) + half, float(oy) + half, rr - 1.5f, rr, pal::Cream);
      clearClip();
    }
  }
}

void debris(Canvas& c, int oy) {
  constexpr float angles[6] = {0.3f, 1.3f, 2.2f, 3.3f, 4.3f, 5.4f};
  for (int f = 0; f < 8; ++f) {
    const int ox = 32 * f;
    const float t = float(f) / 7.0f;
    setClip(c, Box{ox, oy, 32, 32});
    if (f < 3) fillCircle(c, float(ox) + 16, float(oy) + 16, 7 - float(f) * 2, pal::Silver);
    for (int i = 0; i < 6; ++i) {
      const float d = 3 + t * 13, a = angles[i];
      // The t * t term makes the pieces sag, by 4 pixels in the last frame.
      const float x = float(ox) + 16 + std::cos(a) * d, y = float(oy) + 16 + std::sin(a) * d + t * t * 4;
      const int s = f < 6 ? 4 : 3;
      fillRect(c, int(x) - s / 2, int(y) - s / 2, s, s - 1, (i & 1) ? pal::Brown : pal::Tan);
      put(c, int(x) - s / 2, int(y) - s / 2, pal::Sand);
    }
    clearClip();
  }
  // Needs the clip gone: it covers all eight cells, and put would otherwise paint only in the last
  // one.
  outline(c, Box{0, oy, 256, 32}, pal::Ink);
}

void sparks(Canvas& c, int oy) {
  for (int f = 0; f < 8; ++f) {
    const int ox = 32 * f;
    // the fuse tip of a lying bomb is near (25, 4) of its cell
    const float cx = float(ox) + 25, cy = float(oy) + 4;
    const float len = (f % 2 == 0) ? 5.0f : 3.5f;
    const float a0 = float(f) * 0.4f;
    // Needed in two directions: the arms can reach one row above the cell, and by frame 7 the
    // embers can be 10 pixels right of x 25.
    setClip(c, Box{ox, oy, 32, 32});
    for (int i = 0; i < 4; ++i) {
      const float a = a0 + float(i) * Tau / 4;
      line(c, int(cx), int(cy), int(cx + std::cos(a) * len), int(cy + std::sin(a) * len), pal::Yellow);
    }
    put(c, int(cx), int(cy), pal::White);
    for (int i = 0; i < 3; ++i) {
      const float a = float(i * 2 + f) * 1.1f;
      put(c, int(cx + std::cos(a) * (3 + float(f))), int(cy + std::sin(a) * 2 + float(f) * 1.5f), pal::Amber);
    }
    clearClip();
  }
}

void puffs(Canvas& c, int oy) {
  for (int f = 0; f < 8; ++f) {
    const int ox = 32 * f;
    const float t = float(f) / 7.0f;
    setClip(c, Box{ox, oy, 32, 32});
    for (int i = 0; i < 5; ++i) {
      const float a = float(i) / 5 * Tau + 0.5f;
      const float d = 3 + t * 8, r = 5.5f * (1 - t * 0.75f);
      fillCircle(c, float(ox) + 16 + std::cos(a) * d, float(oy) + 17 + std::sin(a) * d - t * 3, r, pal::Silver);
      fillCircle(c, float(ox) + 15.5f + std::cos(a) * d, float(oy) + 16 + std::sin(a) * d - t * 3, r * 0.6f, pal::White);
    }
    clearClip();
  }
  outline(c, Box{0, oy, 256, 32}, pal::Grey);
}

Canvas ghostOf(int facing, int frame) {
  Canvas g = fighterFrame(0, facing, frame);
  tint(g, Box{0, 0, 32, 32}, pal::Ice, 0.55f);
  return g;
}

void defeatStrips(Canvas& c) {
  // row 5: the fighter spins round
  constexpr int spin[4] = {2, 0, 3, 1};
  for (int f = 0; f < 4; ++f) blit(c, ghostOf(spin[f], 0), 32 * f, 160);
  // row 6: it sinks into a ghost
  for (int f = 0; f < 2; ++f) {
    Canvas g = ghostOf(2, 0);
    Canvas squat = makeCanvas(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Picks a source row with the feet held at the bottom. Frame 0 fits the figure into 24
        // rows (y = 8 reads row 0), frame 1 into 16 (y = 16 reads row 0); rows above give a
        // negative sy and stay clear.
        const int sy = f == 0 ? 32 - (32 - y) * 4 / 3 : 32 - (32 - y) * 2;
        if (sy >= 0) squat.px[size_t(y * 32 + x)] = g.px[size_t(sy * 32 + x)];
      }
    tint(squat, Box{0, 0, 32, 32}, pal::White, 0.3f * float(f + 1));
    blit(c, squat, 32 * f, 192);
  }
  // row 7: a flashing burst
  for (int f = 0; f < 2; ++f) {
    const float cx = 32 * float(f) + 16, cy = 224 + 16;
    const float r = f ? 14.0f : 10.0f;
    setClip(c, Box{32 * f, 224, 32, 32});
    for (int i = 0; i < 8; ++i) {
      // 0.39 is about half the 0.785 between rays, so the second frame's rays fall between the
      // first's.
      const float a = float(i) * Tau / 8 + float(f) * 0.39f;
      thickLine(c, cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r, 2.0f, f ? pal::Cream : pal::Ice);
    }
    fillCircle(c, cx, cy, f ? 5.0f : 6.5f, pal::White);
    clearClip();
  }
}

void trailRings(Canvas& c, int oy) {
  for (int f = 0; f < 8; ++f) {
    const float t = float(f) / 7.0f;
    const float cx = 128 * float(f) + 64, cy = float(oy) + 64;
    const float r = 12 + t * 26;
    setClip(c, Box{128 * f, oy, 128, 128});
    for (int i = 0; i < 7; ++i) {
      const float a = float(i) / 7 * Tau + t;
      // Puffs shrink from 12 to 3 while the ring widens from 12 to 38, so a solid clump breaks
      // into separate dots.
      const float pr = (1 - t) * 9 + 3;
      fillCircle(c, cx + std::cos(a) * r, cy + std::sin(a) * r, pr, f < 3 ? pal::Amber : pal::Silver);
      fillCircle(c, cx + std::cos(a) * r - 1, cy + std::sin(a) * r - 1, pr * 0.5f, f < 2 ? pal::Cream : pal::White);
    }
    clearClip();
  }
}

void smoke(Canvas& c, int oy, Colour body, Colour light, uint32_t seed) {
  for (int f = 0; f < 8; ++f) {
    // Divided by 8, not 7: a frame after the last would equal the first, so the strip loops
    // without a jump.
    const float ph = float(f) / 8 * Tau;
    const float cx = 128 * float(f) + 64, cy = float(oy) + 64;
    setClip(c, Box{128 * f, oy, 128, 128});
    for (int i = 0; i < 9; ++i) {
      const float a = float(i) / 9 * Tau + float(seed % 5);
      // At most 32 out plus a radius of 25 makes 57, inside the half cell of 64.
      const float d = 26 + 6 * std::sin(ph + float(i));
      const float r = 20 + 5 * std::sin(ph + float(i) * 1.7f);
      fillCircle(c, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8f, r, body);
    }
    fillCircle(c, cx, cy, 30, body);
    for (int i = 0; i < 5; ++i) {
      const float a = float(i) / 5 * Tau + 1;
      const float r = 9 + 3 * std::sin(ph + float(i) * 2.3f);
      fillCircle(c, cx + std::cos(a) * 18 - 4, cy + std::sin(a) * 14 - 6, r, light);
    }
    clearClip();
  }
}

void noteRings(Canvas& c, int oy, Colour main, Colour light, float twist) {
  for (int f = 0; f < 8; ++f) {
    const float t = float(f) / 7.0f;
    const float cx = 128 * float(f) + 64, cy = float(oy) + 64;
    setClip(c, Box{128 * f, oy, 128, 128});
    const float r = 14 + t * 46;
    ring(c, cx, cy, r - 4, r, main);
    if (r > 26) ring(c, cx, cy, r - 16, r - 13, light);
    for (int i = 0; i < 4; ++i) {
      // The sign of twist sets the direction: positive is clockwise on screen.
      const float a = float(i) / 4 * Tau + t * twist;
      const float nx = cx + std::cos(a) * (r * 0.7f), ny = cy + std::sin(a) * (r * 0.7f);
      fillEllipse(c, nx - 2, ny + 5, 4, 3, light);
      fillRect(c, int(nx) + 1, int(ny) - 7, 2, 12, light);
      fillRect(c, int(nx) + 1, int(ny) - 7, 6, 2, light);
    }
    clearClip();
  }
  outline(c, Box{0, oy, 1024, 128}, pal::Ink);
}

void twinkle(Canvas& c, int ox, int oy, float size, Colour col) {
  const float cx = float(ox) + 16, cy = float(oy) + 16;
  // Points reach 1.6 times size: 12 pixels for the largest size of 7.5, inside the half cell of
  // 16.
  const float p[] = {cx, cy - size * 1.6f, cx + size * 0.3f, cy - size * 0.3f, cx + size * 1.6f, cy, cx + size * 0.3f,
                     cy + size * 0.3f, cx, cy + size * 1.6f, cx - size * 0.3f, cy + size * 0.3f, cx - size * 1.6f, cy,
                     cx - size * 0.3f, cy - size * 0.3f};
  fillPolygon(c, p, 8, col);
  fillCircle(c, cx, cy, std::max(1.0f, size * 0.35f), pal::White);
}

}  // namespace

Canvas smallEffectSheet() {
  Canvas c = makeCanvas(256, 256);
  blastFlames(c);
  bursts(c, 32, 32, 0.22f, 40, false);
  debris(c, 64);
  sparks(c, 96);
  puffs(c, 128);
  defeatStrips(c);
  return c;
}

Canvas largeEffectSheet() {
  Canvas c = makeCanvas(1024, 1024);
  trailRings(c, 0);
  bursts(c, 128, 128, 0.2f, 60, false);
  bursts(c, 256, 128, 0.24f, 80, true);
  smoke(c, 384, pal::Grey, pal::Silver, 3);
  smoke(c, 512, rgb(120, 84, 130), rgb(170, 130, 170), 7);
  noteRings(c, 640, pal::Cyan, pal::Ice, 1.5f);
  noteRings(c, 768, pal::Pink, rgb(255, 200, 230), -1.5f);
  drawGiantBomb(c, 0, 896);
  return c;
}

Canvas starSheet() {
  Canvas c = makeCanvas(128, 128);
  constexpr Colour colours[4] = {pal::Yellow, pal::Cyan, pal::Pink, pal::Ice};
  constexpr float sizes[4] = {3.0f, 5.0f, 7.5f, 4.0f};
  for (int row = 0; row < 4; ++row)
    for (int f = 0; f < 4; ++f) {
      setClip(c, Box{32 * f, 32 * row, 32, 32});
      // Each row starts one step further into the sizes, so the four rows do not swell together.
      twinkle(c, 32 * f, 32 * row, sizes[(f + row) % 4], colours[row]);
      clearClip();
    }
  return c;
}
