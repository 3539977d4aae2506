// Pieces shared by the two backends that the game itself never sees.
#pragma once

#include <string>

// The folder the game's "DATA\..." and "BGM\..." names are resolved against.
// By default the folder that holds the running program.
void setGameRoot(const std::string& folder);
const std::string& gameRoot();
// Releases the text renderer's font.
void closeTextFont();
// Draws text into the back buffer.
void renderText(int x, int y, const char* text, unsigned int colour);
// Each backend hears of every drawText (the headless one records it).
void noteText(int x, int y, const char* text, unsigned int colour, unsigned int edgeColour);
// Pad bits set by the keyboard under the current key bindings.
int keyboardPadBits();
// Back to the default key of every pad bit.
void resetPadKeys();
