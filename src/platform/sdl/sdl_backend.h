// State shared by the SDL backend's files: the settings recorded before
// start-up, the window and its streaming texture, and the hooks by which the
// message pump reaches the input and sound parts.
#pragma once

#include <SDL.h>

struct SdlSettings {
  bool windowed = true;
  bool logFile = false;
  bool runWhileInactive = true;
  int width = 800;
  int height = 480;
  char caption[128] = "QUENTARISO";
};

struct SdlVideo {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;  // the compositor's back buffer, uploaded each present
  bool fullscreen = false;
};

extern SdlSettings sdlSettings;
extern SdlVideo sdlVideo;

// Each returns false (with the reason in platformError) when it cannot start.
bool openVideo();
void closeVideo();
void toggleFullscreen();

void openPads();
void closePads();
// Joypad hot-plug: `event` is a device added or removed event.
void handlePadEvent(const SDL_Event& event);

// Sound never stops the game: without a device every sound call does nothing.
void openAudio();
void closeAudio();

void setPlatformError(const char* what, const char* detail);

// The bits of joypad `pad` (1 to 4) alone; 0 when no pad sits in that slot.
int joypadBits(int pad);
