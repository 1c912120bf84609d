#include "ui/clipboard_copy.h"

#include "ui/failure_report.h"

namespace {

// The program never opens the clipboard itself, so it tells from the outside
// whether the edit's copy got there: the clipboard changed (its sequence
// number) and the edit owns it now. Wine's edit counts one change even when
// its copy finds the clipboard held, hence the owner too.
bool copied(HWND edit, DWORD sequenceBefore) {
    return GetClipboardSequenceNumber() != sequenceBefore && GetClipboardOwner() == edit;
}

}  // namespace

void copyAllToClipboard(HWND edit) {
    const DWORD sequenceBefore = GetClipboardSequenceNumber();
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    SendMessageA(edit, WM_COPY, 0, 0);
    // An empty edit has nothing to copy.
    if (copied(edit, sequenceBefore) || GetWindowTextLengthA(edit) == 0) {
        return;
    }
    reportFailure(GetAncestor(edit, GA_ROOT),
                  {"The passwords were not copied to the clipboard: another program may be holding it.\n\n"
                   "The clipboard still holds what it held before. The passwords stay selected: "
                   "press Ctrl+C to copy them once the clipboard is free."});
    SetFocus(edit);
}
