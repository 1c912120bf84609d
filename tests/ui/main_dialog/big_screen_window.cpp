/*
 * Opens, uses and closes the big-screen window by clicking its controls, handing the caller's
 * `where` on to the driver calls.
 */
#include "tests/ui/main_dialog/big_screen_window.h"

#include "resources/resource_ids.h"

HWND openBigScreen(const Quorvel& quorvel, std::source_location where) {
    // The click toggles an automatic check box, so a second call on the same dialog would uncheck
    // it.
    drive::click(quorvel.control(IDC_BIG_SCREEN, where), where);
    quorvel.generate(where);
    return quorvel.waitForBigScreen(where);
}

drive::TickSpan generateInBigScreen(HWND bigScreen, std::source_location where) {
    HWND button = drive::control(bigScreen, IDC_BIG_SCREEN_GENERATE, where);
    return drive::ticksAround([&] { drive::click(button, where); });
}

void closeBigScreen(HWND bigScreen, std::source_location where) {
    drive::click(drive::control(bigScreen, IDC_BIG_SCREEN_CLOSE, where), where);
    drive::waitUntil([&] { return !IsWindow(bigScreen); }, "the big-screen window to be destroyed",
                     drive::DefaultTimeout, where);
}
