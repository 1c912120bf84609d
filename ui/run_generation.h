#pragma once

#include <windows.h>

// The generation both generate buttons run: reads the tick count, empties
// `edit` (the one the passwords will replace) and fills OutputText from the
// current settings. Showing the result is the caller's part.
void runGeneration(HWND edit);
