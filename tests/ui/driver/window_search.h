#pragma once

#include <windows.h>

#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "tests/ui/driver/failure.h"

namespace drive {

// Which top-level windows to look for; a field left empty matches any window.
struct WindowQuery {
    std::optional<std::string> caption = std::nullopt;    // the whole caption, exactly
    std::optional<std::string> className = std::nullopt;  // e.g. "#32770": dialogs, message boxes
    DWORD processId = 0;                   // e.g. Program::id()
    HWND owner = nullptr;                  // the window that owns it (GW_OWNER)
};

// "a window \"Quorvel\" of class #32770 of process 12": for messages.
std::string describe(const WindowQuery& query);

// "window 0x1234 \"Quorvel\" (#32770)": for messages.
std::string describe(HWND window);

// The visible top-level windows that match now.
std::vector<HWND> findWindows(const WindowQuery& query);

// Waits until exactly one visible top-level window matches and returns it.
// A window counts only once visible: a dialog is found before its
// initialisation has ended, and becomes visible after it. Two matches fail
// the wait, since a test that cannot tell its window apart tests nothing.
HWND waitForWindow(const WindowQuery& query, Timeout timeout = DefaultTimeout,
                   std::source_location where = std::source_location::current());

// Waits until `window` is destroyed or hidden.
void waitUntilGone(HWND window, Timeout timeout = DefaultTimeout,
                   std::source_location where = std::source_location::current());

// The child of `dialog` with identifier `id`; fails if there is none.
HWND control(HWND dialog, int id, std::source_location where = std::source_location::current());

}  // namespace drive
