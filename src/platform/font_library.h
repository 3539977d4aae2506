// The font library (SDL_ttf, and behind it FreeType, HarfBuzz and GLib),
// opened at the first text rather than with the program: the game's own
// screens are pictures, and only networked play's lines are text, so a
// local game never maps it at all.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

struct FontLibrary {
  int (*init)() = nullptr;
  int (*wasInit)() = nullptr;
  void (*quit)() = nullptr;
  TTF_Font* (*openFont)(const char* file, int ptsize) = nullptr;
  void (*closeFont)(TTF_Font* font) = nullptr;
  SDL_Surface* (*renderSolid)(TTF_Font* font, const char* text, SDL_Color fg) = nullptr;
};

// The library's calls, the library opened at the first ask; null when it
// cannot be opened (no text is drawn then).
const FontLibrary* fontLibrary();
// Whether the library was opened and started: then closeFontLibrary ends it.
bool fontLibraryStarted();
void closeFontLibrary();
