#pragma once

#include <windows.h>

#include <source_location>

namespace drive {

// Clicks the close box in `window`'s caption with the mouse (SendInput), as a
// person would. The close box must not be covered by another window.
void clickCloseBox(HWND window, std::source_location where = std::source_location::current());

// Clicks with the mouse at `point` of `window`'s client area, as a person
// would: on a toolbar button, for instance. No other window may cover the
// point. Returns once the click is queued; wait for what it does.
void clickAt(HWND window, POINT point, std::source_location where = std::source_location::current());

}  // namespace drive
