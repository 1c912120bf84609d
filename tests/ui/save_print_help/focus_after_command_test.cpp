// Where the keyboard focus goes after a save and after a cancelled print:
// into the big-screen window's edit while that window is open, otherwise
// back to where it was before the command.
//
// The test goes as a user does, all with the mouse: a click that puts the
// focus somewhere else, then a click on the command's toolbar button. The
// system takes input in the order it came, so the command starts only once
// the first click is over. A command posted as a message could come sooner:
// posted messages are taken before waiting input. Posted right after a press
// on the main dialog's caption, it would run inside the system's loop that
// moves a window by its caption; the save dialog would take that loop's
// button release, and after the save the loop would move the dialog with the
// next mouse move and activate it, taking the focus from the big-screen edit.
#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "tests/ui/driver/drive.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"
#include "tests/ui/save_print_help/generation.h"
#include "tests/ui/save_print_help/printed_pages.h"
#include "tests/ui/save_print_help/save_dialog.h"
#include "tests/ui/save_print_help/work_folder.h"

namespace {

enum class Command { Save, CancelledPrint };

struct FocusCase {
    const char* name;
    Command command;
    bool bigScreenOpen;
};

void PrintTo(const FocusCase& row, std::ostream* out) {
    *out << row.name;
}

class FocusAfterCommand : public testing::TestWithParam<FocusCase> {
protected:
    void SetUp() override {
        if (GetParam().command == Command::CancelledPrint) {
            // Without a printer the system shows no print-setup dialog to cancel.
            const PrinterSession session = readPrinterSession();
            if (!session.unavailable.empty()) {
                GTEST_SKIP() << session.unavailable;
            }
        }
    }
};

// The middle of a window's client area.
POINT middleOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

// Clicks the main dialog's caption, as a user switching windows would: the
// dialog becomes active and the focus goes back into it.
void clickCaption(HWND dialog) {
    const RECT frame = drive::windowRect(dialog);
    POINT point{(frame.left + frame.right) / 2,
                frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    if (drive::send(dialog, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) != HTCAPTION) {
        drive::fail("no caption of " + drive::describe(dialog) + " at " + std::to_string(point.x) + ","
                        + std::to_string(point.y),
                    std::source_location::current());
    }
    ScreenToClient(dialog, &point);
    drive::clickAt(dialog, point);
}

// Clicks the main dialog's toolbar button for `command` with the mouse.
void clickToolbarButton(const Quorvel& quorvel, int command) {
    drive::clickAt(quorvel.toolbar(), quorvel.toolbarButtonMiddle(command));
}

TEST_P(FocusAfterCommand, GoesWhereItBelongs) {
    WorkFolder folder;
    Quorvel quorvel;
    HWND expected = nullptr;
    Generation generation{};
    if (GetParam().bigScreenOpen) {
        const BigScreenGeneration shown = generateIntoBigScreen(quorvel, StartValues);
        generation = shown.generation;
        expected = shown.edit;
        // So that the focus before the command is not where it belongs after it.
        clickCaption(quorvel.dialog);
        drive::waitUntil([&] { return IsChild(quorvel.dialog, drive::focusedWindow(quorvel.dialog)) != FALSE; },
                         "the click on the caption to focus the main dialog");
    } else {
        generation = chooseAndGenerate(quorvel, StartValues);
        expected = quorvel.resultEdit();
        drive::clickAt(expected, middleOf(expected));
        drive::waitUntil([&] { return drive::focusedWindow(quorvel.dialog) == expected; },
                         "the click to focus ResultEdit");
    }

    if (GetParam().command == Command::Save) {
        const std::string path = folder.file("passwords.txt");
        clickToolbarButton(quorvel, IDM_SAVE);
        chooseFileName(waitForSaveDialog(quorvel), path);
        waitForSavedOutput(path, generation);
    } else {
        clickToolbarButton(quorvel, IDM_PRINT);
        answerPrintSetup(waitForPrintSetup(quorvel), IDCANCEL);
    }

    HWND focus = nullptr;
    const bool arrived = drive::pollUntil([&] { return (focus = drive::focusedWindow(quorvel.dialog)) == expected; },
                                          drive::DefaultTimeout);
    EXPECT_TRUE(arrived) << "the focus is on " << drive::describe(focus) << ", not on " << drive::describe(expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusAfterCommand,
                         testing::Values(FocusCase{"SaveWithBigScreenOpen", Command::Save, true},
                                         FocusCase{"CancelledPrintWithBigScreenOpen", Command::CancelledPrint, true},
                                         FocusCase{"SaveWithBigScreenClosed", Command::Save, false},
                                         FocusCase{"CancelledPrintWithBigScreenClosed", Command::CancelledPrint,
                                                   false}),
                         RowName());

}  // namespace
