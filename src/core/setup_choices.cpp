/*
 * Defines the one shared rememberedSetup, which starts from SetupChoices' member defaults.
 */
#include "core/setup_choices.h"

SetupChoices rememberedSetup;
