// The keys page, opened with F2 from the options page of a game of this
// machine alone: each key set's six keys and each joypad's bomb and punch
// buttons, chosen one at a time (the key pressed next becomes the chosen
// row's; a key another row had goes to that row in exchange, so no key is
// ever two rows'). Escape, the F keys, Enter, Backspace, Space and M are
// the game's own and never a set's. What it changes is the key map, never
// the match: a recording or a replay never offers it.
#pragma once

// Whether F2 opens the page: off until start-up offers it.
void offerKeysPage(bool on);
// One frame of the options page's keys: opens the page on a fresh F2 when
// `optionsShown`, and while it is open runs and draws it. True when the page
// took the frame (the menu then neither reads nor draws).
bool runKeysPage(bool optionsShown);
bool keysPageOpen();
// Closes the page at once (a test, or the menu left).
void closeKeysPage();
