// keyHeld and padState read the devices, or a frame a replay put in their
// place, so that a recorded match sees exactly the input it saw the first time.
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

bool replaced = false;
InputFrame forced;
unsigned forcedNumber = 0;  // counts the frames replaceInput was handed

bool bitSet(const InputFrame& frame, int scanCode) {
  return (frame.keys[scanCode >> 5] >> (scanCode & 31) & 1u) != 0;
}

}  // namespace

bool operator==(const InputFrame& a, const InputFrame& b) {
  for (int i = 0; i < 8; ++i) {
    if (a.keys[i] != b.keys[i]) return false;
  }
  for (int i = 0; i < 4; ++i) {
    if (a.pads[i] != b.pads[i]) return false;
  }
  return true;
}

InputFrame deviceInput() {
  InputFrame frame;
  deviceKeys(frame.keys);
  for (int pad = 1; pad <= 4; ++pad) frame.pads[pad - 1] = (uint16_t)deviceJoypadBits(pad);
  return frame;
}

void replaceInput(const InputFrame* frame) {
  replaced = frame != nullptr;
  if (frame != nullptr) forced = *frame;
  forcedNumber += 1;
}

const InputFrame* replacedFrame() { return replaced ? &forced : nullptr; }

unsigned replacedFrameNumber() { return forcedNumber; }

int keyHeld(int scanCode) {
  if (scanCode < 0 || scanCode > 255) return 0;
  if (replaced) return bitSet(forced, scanCode) ? 1 : 0;
  return deviceKeyHeld(scanCode);
}

static int joypadBits(int pad) {
  if (pad < 1 || pad > 4) return 0;
  return replaced ? forced.pads[pad - 1] : deviceJoypadBits(pad);
}

int padState(int pad) {
  if (pad == PadKeyboardAndPad1) return keyboardPadBits() | joypadBits(1);
  return joypadBits(pad);
}
