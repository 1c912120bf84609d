/*
 * Finds a system dialog by its owner and reaches its text and buttons by control identifier,
 * leaving the waiting and the failures to the window search.
 */
#include "tests/ui/driver/system_dialogs.h"

#include "tests/ui/driver/controls.h"
#include "tests/ui/driver/window_search.h"

namespace drive {

namespace {

// The static control that holds a message box's text.
constexpr int MessageBoxTextId = 0xffff;

}  // namespace

HWND waitForOwnedDialog(HWND owner, Timeout timeout, std::source_location where) {
    return waitForWindow({.className = DialogClass, .owner = owner}, timeout, where);
}

std::string messageBoxText(HWND box, std::source_location where) {
    return windowText(control(box, MessageBoxTextId, where), where);
}

void answer(HWND dialog, int buttonId, std::source_location where) {
    // control fails first if the dialog has no such button.
    postClick(control(dialog, buttonId, where), where);
}

}  // namespace drive
