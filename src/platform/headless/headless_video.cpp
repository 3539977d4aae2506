// The headless backend: no window, a virtual clock, every call recorded,
// pixels composed exactly as in the real window.
#include <initializer_list>

#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

HeadlessState headless;

void record(Call call, std::initializer_list<int> args, const char* text) {
  if (!headless.recording) return;
  Recorded r{call, {}, text ? text : ""};
  int i = 0;
  for (int v : args) r.a[i++] = v;
  headless.log.push_back(std::move(r));
}

void setWindowed(bool) {}
void setLogFile(bool) {}
void setScreenMode(int, int, int, int) {}
void setWindowCaption(const char*) {}
int platformInit() { return headless.failInit ? -1 : 0; }
const char* platformError() { return "the headless platform was told to refuse"; }
void platformShutdown() {}
void setRunWhileInactive(bool) {}

int processMessages() {
  if (headless.script) headless.script(headless.frame);
  ++headless.frame;
  return headless.closeWindow ? 1 : 0;
}

int clockMs() { return (int)((headless.clockUs / 1000) & 0x7fffffff); }

void sleepMicroseconds(int us) { headless.clockUs += us > 0 ? us : 1; }

void setDrawTargetBack() {}

void clearScreen() {
  record(Call::Clear, {}, nullptr);
  compositeClear();
}

void presentScreen() { record(Call::Present, {}, nullptr); }

void drawRect(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent) {
  record(Call::Rect, {x, y, sx, sy, w, h, handle, transparent ? 1 : 0}, nullptr);
  compositeRect(x, y, sx, sy, w, h, handle, transparent);
}

void drawRectStretched(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                       bool transparent) {
  record(Call::Stretched, {x1, y1, x2, y2, sx, sy, w, h, handle, transparent ? 1 : 0}, nullptr);
  compositeStretched(x1, y1, x2, y2, sx, sy, w, h, handle, transparent);
}

void setBlendMode(int mode, int param) {
  record(Call::Blend, {mode, param}, nullptr);
  compositeSetBlend(mode, param);
}

void setDrawBrightness(int red, int green, int blue) {
  record(Call::Brightness, {red, green, blue}, nullptr);
  compositeSetBrightness(red, green, blue);
}

void noteText(int x, int y, const char* text, unsigned int colour, unsigned int edgeColour) {
  record(Call::Text, {x, y, (int)colour, (int)edgeColour}, text);
}
