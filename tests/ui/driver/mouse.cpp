#include "mouse.h"

#include <optional>
#include <string>

#include "controls.h"
#include "failure.h"
#include "window_search.h"

namespace drive {

namespace {

bool isCloseBox(HWND window, POINT point, std::source_location where) {
    return send(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y), where) == HTCLOSE;
}

// The first point of the close box met when scanning the caption's right end
// row by row, from the right edge inwards.
std::optional<POINT> findCloseBox(HWND window, std::source_location where) {
    const RECT frame = windowRect(window, where);
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    for (LONG y = frame.top; y < frame.top + captionHeight; ++y) {
        for (LONG x = frame.right - 1; x > frame.right - 2 * captionHeight; --x) {
            if (isCloseBox(window, {x, y}, where)) {
                return POINT{x, y};
            }
        }
    }
    return std::nullopt;
}

// The middle of the close box whose top right point is `corner`.
POINT middleOfCloseBox(HWND window, POINT corner, std::source_location where) {
    POINT left = corner;
    while (isCloseBox(window, {left.x - 1, left.y}, where)) {
        --left.x;
    }
    POINT bottom = corner;
    while (isCloseBox(window, {bottom.x, bottom.y + 1}, where)) {
        ++bottom.y;
    }
    return {(left.x + corner.x) / 2, (corner.y + bottom.y) / 2};
}

// SendInput's absolute coordinates: 0 to 65535 across the screen, rounded up
// so that they map back to the same pixel.
LONG absoluteCoordinate(LONG pixel, int screenSize) {
    return static_cast<LONG>((static_cast<LONGLONG>(pixel) * 65536 + screenSize - 1) / screenSize);
}

// Moves the mouse to `point` and presses and releases its left button there.
// The position travels with the press: after a separate SetCursorPos the
// press may still land where the mouse was before (on the close box of the
// previous test's dialog, say).
void clickOnScreen(POINT point, const std::string& what, const std::source_location& where) {
    INPUT press[2]{};
    press[0].type = INPUT_MOUSE;
    press[0].mi.dx = absoluteCoordinate(point.x, GetSystemMetrics(SM_CXSCREEN));
    press[0].mi.dy = absoluteCoordinate(point.y, GetSystemMetrics(SM_CYSCREEN));
    press[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    press[1].type = INPUT_MOUSE;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    if (SendInput(2, press, sizeof(INPUT)) != 2) {
        fail("cannot click " + what, where);
    }
}

}  // namespace

void clickCloseBox(HWND window, std::source_location where) {
    const std::optional<POINT> corner = findCloseBox(window, where);
    if (!corner) {
        fail(describe(window) + " has no close box", where);
    }
    const POINT middle = middleOfCloseBox(window, *corner, where);
    HWND underMouse = WindowFromPoint(middle);
    if (underMouse != window) {
        fail("the close box of " + describe(window) + " is covered by " + describe(underMouse), where);
    }
    clickOnScreen(middle, "the close box of " + describe(window), where);
}

void clickAt(HWND window, POINT point, std::source_location where) {
    POINT onScreen = point;
    ClientToScreen(window, &onScreen);
    HWND underMouse = WindowFromPoint(onScreen);
    if (underMouse != window) {
        fail("the point " + std::to_string(point.x) + "," + std::to_string(point.y) + " of " + describe(window)
                 + " is covered by " + describe(underMouse),
             where);
    }
    clickOnScreen(onScreen, describe(window), where);
}

}  // namespace drive
