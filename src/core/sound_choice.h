// The player's sound choice: a level for the music, one for the sound
// effects, and a mute, kept in the settings file and changed by the sound
// controls' keys (loop/sound_controls.h) and the options page's sound page.
#pragma once

struct SoundChoice {
  int music = 100;    // 0 to 100, in steps of SoundStep
  int effects = 100;
  bool muted = false;
};
constexpr int SoundStep = 10;

// What the player chose; the settings file reads it at start-up and writes it.
extern SoundChoice soundChoice;

// Hands `choice` to the platform (a mute silences both) and keeps it.
void applySoundChoice(const SoundChoice& choice);
