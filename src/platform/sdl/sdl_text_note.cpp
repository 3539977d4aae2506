#include "platform/internal.h"

// The real window has nothing to remember about text.
void noteText(int, int, const char*, unsigned int, unsigned int) {}
