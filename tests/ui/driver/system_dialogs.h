#pragma once

#include <windows.h>

#include <source_location>
#include <string>

#include "tests/ui/driver/failure.h"

namespace drive {

// The class of the system's dialogs: message boxes, the save and print dialogs.
inline constexpr const char* DialogClass = "#32770";

// Waits for the one system dialog owned by `owner`: a message box a program
// shows, or the question a save dialog asks. The owner tells apart boxes that
// share a caption.
HWND waitForOwnedDialog(HWND owner, Timeout timeout = DefaultTimeout,
                        std::source_location where = std::source_location::current());

// The message of a message box.
std::string messageBoxText(HWND box, std::source_location where = std::source_location::current());

// Answers a system dialog with its button `buttonId` (IDOK, IDYES, IDNO, ...).
// Posted, since the answer may open the next box before the click returns.
void answer(HWND dialog, int buttonId, std::source_location where = std::source_location::current());

}  // namespace drive
