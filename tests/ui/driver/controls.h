#pragma once

#include <windows.h>

#include <source_location>
#include <string>

#include "tests/ui/driver/failure.h"

namespace drive {

// How long a message sent to another program may take. A program that does
// not answer in time is most likely showing a modal box: such actions must be
// posted (postClick, postCommand) instead.
constexpr Timeout SendTimeout{10000};

// Sends `message` and returns the result; fails when the window does not answer within SendTimeout.
LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
             std::source_location where = std::source_location::current());

// Posts `message`, to be handled once the program gets to it; fails if it cannot be queued.
void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
          std::source_location where = std::source_location::current());

std::string windowText(HWND window, std::source_location where = std::source_location::current());
void setWindowText(HWND window, const std::string& text, std::source_location where = std::source_location::current());

// Waits until the text of `window` is `expected`; the failure names the text it had.
void waitForText(HWND window, const std::string& expected, Timeout timeout = DefaultTimeout,
                 std::source_location where = std::source_location::current());

// Clicks a button, check box or radio button and returns once the program has handled the click.
void click(HWND button, std::source_location where = std::source_location::current());

// Clicks without waiting for the program: for buttons that open a modal box.
void postClick(HWND button, std::source_location where = std::source_location::current());

// A menu or toolbar command: WM_COMMAND with notification code 0, handled before this returns.
void sendCommand(HWND window, int id, std::source_location where = std::source_location::current());

// The same command without waiting: for commands that open a modal box.
void postCommand(HWND window, int id, std::source_location where = std::source_location::current());

// BM_GETCHECK gives BST_CHECKED.
bool isChecked(HWND button, std::source_location where = std::source_location::current());

// The window with the keyboard focus in `window`'s thread, or nullptr when none has it.
HWND focusedWindow(HWND window, std::source_location where = std::source_location::current());

struct Selection {
    DWORD start = 0;
    DWORD end = 0;
    bool operator==(const Selection&) const = default;
};

// The selection of an edit control (EM_GETSEL); not limited to 65535 characters.
Selection editSelection(HWND edit, std::source_location where = std::source_location::current());

// In screen coordinates.
RECT windowRect(HWND window, std::source_location where = std::source_location::current());

// The client area of `window` in screen coordinates.
RECT clientRectOnScreen(HWND window, std::source_location where = std::source_location::current());

}  // namespace drive
