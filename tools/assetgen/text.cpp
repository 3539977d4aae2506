// Text rendering on top of SDL_ttf, solid (aliased) glyphs only.
#include "text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

// Turns strings into one-bit ink masks and paints them on a canvas in layers. openFonts has to
// succeed first; from then on each face and size is opened once and kept in this map until
// closeFonts. textMask renders and stacks the lines, fitMask repeats that at shrinking sizes until
// ink, rim and shadow fit a box, and drawWord places the result and hands it to paintMask. A font
// that can't be opened gives empty masks, not an error.
std::map<std::pair<int, int>, TTF_Font*> fonts;

const char* facePath(Face f) {
  switch (f) {
    case Face::Mono: return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
    case Face::Serif: return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    case Face::Sans: break;
  }
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

TTF_Font* font(Face f, int pt) {
  const auto key = std::make_pair(int(f), pt);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  TTF_Font* opened = TTF_OpenFont(facePath(f), pt);
  if (opened) TTF_SetFontHinting(opened, TTF_HINTING_MONO);
  // A failed open is stored as null too, so it isn't tried again; closeFonts skips such entries.
  fonts[key] = opened;
  return opened;
}

Mask renderLine(const std::string& line, Face face, int pt, bool fullHeight = false) {
  TTF_Font* f = font(face, pt);
  if (!f || line.empty()) return makeMask(0, 0);
  SDL_Surface* s = TTF_RenderUTF8_Solid(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return makeMask(0, 0);
  // The bounds start inside out: a line without ink, such as one of spaces, keeps x1 = -1 and ends
  // as a 0 x 0 mask.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  auto ink = [&](int x, int y) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x] != 0; };
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (ink(x, y)) {
        x0 = std::min(x0, x); x1 = std::max(x1, x);
        y0 = std::min(y0, y); y1 = std::max(y1, y);
      }
  if (fullHeight && x1 >= 0) {
    y0 = 0;
    y1 = s->h - 1;
  }
  Mask m = makeMask(std::max(0, x1 - x0 + 1), std::max(0, y1 - y0 + 1));
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) m.on[size_t(y * m.w + x)] = ink(x0 + x, y0 + y) ? 1 : 0;
  SDL_FreeSurface(s);
  return m;
}

Mask dilate(const Mask& m, int r) {
  Mask out = makeMask(m.w + 2 * r, m.h + 2 * r);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      bool hit = false;
      for (int dy = -r; dy <= r && !hit; ++dy)
        for (int dx = -r; dx <= r && !hit; ++dx) {
          // For r = 2 the limit is 5, so the offset (2, 1) counts and (2, 2) doesn't, which rounds
          // the corners. r = 1 keeps its full 3 x 3 square.
          if (r > 1 && dx * dx + dy * dy > r * r + 1) continue;
          hit = maskAt(m, x - r + dx, y - r + dy);
        }
      out.on[size_t(y * out.w + x)] = hit ? 1 : 0;
    }
  return out;
}

// Point size gives way before scale: scale 2 at 16 pt goes down to 6 pt before scale 1 starts
// again at 16. The rim is added after scaling, so it isn't enlarged. If nothing fits, the text
// comes back at 6 pt unscaled, larger than the box.
Mask fitMask(Box b, const char* text, const WordStyle& st, int* ptOut) {
  for (int scale = st.scale; scale >= 1; --scale)
    for (int pt = st.pt; pt >= 6; --pt) {
      Mask m = scaleMask(textMask(text, st.face, pt), scale);
      const int w = m.w + 2 * rimWidth(st) + std::abs(st.shadowDx);
      const int h = m.h + 2 * rimWidth(st) + std::abs(st.shadowDy);
      if (w <= b.w && h <= b.h) {
        if (ptOut) *ptOut = pt;
        return m;
      }
    }
  if (ptOut) *ptOut = 6;
  return textMask(text, st.face, 6);
}

}  // namespace

bool openFonts() { return TTF_Init() == 0; }

void closeFonts() {
  for (auto& entry : fonts)
    if (entry.second) TTF_CloseFont(entry.second);
  fonts.clear();
  TTF_Quit();
}

Mask textMask(const char* text, Face face, int pt) {
  std::vector<Mask> lines;
  std::string all(text), cur;
  // The added newline flushes the last line, so there is at least one entry even for empty text.
  for (char ch : all + "\n") {
    if (ch == '\n') { lines.push_back(renderLine(cur, face, pt)); cur.clear(); }
    else cur += ch;
  }
  const int gap = std::max(2, pt / 5);
  int w = 0, h = 0;
  for (const Mask& l : lines) { w = std::max(w, l.w); h += l.h; }
  h += gap * int(lines.size() - 1);
  Mask out = makeMask(w, std::max(0, h));
  int y = 0;
  for (const Mask& l : lines) {
    const int x0 = (w - l.w) / 2;
    for (int j = 0; j < l.h; ++j)
      for (int i = 0; i < l.w; ++i) out.on[size_t((y + j) * w + x0 + i)] = l.on[size_t(j * l.w + i)];
    y += l.h + gap;
  }
  return out;
}

Mask lineMask(const char* text, Face face, int pt) { return renderLine(text, face, pt, true); }

Mask scaleMask(const Mask& m, int factor) {
  if (factor <= 1) return m;
  Mask out = makeMask(m.w * factor, m.h * factor);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.on[size_t(y * out.w + x)] = m.on[size_t((y / factor) * m.w + x / factor)];
  return out;
}

int fittedPt(Box b, const char* text, const WordStyle& st) {
  int pt = st.pt;
  fitMask(b, text, st, &pt);
  return pt;
}

Mask stretchMask(const Mask& m, int w, int h) {
  Mask out = makeMask(w, h);
  if (m.w == 0 || m.h == 0) return out;
  // Multiplying before dividing spreads the source evenly: 3 columns stretched to 8 are read as 0
  // 0 0 1 1 1 2 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.on[size_t(y * w + x)] = m.on[size_t((y * m.h / h) * m.w + x * m.w / w)];
  return out;
}

int rimWidth(const WordStyle& st) {
  return (st.edge ? st.edgeWidth : 0) + (st.halo ? st.haloWidth : 0);
}

namespace {

void paintRim(Canvas& c, int ox, int oy, const Mask& rim, int r, Colour col) {
  for (int y = 0; y < rim.h; ++y)
    for (int x = 0; x < rim.w; ++x)
      if (rim.on[size_t(y * rim.w + x)]) put(c, ox - r + x, oy - r + y, col);
}

}  // namespace

void paintMask(Canvas& c, int ox, int oy, const Mask& m, const WordStyle& st) {
  const int e = st.edge ? st.edgeWidth : 0, r = rimWidth(st);
  // Layers go from back to front, each covering the last. With edge 1 and halo 2 the halo is
  // painted 3 wide and the edge over it leaves 2 showing.
  const Mask outer = r ? dilate(m, r) : m;
  if (st.shadow) paintRim(c, ox + st.shadowDx, oy + st.shadowDy, outer, r, st.shadow);
  if (st.halo) paintRim(c, ox, oy, outer, r, st.halo);
  if (st.edge) paintRim(c, ox, oy, e == r ? outer : dilate(m, e), e, st.edge);
  const int bands = std::max(1, st.bands);
  for (int y = 0; y < m.h; ++y) {
    const float t = m.h > 1 ? float(y) / float(m.h - 1) : 0.0f;
    // With 3 bands and 10 rows, rows 0-3 get 0, rows 4-6 get 0.5 and rows 7-9 get 1. The small
    // subtraction keeps a row exactly on a boundary in the upper band; row 0 goes negative by it
    // and is clamped.
    const float q = bands > 1 ? std::floor(t * float(bands) - 1e-4f) / float(bands - 1) : 0.0f;
    const Colour col = mix(st.top, st.bottom, std::clamp(q, 0.0f, 1.0f));
    for (int x = 0; x < m.w; ++x)
      if (m.on[size_t(y * m.w + x)]) put(c, ox + x, oy + y, col);
  }
}

Box drawWord(Canvas& c, Box b, const char* text, WordStyle st, Align a) {
  const Mask m = fitMask(b, text, st, nullptr);
  const int e = rimWidth(st);
  const int fullW = m.w + 2 * e + std::abs(st.shadowDx), fullH = m.h + 2 * e + std::abs(st.shadowDy);
  int left = b.x + (b.w - fullW) / 2;
  if (a == Align::Left) left = b.x;
  if (a == Align::Right) left = b.x + b.w - fullW;
  const int top = b.y + (b.h - fullH) / 2;
  // A shadow going left or up needs room before the ink: with a rim of 1 and shadowDx -2 the ink
  // starts at left + 3 and the shadow's rim exactly at left.
  const int ox = left + e + std::max(0, -st.shadowDx), oy = top + e + std::max(0, -st.shadowDy);
  paintMask(c, ox, oy, m, st);
  return Box{ox, oy, m.w, m.h};
}
