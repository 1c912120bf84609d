#include "focus_after_command.h"

#include "big_screen.h"
#include "result_presentation.h"

void restoreFocusAfterCommand(HWND focusBefore) {
    if (uiFlags.bigScreenOpen) {
        SetFocus(BigScreenEdit);
    } else if (IsWindow(focusBefore)) {
        SetFocus(focusBefore);
    }
}
