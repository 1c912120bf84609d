#pragma once

#include <windows.h>

// Creates the big-screen window with its children; afterwards BigScreenEdit
// exists and uiFlags.bigScreenOpen is set.
void openBigScreen();
