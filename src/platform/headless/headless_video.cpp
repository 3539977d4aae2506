// The headless backend: no window, a virtual clock, every call recorded,
// pixels composed exactly as in the real window.
#include <initializer_list>

#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

HeadlessState headless;

void record(Call call, std::initializer_list<int> args, const char* text) {
  // A frame played again is not shown: its draws are not part of any picture.
  if (!headless.recording || (playingAgain() && call != Call::PlaySound)) return;
  Recorded r{call, {}, text ? text : ""};
  int i = 0;
  for (int v : args) r.a[i++] = v;
  headless.log.push_back(std::move(r));
}

void headlessDrawPixels(bool on) { compositor.drawPixels = on; }

bool drawingWanted() { return compositor.drawPixels || (headless.recording && !playingAgain()); }

void setWindowed(bool) {}
void setLogFile(bool) {}
void setScreenMode(int, int, int, int) {}
void setWindowCaption(const char*) {}
int platformInit() { return headless.failInit ? -1 : 0; }
const char* platformError() { return "the headless platform was told to refuse"; }
void platformShutdown() {}
void setRunWhileInactive(bool) {}
void setUnseen(bool) {}

int processMessages() {
  if (headless.script) headless.script(headless.frame);
  ++headless.frame;
  return headless.closeWindow ? 1 : 0;
}

int64_t clockMs() { return headless.clockUs / 1000; }

void sleepMicroseconds(int us) { headless.clockUs += us > 0 ? us : 1; }

void setDrawTargetBack() {}

// The draws come thousands to a frame: when neither the log nor the
// pixels want them they cost no more than a test or two.
void clearScreen() {
  if (headless.recording) record(Call::Clear, {}, nullptr);
  if (compositor.drawPixels) compositeClear();
}

void presentScreen() { record(Call::Present, {}, nullptr); }

void drawRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent) {
  if (headless.recording) {
    record(Call::Rect, {x, y, sx, sy, w, h, handle, transparent ? 1 : 0}, nullptr);
  }
  if (compositor.drawPixels) compositeRect(x, y, sx, sy, w, h, handle, transparent);
}

void drawRectStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                       bool transparent) {
  if (headless.recording) {
    record(Call::Stretched, {x1, y1, x2, y2, sx, sy, w, h, handle, transparent ? 1 : 0}, nullptr);
  }
  if (compositor.drawPixels) compositeStretched(x1, y1, x2, y2, sx, sy, w, h, handle, transparent);
}

// The log keeps the draws alone: a layer changes no pixel they make.
void beginLayer(int layer, int offsetX, int offsetY) {
  compositeBeginLayer(layer, offsetX, offsetY);
}

void endLayer() { compositeEndLayer(); }

void setBlendMode(int mode, int param) {
  if (headless.recording) record(Call::Blend, {mode, param}, nullptr);
  compositeSetBlend(mode, param);
}

void setDrawBrightness(int red, int green, int blue) {
  if (headless.recording) record(Call::Brightness, {red, green, blue}, nullptr);
  compositeSetBrightness(red, green, blue);
}

void noteText(int x, int y, const char* text, unsigned int colour, unsigned int edgeColour) {
  record(Call::Text, {x, y, (int)colour, (int)edgeColour}, text);
}
