#pragma once

#include <windows.h>

HWND ResultEdit(HWND dialog);

// Shows OutputText in the result edit or the big-screen window, and copies it
// when auto copy is on.
void showOutput(HWND dialog);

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
