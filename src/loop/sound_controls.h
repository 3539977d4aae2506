// The player's sound controls: a level for the music, one for the sound
// effects, and a mute, changed by keys in any scene and kept in the settings
// file. M mutes and unmutes; F5 and F6 turn the music down and up, F7 and F8
// the effects, 10 % a press (turning a level while muted unmutes). The keys
// are read from the devices, never from a replay's input, and change nothing
// the rules see: a replay plays the same whatever is pressed. A change shows
// for a second and a half, laid over whatever the scene drew (and kept out
// of what a recording remembers of the drawing).
#pragma once

#include "core/sound_choice.h"

// Shown frames a change stays on screen.
constexpr int SoundNoticeFrames = 90;

// Once per shown frame, after the scene has drawn: reads the keys, applies
// a change and draws the notice while it lasts.
void runSoundControls();
// The notice the last frame showed ("" when none): "MUSIC 70%", "EFFECTS 40%", "SOUND OFF".
const char* soundNotice();
// Back to the defaults, applied, with no key held and no notice.
void resetSoundControls();
