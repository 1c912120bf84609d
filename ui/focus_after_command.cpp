/*
 * Gives the focus to the big-screen edit if open, else back to its former window.
 */
#include "ui/focus_after_command.h"

#include "ui/program_state.h"

void restoreFocusAfterCommand(HWND focusBefore) {
    if (uiFlags.bigScreenOpen) {
        SetFocus(BigScreenEdit);
    } else if (IsWindow(focusBefore)) {
        SetFocus(focusBefore);
    }
}
