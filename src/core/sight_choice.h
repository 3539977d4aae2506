// The player's choice of how the game shows itself: high contrast marks every
// fighter with its number over its head all through play, as the countdown
// marks the human ones, so that fighters of like colours are never told apart
// by colour alone. Kept in the settings file and changed on the options
// page's sound and sight page; it changes what shows, never the match.
#pragma once

struct SightChoice {
  bool highContrast = false;
};

extern SightChoice sightChoice;
