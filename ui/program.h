#pragma once

#include <windows.h>

// The program's own module, taken once at start.
extern HINSTANCE programInstance;
