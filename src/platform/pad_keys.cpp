// The keyboard's share of the combined pad state: which keys set which pad
// bits. Start-up rebinds the pause bit from Escape to Enter, so Escape only
// ever quits.
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

constexpr int BindSlots = 4;
// Bits 0 to 13, so the last row is 1 << 13 = 0x2000, PadSpaceBit.
constexpr int BitCount = 14;

int bindings[BitCount][BindSlots];

// Row n holds the keys for bit 1 << n, so the rows must keep the order of the Pad constants: row 4
// (Z) sets 0x0010, PadButton1. -1 marks an empty slot.
const int defaults[BitCount][BindSlots] = {
    {Key::Numpad2, Key::Down, -1, -1},  {Key::Numpad4, Key::Left, -1, -1},
    {Key::Numpad6, Key::Right, -1, -1}, {Key::Numpad8, Key::Up, -1, -1},
    {Key::Z, -1, -1, -1},               {Key::X, -1, -1, -1},
    {Key::C, -1, -1, -1},               {Key::A, -1, -1, -1},
    {Key::S, -1, -1, -1},               {Key::D, -1, -1, -1},
    {Key::Q, -1, -1, -1},               {Key::W, -1, -1, -1},
    {Key::Escape, -1, -1, -1},          {Key::Space, -1, -1, -1},
};

bool ready = false;

// A replaced frame's keys cannot change until the next replaceInput, so its
// pad bits are worked out once (a fast-forwarded frame asks for them at
// every step) and again only for a new frame or new bindings.
struct FrameBits {
  bool valid = false;
  unsigned frame = 0;  // replacedFrameNumber() they were worked out for
  int bits = 0;
};
FrameBits frameBits;

void ensureDefaults() {
  if (!ready) resetPadKeys();
}

// The pad bits each key sets, made again whenever the bindings change.
uint16_t bitsOfKey[256];

void mapKeys() {
  for (uint16_t& bits : bitsOfKey) bits = 0;
  for (int bit = 0; bit < BitCount; ++bit) {
    for (int key : bindings[bit]) {
      if (key >= 0 && key <= 255) bitsOfKey[key] = (uint16_t)(bitsOfKey[key] | 1 << bit);
    }
  }
  frameBits.valid = false;
}

// Few keys are held at once: only theirs are looked up.
int bitsOfKeys(const uint32_t keys[8]) {
  int state = 0;
  for (int w = 0; w < 8; ++w) {
    for (uint32_t held = keys[w]; held != 0; held &= held - 1) {
      state |= bitsOfKey[w * 32 + __builtin_ctz(held)];
    }
  }
  return state;
}

}  // namespace

void resetPadKeys() {
  for (int bit = 0; bit < BitCount; ++bit) {
    for (int k = 0; k < BindSlots; ++k) bindings[bit][k] = defaults[bit][k];
  }
  ready = true;
  mapKeys();
}

void bindPadKeys(int pad, int bits, int key1, int key2, int key3, int key4) {
  if (pad != 1) return;
  ensureDefaults();
  const int keys[BindSlots] = {key1, key2, key3, key4};
  for (int bit = 0; bit < BitCount; ++bit) {
    if ((bits & (1 << bit)) == 0) continue;
    for (int k = 0; k < BindSlots; ++k) bindings[bit][k] = keys[k];
  }
  mapKeys();
}

int keyboardPadBits() {
  ensureDefaults();
  if (const InputFrame* frame = replacedFrame()) {
    if (!frameBits.valid || frameBits.frame != replacedFrameNumber()) {
      frameBits = {true, replacedFrameNumber(), bitsOfKeys(frame->keys)};
    }
    return frameBits.bits;
  }
  int state = 0;
  for (int bit = 0; bit < BitCount; ++bit) {
    for (int k = 0; k < BindSlots; ++k) {
      if (bindings[bit][k] >= 0 && keyHeld(bindings[bit][k])) state |= 1 << bit;
    }
  }
  return state;
}
