#pragma once

#include <windows.h>

#include <source_location>

namespace drive {

// Clicks the close box in `window`'s caption with the mouse (SendInput), as a
// person would. The close box must not be covered by another window.
void clickCloseBox(HWND window, std::source_location where = std::source_location::current());

}  // namespace drive
