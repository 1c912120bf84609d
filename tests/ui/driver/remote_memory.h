#pragma once

#include <windows.h>

#include <cstddef>
#include <source_location>

namespace drive {

// Sends `message` whose lParam points to `size` bytes at `buffer` (a RECT, a
// TBBUTTON ...) to a window of another process. The system copies such
// structures across processes only for its own standard messages, so the
// bytes are copied into the window's process for the call and back after it.
LRESULT sendWithBuffer(HWND window, UINT message, WPARAM wParam, void* buffer, std::size_t size,
                       std::source_location where = std::source_location::current());

template <typename Structure>
LRESULT sendWithStructure(HWND window, UINT message, WPARAM wParam, Structure& structure,
                          std::source_location where = std::source_location::current()) {
    return sendWithBuffer(window, message, wParam, &structure, sizeof structure, where);
}

}  // namespace drive
