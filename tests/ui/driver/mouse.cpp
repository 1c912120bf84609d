#include "tests/ui/driver/mouse.h"

#include <optional>
#include <string>

#include "tests/ui/driver/controls.h"
#include "tests/ui/driver/failure.h"
#include "tests/ui/driver/window_search.h"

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

INPUT mouseInput(POINT point, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = absoluteCoordinate(point.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = absoluteCoordinate(point.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return input;
}

// Moves the mouse to `point` and presses and releases its left button there.
// The mouse is moved first and the press waits until the system has the
// mouse there: a press sent with the move is now and then lost under Wine.
// The position also travels with the press and the release: after a separate
// SetCursorPos alone the press may land where the mouse was before (on the
// close box of the previous test's dialog, say).
void clickOnScreen(POINT point, const std::string& what, const std::source_location& where) {
    INPUT move = mouseInput(point, 0);
    if (SendInput(1, &move, sizeof(INPUT)) != 1) {
        fail("cannot move the mouse to " + what, where);
    }
    waitUntil(
        [&] {
            POINT cursor{};
            return GetCursorPos(&cursor) && cursor.x == point.x && cursor.y == point.y;
        },
        "the mouse over " + what, DefaultTimeout, where);
    INPUT press[2]{mouseInput(point, MOUSEEVENTF_LEFTDOWN), mouseInput(point, MOUSEEVENTF_LEFTUP)};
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

void postClickAt(HWND window, POINT point, std::source_location where) {
    const LPARAM position = MAKELPARAM(point.x, point.y);
    post(window, WM_LBUTTONDOWN, MK_LBUTTON, position, where);
    post(window, WM_LBUTTONUP, 0, position, where);
}

}  // namespace drive
