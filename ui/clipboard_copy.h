#pragma once

#include <windows.h>

// Selects the whole text of `edit` and has the edit copy it; the edit keeps
// the focus and the selection. When the clipboard did not change (another
// program holds it open), the user is told: they would paste an older text.
void copyAllToClipboard(HWND edit);
