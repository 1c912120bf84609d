#include "clipboard_copy.h"

#include "failure_report.h"

void copyAllToClipboard(HWND edit) {
    // The program never opens the clipboard itself; the sequence number tells
    // whether the edit's copy reached it.
    const DWORD before = GetClipboardSequenceNumber();
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    SendMessageA(edit, WM_COPY, 0, 0);
    if (GetClipboardSequenceNumber() != before || GetWindowTextLengthA(edit) == 0) {
        return;
    }
    reportFailure(GetAncestor(edit, GA_ROOT),
                  {"The passwords were not copied to the clipboard: another program may be holding it.\n\n"
                   "The clipboard still holds what it held before. The passwords stay selected; "
                   "copy them again (Ctrl+C) once the clipboard is free."});
    SetFocus(edit);
}
