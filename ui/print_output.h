#pragma once

#include <windows.h>

// Prints OutputText on the printer the user picks: one page, or as many as the text needs.
void printOutput(HWND dialog);
