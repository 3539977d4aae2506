/*
 * Defines the one shared sight choice, with high contrast off.
 */
#include "core/sight_choice.h"

SightChoice sightChoice;
