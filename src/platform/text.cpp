// Text in a fixed-pitch 16-pixel bold font, rendered solid (no smoothing)
// and laid into the back buffer as a one-colour mask.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/compositor.h"
#include "platform/font_library.h"
#include "platform/game_file.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

TTF_Font* font = nullptr;
bool fontTried = false;
// The game's font file, once checked: where it is and whether it can be used.
std::string gameFont;
bool gameFontChecked = false;
bool gameFontWhole = false;

// The game's own font, checked like every file of the game: a broken one is
// reported once, and the caller falls back on the system's font.
void checkGameFont() {
  if (gameFontChecked) return;
  gameFontChecked = true;
  gameFont = findGameFile("game-font.ttf");
  const GameFile file = readGameFile(gameFont.c_str(), FileKind::Font);
  gameFontWhole = file.fault.empty();
  if (!gameFontWhole) noteBrokenFile(gameFont.c_str(), file.fault.c_str());
}

TTF_Font* openGameFont(const FontLibrary& ttf) {
  checkGameFont();
  if (!gameFontWhole) return nullptr;
  TTF_Font* f = ttf.openFont(gameFont.c_str(), 16);
  if (!f) noteBrokenFile(gameFont.c_str(), SDL_GetError());
  return f;
}

TTF_Font* textFont() {
  if (fontTried) return font;
  fontTried = true;
  const FontLibrary* ttf = fontLibrary();
  if (!ttf || (!ttf->wasInit() && ttf->init() != 0)) return nullptr;
  font = openGameFont(*ttf);
  if (!font) font = ttf->openFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 16);
  return font;
}

}  // namespace

void checkTextFont() { checkGameFont(); }

void closeTextFont() {
  if (font) fontLibrary()->closeFont(font);
  font = nullptr;
  fontTried = false;
  gameFontChecked = false;
}

uint32_t colorRGB(int red, int green, int blue) {
  auto byte = [](int v) { return (uint32_t)(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return (byte(red) << 16) | (byte(green) << 8) | byte(blue);
}

void drawText(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour) {
  noteText(x, y, text, colour, edgeColour);
  renderText(x, y, text, colour);
}

void drawOverlayText(int x, int y, const char* text, uint32_t colour) { renderText(x, y, text, colour); }

void renderText(int x, int y, const char* text, uint32_t colour) {
  if (!compositor.drawPixels) return;  // no need to render a font that will not be drawn
  TTF_Font* f = textFont();
  if (!f || !text || !*text) return;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = fontLibrary()->renderSolid(f, text, white);
  if (!s) return;
  std::vector<uint8_t> mask((size_t)s->w * (size_t)s->h);
  SDL_LockSurface(s);
  for (int row = 0; row < s->h; ++row) {
    const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
    for (int col = 0; col < s->w; ++col) mask[(size_t)(row * s->w + col)] = src[col] != 0;
  }
  SDL_UnlockSurface(s);
  compositeMask(x, y, mask.data(), s->w, s->h, colour & 0xFFFFFFu);
  SDL_FreeSurface(s);
}
