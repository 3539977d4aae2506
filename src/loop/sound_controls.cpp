/*
 * Polls five keys once per shown frame, turns each fresh press into a new sound choice, applies it
 * and draws a short notice. The held keys, the notice and its countdown sit in one static record,
 * which the reset clears. The countdown moves only when the frame call runs, and the notice getter
 * repeats what that call last decided.
 */
#include "loop/sound_controls.h"

#include <cstdio>

#include "platform/platform.h"

namespace {

constexpr int Keys[] = {Key::M, Key::F5, Key::F6, Key::F7, Key::F8};
constexpr int KeyCount = sizeof Keys / sizeof Keys[0];

struct Controls {
  bool held[KeyCount] = {};
  char notice[24] = "";
  int noticeLeft = 0;  // shown frames the notice still stays
  bool shownNow = false;
};

Controls controls;

// The key's upper bits pick the word and its low five the bit: key 61 is bit 29 of word 1.
bool deviceHolds(const InputFrame& devices, int key) {
  return (devices.keys[key >> 5] >> (key & 31) & 1u) != 0;
}

int stepped(int level, int by) {
  const int next = level + by;
  return next < 0 ? 0 : (next > 100 ? 100 : next);
}

// The choice after `key` was pressed, and the notice that tells it.
SoundChoice press(SoundChoice c, int key, char* notice, int size) {
  if (key == Key::M) {
    c.muted = !c.muted;
    std::snprintf(notice, size, "SOUND %s", c.muted ? "OFF" : "ON");
    return c;
  }
  c.muted = false;
  const int by = key == Key::F5 || key == Key::F7 ? -SoundStep : SoundStep;
  if (key == Key::F5 || key == Key::F6) {
    c.music = stepped(c.music, by);
    std::snprintf(notice, size, "MUSIC %d%%", c.music);
  } else {
    c.effects = stepped(c.effects, by);
    std::snprintf(notice, size, "EFFECTS %d%%", c.effects);
  }
  return c;
}

}  // namespace

void runSoundControls() {
  const InputFrame devices = deviceInput();
  for (int k = 0; k < KeyCount; ++k) {
    const bool down = deviceHolds(devices, Keys[k]);
    if (down && !controls.held[k]) {
      applySoundChoice(press(soundChoice, Keys[k], controls.notice, sizeof controls.notice));
      controls.noticeLeft = SoundNoticeFrames;
    }
    controls.held[k] = down;
  }
  controls.shownNow = controls.noticeLeft > 0;
  if (!controls.shownNow) return;
  // Lowered after the test above, so 90 gives exactly 90 drawn frames, the one of the press
  // included.
  controls.noticeLeft -= 1;
  drawOverlayText(8, ScreenHeight - 24, controls.notice, colorRGB(255, 255, 255));
}

const char* soundNotice() { return controls.shownNow ? controls.notice : ""; }

void resetSoundControls() {
  // This forgets held keys too: one still down counts as a fresh press next frame.
  controls = Controls{};
  applySoundChoice(SoundChoice{});
}
