#include "loop/quit_guard.h"

#include <cstring>

#include "arena/geometry.h"
#include "core/match_state.h"
#include "core/names.h"

namespace {

bool keyIn(const InputFrame& input, int key) {
  return (input.keys[key >> 5] >> (key & 31) & 1u) != 0;
}

void setKey(InputFrame& input, int key, bool down) {
  const uint32_t bit = 1u << (key & 31);
  input.keys[key >> 5] = down ? (input.keys[key >> 5] | bit) : (input.keys[key >> 5] & ~bit);
}

bool inBattle() { return scene == SceneStandard || scene == SceneFullPower || scene == SceneEvent; }

bool onHelpPage() { return scene == SceneTitle && phase == TitleHelp; }

}  // namespace

bool escapeAgain(QuitGuard& guard, bool down) {
  const bool pressed = down && !guard.escapeWasDown;
  guard.escapeWasDown = down;
  if (guard.armedSteps > 0) --guard.armedSteps;
  if (!pressed) return false;
  if (guard.armedSteps > 0) return true;
  guard.armedSteps = QuitAgainSteps;
  return false;
}

bool guardEscape(QuitGuard& guard, InputFrame& input) {
  const bool down = keyIn(input, Key::Escape);
  if (onHelpPage()) {
    // Escape closes the help page as its own key does, back to the title;
    // the recording holds that key, so it plays back to the title too.
    if (down) {
      setKey(input, Key::Escape, false);
      setKey(input, Key::H, true);
    }
    guard = QuitGuard{down, 0};
    return false;
  }
  if (!inBattle()) {
    guard = QuitGuard{down, 0};
    return down;
  }
  setKey(input, Key::Escape, false);
  const bool firstPress = down && !guard.escapeWasDown && guard.armedSteps <= 1;
  if (escapeAgain(guard, down)) {
    setKey(input, Key::Escape, true);
    return true;
  }
  // The pause key, held for this one step, opens the pause menu where the
  // battle takes pauses; a pause menu already open stays as it is.
  if (firstPress && pauseState == 0) setKey(input, Key::Enter, true);
  return false;
}

void drawQuitQuestion(const QuitGuard& guard, const char* question) {
  if (guard.armedSteps <= 0) return;
  const int width = (int)std::strlen(question) * 10;
  const int x = ArenaMiddleX - width / 2;
  drawText(x + 1, 121, question, colorRGB(0, 0, 0), 0);
  drawText(x, 120, question, colorRGB(255, 224, 64), 0);
}
