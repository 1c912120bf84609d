#pragma once

#include <windows.h>

// Prints OutputText on one page of the printer the user picks.
void printOutput(HWND dialog);
