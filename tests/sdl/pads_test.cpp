// The window backend's joypads, driven through SDL's virtual joysticks: the
// bits each button, stick and hat sets, which slot a pad lands in, and what
// unplugging and plugging in again do in the middle of a run. Linked against
// the SDL backend itself, with SDL's dummy video and audio drivers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// A virtual pad as the test holds it: SDL's handle to move its controls and
// the instance id that follows it until it is unplugged.
struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID id = -1;
};

std::vector<VirtualPad> plugged;

// Events are handled, and the pads' new state read, by the game's own pump.
void pump() {
  for (int i = 0; i < 3; ++i) processMessages();
}

VirtualPad plugIn(SDL_JoystickType type, Uint16 product, int axes, int buttons, int hats) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = (Uint16)type;
  desc.naxes = (Uint16)axes;
  desc.nbuttons = (Uint16)buttons;
  desc.nhats = (Uint16)hats;
  desc.vendor_id = 0x1234;
  desc.product_id = product;
  desc.name = "test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  EXPECT_GE(index, 0) << SDL_GetError();
  VirtualPad pad{SDL_JoystickOpen(index), SDL_JoystickGetDeviceInstanceID(index)};
  EXPECT_NE(pad.joystick, nullptr) << SDL_GetError();
  plugged.push_back(pad);
  pump();
  return pad;
}

// Laid out like the common game controllers, so SDL reads it as one.
VirtualPad plugController(Uint16 product = 1) {
  return plugIn(SDL_JOYSTICK_TYPE_GAMECONTROLLER, product, SDL_CONTROLLER_AXIS_MAX,
                SDL_CONTROLLER_BUTTON_MAX, 0);
}

// A joystick SDL knows no layout for: two axes, one hat, sixteen buttons.
VirtualPad plugJoystick(Uint16 product = 2) {
  return plugIn(SDL_JOYSTICK_TYPE_UNKNOWN, product, 2, 16, 1);
}

void unplug(const VirtualPad& pad) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) != pad.id) continue;
    SDL_JoystickClose(pad.joystick);
    EXPECT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
    break;
  }
  std::erase_if(plugged, [&](const VirtualPad& p) { return p.id == pad.id; });
  pump();
}

void press(const VirtualPad& pad, int button, bool down = true) {
  SDL_JoystickSetVirtualButton(pad.joystick, button, down ? 1 : 0);
  pump();
}

void lean(const VirtualPad& pad, int axis, int value) {
  SDL_JoystickSetVirtualAxis(pad.joystick, axis, (Sint16)value);
  pump();
}

void hat(const VirtualPad& pad, Uint8 value) {
  SDL_JoystickSetVirtualHat(pad.joystick, 0, value);
  pump();
}

// Each test starts the platform afresh, so no slot remembers a pad of the
// test before.
class SdlPads : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy drivers must be asked for by name, or the backend refuses them.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(platformInit(), 0) << platformError();
  }
  void TearDown() override {
    while (!plugged.empty()) unplug(plugged.back());
    for (int pad = 1; pad <= 4; ++pad) EXPECT_EQ(padState(pad), 0) << "pad " << pad;
    platformShutdown();
  }
};

struct ButtonCase {
  int button;  // SDL_GameControllerButton
  int bits;
};

// Face buttons first (3 and 4 lay bombs and punch), Start on the pause bit.
TEST_F(SdlPads, ControllerButtonsSetTheirBits) {
  const VirtualPad pad = plugController();
  const ButtonCase cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton1},     {SDL_CONTROLLER_BUTTON_B, PadButton2},
      {SDL_CONTROLLER_BUTTON_X, PadButton3},     {SDL_CONTROLLER_BUTTON_Y, PadButton4},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x200},
      {SDL_CONTROLLER_BUTTON_BACK, 0x400},       {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x800},
      {SDL_CONTROLLER_BUTTON_START, PadPause},   {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x2000},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight}, {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
  };
  for (const ButtonCase& c : cases) {
    press(pad, c.button);
    EXPECT_EQ(padState(1), c.bits) << "button " << c.button;
    EXPECT_EQ(padState(PadKeyboardAndPad1), c.bits) << "button " << c.button;
    EXPECT_EQ(padState(2), 0);
    press(pad, c.button, false);
    EXPECT_EQ(padState(1), 0) << "button " << c.button << " released";
  }
}

struct AxisCase {
  int axis;
  int value;
  int bits;
};

// The left stick walks once it leans a third of the way; the triggers count
// as buttons 11 and 12 once pulled as far. A virtual trigger's whole raw
// range is its travel: -32768 is at rest and 0 pulled halfway.
TEST_F(SdlPads, ControllerStickAndTriggersPastTheDeadZone) {
  const VirtualPad pad = plugController();
  lean(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  lean(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  const AxisCase cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, PadLeft}, {SDL_CONTROLLER_AXIS_LEFTX, 32767, PadRight},
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, PadUp},   {SDL_CONTROLLER_AXIS_LEFTY, 32767, PadDown},
      {SDL_CONTROLLER_AXIS_LEFTX, -9000, 0},        {SDL_CONTROLLER_AXIS_LEFTY, 9000, 0},
      {SDL_CONTROLLER_AXIS_LEFTX, 12000, PadRight}, {SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 0x4000},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 0x8000},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -20000, 0},  // a sixth of the travel
  };
  for (const AxisCase& c : cases) {
    const bool trigger = c.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                         c.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    lean(pad, c.axis, c.value);
    EXPECT_EQ(padState(1), c.bits) << "axis " << c.axis << " at " << c.value;
    lean(pad, c.axis, trigger ? -32768 : 0);
  }
}

// Without a known layout the first two axes are the stick, the first hat
// the cross, and raw button i sets bit 0x10 << i.
TEST_F(SdlPads, RawJoystickAxesHatAndButtons) {
  const VirtualPad pad = plugJoystick();
  lean(pad, 0, -32768);
  EXPECT_EQ(padState(1), PadLeft);
  lean(pad, 0, 0);
  lean(pad, 1, 32767);
  EXPECT_EQ(padState(1), PadDown);
  lean(pad, 1, 0);
  hat(pad, SDL_HAT_RIGHTUP);
  EXPECT_EQ(padState(1), PadRight | PadUp);
  hat(pad, SDL_HAT_CENTERED);
  for (int button : {0, 2, 3, 8, 15}) {
    press(pad, button);
    EXPECT_EQ(padState(1), PadButton1 << button) << "raw button " << button;
    press(pad, button, false);
  }
}

// Pads take slots 1 to 4 in the order they come, and each pad's buttons show
// on its own slot only.
TEST_F(SdlPads, PadsAreNumberedInTheOrderTheyArrive) {
  const VirtualPad first = plugController(1);
  const VirtualPad second = plugJoystick(2);
  const VirtualPad third = plugController(3);
  press(second, 2);
  EXPECT_EQ(padState(1), 0);
  EXPECT_EQ(padState(2), PadButton3);
  EXPECT_EQ(padState(3), 0);
  press(second, 2, false);
  press(third, SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(padState(3), PadButton4);
  EXPECT_EQ(padState(PadKeyboardAndPad1), 0) << "the combined input reads pad 1 only";
  press(third, SDL_CONTROLLER_BUTTON_Y, false);
  press(first, SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(padState(PadKeyboardAndPad1), PadButton4);
  press(first, SDL_CONTROLLER_BUTTON_Y, false);
}

// A pad pulled out with a button down leaves nothing held behind, and the
// others keep their slots.
TEST_F(SdlPads, UnpluggingReleasesEverythingAndMovesNobody) {
  const VirtualPad first = plugController(1);
  const VirtualPad second = plugController(2);
  press(first, SDL_CONTROLLER_BUTTON_X);
  lean(first, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  ASSERT_EQ(padState(1), PadButton3 | PadRight);
  unplug(first);
  EXPECT_EQ(padState(1), 0);
  EXPECT_EQ(padState(PadKeyboardAndPad1), 0);
  press(second, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(padState(2), PadButton1) << "the second pad stays pad 2";
  press(second, SDL_CONTROLLER_BUTTON_A, false);
}

struct ReturnCase {
  const char* what;
  std::vector<int> unplugOrder;  // which of pads 1..3 go, in this order
  std::vector<int> replugOrder;  // which come back, in this order
};

// A pad that comes back gets the slot it had, whoever else went and came
// meanwhile, as long as its slot is free.
class PadReturns : public SdlPads, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(PadReturns, AReturningPadGetsItsSlotBack) {
  std::vector<VirtualPad> pads;
  for (Uint16 product = 1; product <= 3; ++product) pads.push_back(plugController(product));
  for (int n : GetParam().unplugOrder) unplug(pads[(size_t)n - 1]);
  for (int n : GetParam().replugOrder) pads[(size_t)n - 1] = plugController((Uint16)n);
  for (int n = 1; n <= 3; ++n) {
    press(pads[(size_t)n - 1], SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(padState(n), PadButton2) << "pad " << n << " after " << GetParam().what;
    press(pads[(size_t)n - 1], SDL_CONTROLLER_BUTTON_B, false);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replugging, PadReturns,
    ::testing::Values(ReturnCase{"one out and back", {1}, {1}},
                      ReturnCase{"two out, back in the other order", {1, 2}, {2, 1}},
                      ReturnCase{"all out, back last first", {1, 2, 3}, {3, 2, 1}},
                      ReturnCase{"the middle one out and back", {2}, {2}}),
    [](const ::testing::TestParamInfo<ReturnCase>& c) {
      std::string name = c.param.what;
      for (char& ch : name) {
        if (!std::isalnum((unsigned char)ch)) ch = '_';
      }
      return name;
    });

// A newcomer does not take the slot of a pad that is only away for a moment
// while another slot is free; with no other free slot it does.
TEST_F(SdlPads, NewcomerLeavesAnAbsentPadsSlotAlone) {
  const VirtualPad first = plugController(1);
  VirtualPad second = plugController(2);
  unplug(second);
  const VirtualPad newcomer = plugController(7);
  press(newcomer, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(padState(3), PadButton1) << "the newcomer took the first slot nobody waits for";
  press(newcomer, SDL_CONTROLLER_BUTTON_A, false);
  second = plugController(2);
  press(second, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(padState(2), PadButton1);
  press(second, SDL_CONTROLLER_BUTTON_A, false);
  (void)first;
}

// Only four pads are read. A fifth waits, and takes the slot of the first of
// the four to leave.
TEST_F(SdlPads, AFifthPadWaitsForAFreeSlot) {
  std::vector<VirtualPad> pads;
  for (Uint16 product = 1; product <= 5; ++product) pads.push_back(plugController(product));
  press(pads[4], SDL_CONTROLLER_BUTTON_A);
  for (int pad = 1; pad <= 4; ++pad) EXPECT_EQ(padState(pad), 0) << "pad " << pad;
  unplug(pads[2]);
  EXPECT_EQ(padState(3), PadButton1) << "the fifth pad took the free slot 3";
  press(pads[4], SDL_CONTROLLER_BUTTON_A, false);
}

}  // namespace
