#pragma once

#include <windows.h>

#include <source_location>

namespace drive {

// Presses and releases `virtualKey` for `window`: the key messages are posted
// to the window that has the keyboard focus in `window`'s thread (or to
// `window` when none has it), where the keyboard would deliver them, and the
// program's message loop handles them as typed keys (Esc, Tab, Enter ...).
void pressKey(HWND window, WORD virtualKey, std::source_location where = std::source_location::current());

// The same with Alt held, as system keys: pressAltKey(dialog, VK_F4) is Alt+F4.
void pressAltKey(HWND window, WORD virtualKey, std::source_location where = std::source_location::current());

}  // namespace drive
