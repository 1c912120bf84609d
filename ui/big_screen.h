#pragma once

#include <windows.h>

// The big-screen window and its edit; meaningful while uiFlags.bigScreenOpen is set.
extern HWND BigScreenWindow;
extern HWND BigScreenEdit;

// Creates the window with its children; afterwards BigScreenEdit exists.
void openBigScreen();

LRESULT CALLBACK bigScreenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
