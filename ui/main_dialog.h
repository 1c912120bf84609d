#pragma once

#include <windows.h>

// The main dialog, kept for the commands that address its controls from elsewhere.
extern HWND MainDialog;

// The large font of both result edits; made once, kept until the process ends.
extern HFONT ResultFont;

INT_PTR CALLBACK mainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
