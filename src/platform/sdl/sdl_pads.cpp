// Joypads and the combined keyboard-and-joypad-1 state. Pads take the lowest
// free of four slots in the order they are connected and keep it until they
// are unplugged. A slot remembers the kind of pad that left it, so a pad
// that comes back (a loose cable in the middle of a match) finds its player
// again; a newcomer takes a slot nobody waits for while there is one. A pad
// beyond the fourth waits until a slot frees. A pad SDL knows the layout of
// is read as a game controller (buttons by their printed role); any other
// joystick by its raw numbering.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int MaxPads = 4;
// A stick must lean a third of its travel before it counts as a direction.
constexpr int DeadZone = 32767 / 3;

struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  // only when SDL has no layout for it
  SDL_JoystickID id = -1;
  SDL_JoystickGUID guid{};  // the kind of pad in the slot, or the one that left it
  bool awaited = false;     // empty, and kept for the pad that was unplugged
};

Pad pads[MaxPads];

// Controller buttons in the order of the pad's buttons 1, 2, 3, ...: the face
// buttons first (3 and 4 are the fighters' bomb and punch), Start on the
// pause bit 0x1000.
constexpr SDL_GameControllerButton buttonOrder[] = {
    SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,           SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_START,       SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
constexpr int MaxRawButtons = 24;  // keeps the bits below the sign bit

int stickBits(int x, int y) {
  int bits = 0;
  if (y > DeadZone) bits |= PadDown;
  if (x < -DeadZone) bits |= PadLeft;
  if (x > DeadZone) bits |= PadRight;
  if (y < -DeadZone) bits |= PadUp;
  return bits;
}

int controllerBits(SDL_GameController* c) {
  int bits = stickBits(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                       SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= PadDown;
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= PadLeft;
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= PadRight;
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= PadUp;
  int bit = PadButton1;
  for (SDL_GameControllerButton b : buttonOrder) {
    if (SDL_GameControllerGetButton(c, b)) bits |= bit;
    bit <<= 1;
  }
  // The triggers act as buttons 11 and 12 once pulled past the dead zone.
  if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > DeadZone) bits |= bit;
  if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > DeadZone) bits |= bit << 1;
  return bits;
}

int joystickBits(SDL_Joystick* j) {
  int bits = 0;
  if (SDL_JoystickNumAxes(j) >= 2) {
    bits = stickBits(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1));
  }
  if (SDL_JoystickNumHats(j) >= 1) {
    const Uint8 hat = SDL_JoystickGetHat(j, 0);
    if (hat & SDL_HAT_DOWN) bits |= PadDown;
    if (hat & SDL_HAT_LEFT) bits |= PadLeft;
    if (hat & SDL_HAT_RIGHT) bits |= PadRight;
    if (hat & SDL_HAT_UP) bits |= PadUp;
  }
  const int buttons = SDL_JoystickNumButtons(j);
  for (int i = 0; i < buttons && i < MaxRawButtons; ++i) {
    if (SDL_JoystickGetButton(j, i)) bits |= PadButton1 << i;
  }
  return bits;
}

bool isOpen(const Pad& pad) { return pad.controller || pad.joystick; }

int slotOf(SDL_JoystickID id) {
  for (int i = 0; i < MaxPads; ++i) {
    if (pads[i].id == id && isOpen(pads[i])) return i;
  }
  return -1;
}

// The slot for a pad of kind `guid`: the free one it left, else the first
// free one nobody waits for, else the first free one; -1 when all are taken.
int slotFor(const SDL_JoystickGUID& guid) {
  int unclaimed = -1, any = -1;
  for (int i = 0; i < MaxPads; ++i) {
    if (isOpen(pads[i])) continue;
    if (pads[i].awaited && SDL_memcmp(&pads[i].guid, &guid, sizeof guid) == 0) return i;
    if (unclaimed < 0 && !pads[i].awaited) unclaimed = i;
    if (any < 0) any = i;
  }
  return unclaimed >= 0 ? unclaimed : any;
}

// `keepSlot`: the pad was unplugged, and the slot waits for it to return.
void closePad(Pad& pad, bool keepSlot) {
  if (pad.controller) SDL_GameControllerClose(pad.controller);
  if (pad.joystick) SDL_JoystickClose(pad.joystick);
  const SDL_JoystickGUID guid = pad.guid;
  pad = Pad{};
  if (keepSlot) {
    pad.guid = guid;
    pad.awaited = true;
  }
}

void addPad(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || slotOf(id) >= 0) return;  // already open (start-up and its event)
  const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(deviceIndex);
  const int slot = slotFor(guid);
  if (slot < 0) return;  // four pads are in use; this one waits for a free slot
  Pad& pad = pads[slot];
  // A pad whose layout SDL knows but cannot open as a controller is still a joystick.
  if (SDL_IsGameController(deviceIndex)) pad.controller = SDL_GameControllerOpen(deviceIndex);
  if (!pad.controller) pad.joystick = SDL_JoystickOpen(deviceIndex);
  if (!isOpen(pad)) return;
  pad.id = id;
  pad.guid = guid;
  pad.awaited = false;
}

}  // namespace

bool joypadPlugged(int pad) { return pad >= 1 && pad <= MaxPads && isOpen(pads[pad - 1]); }

// Every pad connected that has no slot yet gets one, while slots are free.
void openPads() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) addPad(i);
}

void closePads() {
  for (Pad& pad : pads) closePad(pad, false);
}

void handlePadEvent(const SDL_Event& event) {
  if (event.type == SDL_JOYDEVICEADDED) addPad(event.jdevice.which);
  if (event.type == SDL_JOYDEVICEREMOVED) {
    const int slot = slotOf(event.jdevice.which);
    if (slot < 0) return;
    closePad(pads[slot], true);
    openPads();  // a pad that was waiting takes the freed slot
  }
}

int deviceJoypadBits(int pad) {
  if (pad < 1 || pad > MaxPads) return 0;
  const Pad& p = pads[pad - 1];
  if (p.controller) return controllerBits(p.controller);
  if (p.joystick) return joystickBits(p.joystick);
  return 0;
}
