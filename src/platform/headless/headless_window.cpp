// The headless backend has no window; it keeps the player's window choice so
// that what start-up chose is what shut-down reports.
#include "platform/platform.h"

namespace {

WindowChoice chosen;

}  // namespace

void choosePlayerWindow(const WindowChoice& choice) { chosen = choice; }

WindowChoice playerWindow() { return chosen; }
