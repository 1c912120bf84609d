/*
 * Starts quorvel.exe for one test and drives it through the `drive` helpers. The constructor
 * launches the program and waits for its main dialog; members then find controls from that stored
 * handle, and big-screen windows by caption, class and process id. The free functions take a
 * big-screen handle that the caller already holds.
 */
#include "quorvel_program.h"

#include "resource_ids.h"

namespace {

HWND waitForMainDialog(const drive::Program& program) {
    return drive::waitForWindow(
        {.caption = MainDialogCaption, .className = drive::DialogClass, .processId = program.id()});
}

}  // namespace

// `program` must stay declared before `dialog`: members are initialised in declaration order, and
// the wait needs the process id of the started program.
Quorvel::Quorvel() : program(QUORVEL_PATH), dialog(waitForMainDialog(program)) {}

HWND Quorvel::control(int id, std::source_location where) const {
    return drive::control(dialog, id, where);
}

std::string Quorvel::resultText(std::source_location where) const {
    return drive::windowText(control(IDC_RESULT_EDIT, where), where);
}

drive::TickSpan Quorvel::generate(std::source_location where) const {
    // Looked up before the first tick reading, so the search doesn't widen the span.
    HWND button = control(IDC_GENERATE, where);
    return drive::ticksAround([&] { drive::click(button, where); });
}

std::vector<HWND> Quorvel::bigScreens() const {
    return drive::findWindows({.caption = BigScreenCaption, .className = BigScreenClass, .processId = program.id()});
}

HWND Quorvel::waitForBigScreen(std::source_location where) const {
    return drive::waitForWindow(
        {.caption = BigScreenCaption, .className = BigScreenClass, .processId = program.id()},
        drive::DefaultTimeout, where);
}

HWND bigScreenEdit(HWND bigScreen, std::source_location where) {
    return drive::control(bigScreen, IDC_BIG_SCREEN_EDIT, where);
}

drive::TickSpan generateInBigScreen(HWND bigScreen, std::source_location where) {
    HWND button = drive::control(bigScreen, IDC_BIG_SCREEN_GENERATE, where);
    return drive::ticksAround([&] { drive::click(button, where); });
}

void closeBigScreen(HWND bigScreen, std::source_location where) {
    drive::click(drive::control(bigScreen, IDC_BIG_SCREEN_CLOSE, where), where);
    // IsWindow turns false on destruction, not on hiding, so a window that is merely hidden keeps
    // this waiting.
    drive::waitUntil([&] { return !IsWindow(bigScreen); }, "the big-screen window to be destroyed",
                     drive::DefaultTimeout, where);
}
