#pragma once

#include <windows.h>

// Where the focus goes after a save or a print: to the big-screen edit while
// that window is open, otherwise back where it was before the command.
void restoreFocusAfterCommand(HWND focusBefore);
