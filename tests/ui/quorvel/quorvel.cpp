#include "tests/ui/quorvel/quorvel.h"

#include <commctrl.h>

#include <string>

#include "resources/resource_ids.h"

namespace {

constexpr const char* QuorvelPath = QUORVEL_PATH;

HWND waitForMainDialog(const drive::Program& program, std::source_location where) {
    return drive::waitForWindow(
        {.caption = MainDialogCaption, .className = drive::DialogClass, .processId = program.id()},
        drive::DefaultTimeout, where);
}

// Shared by the search and the wait so that both look for the same windows; the process id keeps
// out those of another running instance.
drive::WindowQuery bigScreenOf(const drive::Program& program) {
    return {.caption = BigScreenCaption, .className = BigScreenClass, .processId = program.id()};
}

}  // namespace

// The dialog wait uses the process id, so `program` has to remain declared ahead of `dialog`.
Quorvel::Quorvel(const std::string& workingDirectory, std::source_location where)
    : program(QuorvelPath, "", workingDirectory, where), dialog(waitForMainDialog(program, where)) {}

HWND Quorvel::control(int id, std::source_location where) const {
    return drive::control(dialog, id, where);
}

HWND Quorvel::resultEdit(std::source_location where) const {
    return control(IDC_RESULT_EDIT, where);
}

HWND Quorvel::toolbar(std::source_location where) const {
    return control(IDC_TOOLBAR, where);
}

POINT Quorvel::toolbarButtonMiddle(int command, std::source_location where) const {
    const HWND bar = toolbar(where);
    const LRESULT index = drive::send(bar, TB_COMMANDTOINDEX, command, 0, where);
    RECT rect{};
    if (index < 0 || !drive::sendWithStructure(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), rect, where)) {
        drive::fail("the toolbar has no button for command " + std::to_string(command), where);
    }
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string Quorvel::resultText(std::source_location where) const {
    return drive::windowText(resultEdit(where), where);
}

drive::TickSpan Quorvel::generate(std::source_location where) const {
    // Found before the ticks are read, which keeps the span, and so the number of candidate texts,
    // small.
    HWND button = control(IDC_GENERATE, where);
    return drive::ticksAround([&] { drive::click(button, where); });
}

std::vector<HWND> Quorvel::bigScreens() const {
    return drive::findWindows(bigScreenOf(program));
}

HWND Quorvel::waitForBigScreen(std::source_location where) const {
    return drive::waitForWindow(bigScreenOf(program), drive::DefaultTimeout, where);
}

std::string takeFailureReport(HWND owner, std::source_location where) {
    HWND report = drive::waitForOwnedDialog(owner, drive::DefaultTimeout, where);
    const std::string caption = drive::windowText(report, where);
    // Checked before the box is answered, since `owner` may also own a box that is not a failure
    // report.
    if (caption != MainDialogCaption) {
        drive::fail("the box owned by " + drive::describe(owner) + " is \"" + caption + "\", not the program's report",
                    where);
    }
    // The text has to be read while the box still exists, so this comes before the answer.
    const std::string text = drive::messageBoxText(report, where);
    drive::answer(report, IDOK, where);
    // Waits for the box to go, so that the caller's next step doesn't run into it.
    drive::waitUntilGone(report, drive::DefaultTimeout, where);
    return text;
}

HWND bigScreenEdit(HWND bigScreen, std::source_location where) {
    return drive::control(bigScreen, IDC_BIG_SCREEN_EDIT, where);
}
