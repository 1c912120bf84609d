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

// The same click as the messages the mouse would bring `window` (button down,
// button up at `point`), posted to it directly. Under Wine a click through the
// input system is now and then lost on its way through the X server; this one
// is not. Returns once both are queued: wait for what the click does (a
// message sent afterwards would be handled before them, so it tells nothing).
void postClickAt(HWND window, POINT point, std::source_location where = std::source_location::current());

}  // namespace drive
