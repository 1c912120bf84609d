#include "tests/ui/driver/keys.h"

#include "tests/ui/driver/controls.h"

namespace drive {

namespace {

// The bits of a key message's lParam.
constexpr LPARAM RepeatCountOne = 1;
constexpr int ScanCodeShift = 16;
constexpr LPARAM AltHeld = LPARAM{1} << 29;
constexpr LPARAM WasDown = LPARAM{1} << 30;
constexpr LPARAM BeingReleased = LPARAM{1} << 31;

HWND keyboardTarget(HWND window, std::source_location where) {
    HWND focus = focusedWindow(window, where);
    return focus != nullptr ? focus : window;
}

LPARAM keyData(WORD virtualKey) {
    return RepeatCountOne | (static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << ScanCodeShift);
}

}  // namespace

void pressKey(HWND window, WORD virtualKey, std::source_location where) {
    HWND target = keyboardTarget(window, where);
    post(target, WM_KEYDOWN, virtualKey, keyData(virtualKey), where);
    post(target, WM_KEYUP, virtualKey, keyData(virtualKey) | WasDown | BeingReleased, where);
}

void pressAltKey(HWND window, WORD virtualKey, std::source_location where) {
    HWND target = keyboardTarget(window, where);
    post(target, WM_SYSKEYDOWN, virtualKey, keyData(virtualKey) | AltHeld, where);
    post(target, WM_SYSKEYUP, virtualKey, keyData(virtualKey) | AltHeld | WasDown | BeingReleased, where);
}

}  // namespace drive
