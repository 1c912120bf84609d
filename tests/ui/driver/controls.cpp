#include "tests/ui/driver/controls.h"

#include <vector>

#include "tests/ui/driver/window_search.h"

namespace drive {

LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::source_location where) {
    if (!IsWindow(window)) {
        fail("cannot send message " + std::to_string(message) + " to " + describe(window), where);
    }
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, static_cast<UINT>(SendTimeout.count()),
                             &result)) {
        fail(describe(window) + " did not answer message " + std::to_string(message) + " within "
                 + std::to_string(SendTimeout.count()) + " ms (error " + std::to_string(GetLastError())
                 + "); post what opens a modal box",
             where);
    }
    return static_cast<LRESULT>(result);
}

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::source_location where) {
    if (!PostMessageA(window, message, wParam, lParam)) {
        fail("cannot post message " + std::to_string(message) + " to " + describe(window) + " (error "
                 + std::to_string(GetLastError()) + ")",
             where);
    }
}

std::string windowText(HWND window, std::source_location where) {
    const auto length = static_cast<std::size_t>(send(window, WM_GETTEXTLENGTH, 0, 0, where));
    std::vector<char> text(length + 1, '\0');
    const auto copied = static_cast<std::size_t>(
        send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), where));
    return std::string(text.data(), copied);
}

void setWindowText(HWND window, const std::string& text, std::source_location where) {
    send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), where);
}

void waitForText(HWND window, const std::string& expected, Timeout timeout, std::source_location where) {
    std::string text;
    if (!pollUntil([&] { return (text = windowText(window, where)) == expected; }, timeout)) {
        fail("waited " + std::to_string(timeout.count()) + " ms for the text of " + describe(window) + " to be \""
                 + expected + "\"; it is \"" + text + "\"",
             where);
    }
}

void click(HWND button, std::source_location where) {
    send(button, BM_CLICK, 0, 0, where);
}

void postClick(HWND button, std::source_location where) {
    post(button, BM_CLICK, 0, 0, where);
}

void sendCommand(HWND window, int id, std::source_location where) {
    send(window, WM_COMMAND, MAKEWPARAM(id, 0), 0, where);
}

void postCommand(HWND window, int id, std::source_location where) {
    post(window, WM_COMMAND, MAKEWPARAM(id, 0), 0, where);
}

bool isChecked(HWND button, std::source_location where) {
    return send(button, BM_GETCHECK, 0, 0, where) == BST_CHECKED;
}

HWND focusedWindow(HWND window, std::source_location where) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
        fail("cannot read the focus of the thread of " + describe(window), where);
    }
    return info.hwndFocus;
}

Selection editSelection(HWND edit, std::source_location where) {
    Selection selection;
    send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start), reinterpret_cast<LPARAM>(&selection.end), where);
    return selection;
}

RECT windowRect(HWND window, std::source_location where) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) {
        fail("cannot read the rectangle of " + describe(window), where);
    }
    return rect;
}

RECT clientRectOnScreen(HWND window, std::source_location where) {
    RECT rect{};
    if (!GetClientRect(window, &rect)) {
        fail("cannot read the client area of " + describe(window), where);
    }
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace drive
