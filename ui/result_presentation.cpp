#include "ui/result_presentation.h"

#include "engine/output_text.h"
#include "resources/resource_ids.h"
#include "ui/big_screen.h"
#include "ui/clipboard_copy.h"
#include "ui/program_state.h"

using namespace quorvel::engine;

HWND ResultEdit(HWND dialog) {
    return GetDlgItem(dialog, IDC_RESULT_EDIT);
}

void showOutput(HWND dialog) {
    if (!uiFlags.bigScreen) {
        SetWindowTextA(ResultEdit(dialog), OutputText);
        if (uiFlags.autoCopy) {
            copyAllToClipboard(ResultEdit(dialog));
        }
        return;
    }
    // A window already open shows the new passwords too: one click, one result in view.
    if (!uiFlags.bigScreenOpen) {
        openBigScreen();
    }
    // BigScreenEdit has a meaning only while the window is open, so this must follow
    // openBigScreen().
    SetWindowTextA(BigScreenEdit, OutputText);
    SetFocus(BigScreenEdit);
    if (uiFlags.autoCopy) {
        copyAllToClipboard(BigScreenEdit);
    }
}

HWND editTarget() {
    return uiFlags.bigScreenOpen ? BigScreenEdit : ResultEdit(MainDialog);
}

void toggleAutoCopy(HWND dialog) {
    uiFlags.autoCopy = !uiFlags.autoCopy;
    // The check mark is set from the flag, so the two agree after each toggle.
    SendMessageA(GetDlgItem(dialog, IDC_AUTO_COPY), BM_SETCHECK, uiFlags.autoCopy ? BST_CHECKED : BST_UNCHECKED, 0);
}

void toggleBigScreen(HWND) {
    // The box checks itself; the option takes effect at the next generation.
    uiFlags.bigScreen = !uiFlags.bigScreen;
}

namespace {

void focusAndSend(UINT message) {
    const HWND target = editTarget();
    SetFocus(target);
    SendMessageA(target, message, 0, 0);
}

}  // namespace

void undoInTarget(HWND) {
    focusAndSend(WM_UNDO);
}

void cutInTarget(HWND) {
    focusAndSend(WM_CUT);
}

void copyInTarget(HWND) {
    focusAndSend(WM_COPY);
}

void pasteInTarget(HWND) {
    focusAndSend(WM_PASTE);
}

void clearTarget(HWND) {
    const HWND target = editTarget();
    // 0 and -1 select the whole text; cutting it, rather than deleting it, leaves it on the
    // clipboard.
    SendMessageA(target, EM_SETSEL, 0, -1);
    SetFocus(target);
    SendMessageA(target, WM_CUT, 0, 0);
}

void selectAllInTarget(HWND) {
    const HWND target = editTarget();
    SetFocus(target);
    SendMessageA(target, EM_SETSEL, 0, -1);
}
