#pragma once

#include <windows.h>

struct UiFlags {
    bool autoCopy;       // copy each new result to the clipboard
    bool bigScreen;      // show results from the main dialog in the big-screen window
    bool bigScreenOpen;  // the big-screen window exists
};

extern UiFlags uiFlags;

HWND ResultEdit(HWND dialog);

// Empties the main dialog's result edit before a generation.
void clearResultEdit(HWND dialog);

// Shows OutputText in the result edit or the big-screen window, and copies it
// when auto copy is on.
void showOutput(HWND dialog);

// Selects the whole text of `edit` and copies it; the edit keeps the focus.
void copyAllToClipboard(HWND edit);

// The edit the edit commands address: the big screen's while it is open.
HWND editTarget();

// The two check boxes.
void toggleAutoCopy(HWND dialog);
void toggleBigScreen(HWND dialog);

// The six edit commands, on editTarget().
void undoInTarget(HWND dialog);
void cutInTarget(HWND dialog);
void copyInTarget(HWND dialog);
void pasteInTarget(HWND dialog);
void clearTarget(HWND dialog);
void selectAllInTarget(HWND dialog);
