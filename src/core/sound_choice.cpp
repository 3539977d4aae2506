/*
 * Keeps the chosen levels through a mute, sending the platform zeros.
 */
#include "core/sound_choice.h"

#include "platform/platform.h"

SoundChoice soundChoice;

void applySoundChoice(const SoundChoice& choice) {
  soundChoice = choice;
  setSoundLevels(choice.muted ? 0 : choice.music, choice.muted ? 0 : choice.effects);
}
