#pragma once

#include <windows.h>

// Asks for a file name and writes OutputText there, byte for byte.
void saveOutput(HWND dialog);
