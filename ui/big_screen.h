#pragma once

#include <windows.h>

// Creates the big-screen window with its children; afterwards BigScreenEdit
// exists and uiFlags.bigScreenOpen is set.
void openBigScreen();

LRESULT CALLBACK bigScreenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
