// Pieces shared by the two backends that the game itself never sees.
#pragma once

#include <cstdint>
#include <string>

// The folder the game's "DATA\..." and "BGM\..." names are resolved against.
// By default the folder that holds the running program.
void setGameRoot(const std::string& folder);
const std::string& gameRoot();
// The full path of a file of the game ("DATA/bomb.png", "game-font.ttf"):
// beside the program when it is there, else in the installed data folder
// <folder of the program>/../share/quentariso, else (missing everywhere) its
// path in whichever of the two holds the game's DATA folder (beside the
// program when neither does), for the error message.
std::string findGameFile(const std::string& relative);
// Releases the text renderer's font.
void closeTextFont();
// Checks the game's font file now rather than at the first text: a damaged
// font is named at start-up even in a game that writes no text. The font
// library itself starts with the first text, if any.
void checkTextFont();
// Draws text into the back buffer.
void renderText(int x, int y, const char* text, unsigned int colour);
// Each backend hears of every drawText (the headless one records it).
void noteText(int x, int y, const char* text, unsigned int colour, unsigned int edgeColour);
// Each backend hears of every file of the game that could not be loaded,
// once, and why (the window backend tells the user on stderr; the headless
// one keeps a list for the tests). Reached through noteBrokenFile.
void noteMissingFile(const char* path, const char* reason);
// Each backend's own devices: whether a key is held, and a joypad's bits
// (1 to 4). keyHeld and padState read these unless a replay replaced them.
int deviceKeyHeld(int scanCode);
// Every held key at once, one bit per scan code (deviceInput's share).
void deviceKeys(uint32_t keys[8]);
int deviceJoypadBits(int pad);
// Pad bits set by the keyboard under the current key bindings.
int keyboardPadBits();
struct InputFrame;
// The frame keyHeld and padState read instead of the devices, or nullptr.
const InputFrame* replacedFrame();
// Grows with every replaceInput: a frame read under one number is the same
// frame until the number changes.
unsigned replacedFrameNumber();
// Back to the default key of every pad bit.
void resetPadKeys();
// Frames played again (beginPlayedFrame): nothing is presented and the music
// is left alone while this is true.
bool playingAgain();
// Whether a sound asked for now is heard: once per frame in the ledger, and
// never while playing a frame again that the ledger no longer holds.
bool hearSoundNow(int handle);
// What musicPlaying answers: the device's answer, except that a frame played
// again hears what the frame heard the first time.
int musicAnswer(int deviceAnswer);
