// How the game's music volume (0..255) becomes the mixer's music volume
// (0..128). Kept apart from the SDL backend so that it can be tested without
// a mixer.
#pragma once

// The game's volume is read as a share of full power: half the volume is
// 3 dB quieter, a quarter 6 dB, and the battle music's 32 about 9 dB under
// full. A straight proportion would put 32 at 18 dB under full, where the
// music is lost below the effects it should sit under. Out-of-range volumes
// are clamped.
int mixerMusicVolume(int gameVolume);
