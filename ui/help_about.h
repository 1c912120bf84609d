#pragma once

#include <windows.h>

// Opens the help file beside the program at its contents.
void showHelp(HWND dialog);

// The about box; Yes opens the homepage in the user's browser.
void showAbout(HWND dialog);
