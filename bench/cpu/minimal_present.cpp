// The cheapest program that does what the game's window does each frame:
// upload an 800 x 480 ARGB picture into a streaming texture and present it,
// 60 times a second, sleeping out the rest of the frame. The CPU comparison
// holds the game's idle cost against this floor.
// Usage: minimal_present [seconds]   (runs until closed when no time is given)
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int Width = 800;
constexpr int Height = 480;
constexpr double FrameMs = 1000.0 / 60.0;

// Like the game, QUENTARISO_REPORT_FIRST_FRAME makes the first present
// print its wall-clock time once on stderr.
void reportFirstFrame() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  const char* asked = std::getenv("QUENTARISO_REPORT_FIRST_FRAME");
  if (!asked || !*asked) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "first frame presented at %lld ns\n",
               (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
}

bool closed() {
  SDL_Event e;
  bool quit = false;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit = true;
  }
  return quit;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("minimal present", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, Width, Height, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, Width, Height)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "cannot set up the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, Width, Height);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  std::vector<uint32_t> pixels((size_t)Width * Height, 0xFF000000u);
  const Uint64 start = SDL_GetTicks64();
  for (uint32_t frame = 0; !closed(); ++frame) {
    const Uint64 frameStart = SDL_GetTicks64();
    if (seconds > 0 && (double)(frameStart - start) >= seconds * 1000.0) break;
    pixels[frame % pixels.size()] = 0xFF000000u | frame;  // a picture that changes
    SDL_UpdateTexture(texture, nullptr, pixels.data(), Width * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    reportFirstFrame();
    // Frame n is due at start + n x 16.67 ms, so the average is exactly 60 fps.
    const double due = (double)start + (frame + 1) * FrameMs;
    const double now = (double)SDL_GetTicks64();
    if (now < due) SDL_Delay((Uint32)(due - now));
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
