// The sound and sight page, opened with F4 from the options page of a game
// of this machine alone: the music's level, the effects' level and the
// sound on or off (as the M and F5 to F8 keys change them anywhere), and
// high contrast on or off, changed with left and right. What it changes is
// what the player hears and sees, never the match: a recording or a replay
// never offers it.
#pragma once

enum SoundRow { SoundRowMusic, SoundRowEffects, SoundRowOn, SoundRowContrast, SoundRows };

// Whether F4 opens the page: off until start-up offers it.
void offerSoundPage(bool on);
// One frame of the options page's sound: opens the page on a fresh F4 when
// `optionsShown`, and while it is open runs and draws it. True when the page
// took the frame (the menu then neither reads nor draws).
bool runSoundPage(bool optionsShown);
bool soundPageOpen();
// Closes the page at once (a test, or the menu left).
void closeSoundPage();
