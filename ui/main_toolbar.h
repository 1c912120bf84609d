#pragma once

#include <windows.h>

// Makes MainToolbar along the top of the dialog; null when it cannot be made.
HWND createMainToolbar(HWND dialog);
