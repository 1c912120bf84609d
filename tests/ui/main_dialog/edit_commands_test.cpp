// The six edit commands, sent as the menu and the toolbar send them: they act
// on the result edit, or on the big screen's edit while that window is open,
// whatever "Use big screen" says.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/ui/main_dialog/big_screen_window.h"
#include "tests/ui/main_dialog/clipboard_sentinel.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"

namespace {

constexpr const char* Sample = "abcdefghij";
constexpr const char* OtherSample = "the other edit keeps this";

struct Targets {
    HWND target;
    HWND other;  // the edit that the commands must leave alone, if there is one
};

struct Situation {
    const char* name;
    Targets (*prepare)(const Quorvel& quorvel);
};

// Each `prepare` brings a freshly started program into its state and names the edit that the
// commands must reach. A null `other` means that there is no second edit to watch.
const Situation Situations[] = {
    {"BigScreenNeverOpened", [](const Quorvel& quorvel) { return Targets{quorvel.resultEdit(), nullptr}; }},
    {"BigScreenOpen",
     [](const Quorvel& quorvel) {
         return Targets{bigScreenEdit(openBigScreen(quorvel)), quorvel.resultEdit()};
     }},
    {"BigScreenOpenUseBigScreenUnchecked",
     [](const Quorvel& quorvel) {
         // The edit is looked up while the window is known to be open. The second generation then
         // runs with the box unchecked and the window still there, and the commands must go on
         // reaching the window's edit.
         const HWND edit = bigScreenEdit(openBigScreen(quorvel));
         drive::click(quorvel.control(IDC_BIG_SCREEN));
         quorvel.generate();
         return Targets{edit, quorvel.resultEdit()};
     }},
    {"BigScreenClosedUseBigScreenChecked",
     [](const Quorvel& quorvel) {
         // Closing the window leaves the box checked, so the target is the result edit again
         // although the big screen is still chosen.
         closeBigScreen(openBigScreen(quorvel));
         return Targets{quorvel.resultEdit(), nullptr};
     }},
};

void PrintTo(const Situation& situation, std::ostream* out) {
    *out << situation.name;
}

// One command or two on the target holding Sample with `selection`.
struct EditStep {
    const char* name;
    std::vector<int> commands;
    drive::Selection selection;
    std::string clipboardBefore;
    std::string textAfter;
    std::string clipboardAfter;
    // Empty where the selection is not compared, as after the undo.
    std::optional<drive::Selection> selectionAfter;
};

// Positions count characters from 0, and the end is exclusive. Cutting {2, 7} takes "cdefg" out of
// "abcdefghij", leaves "abhij" and puts the caret at 2; pasting "XY" over the same selection gives
// "abXYhij" with the caret at 4.
const EditStep EditSteps[] = {
    {"SelectAll", {IDM_SELECT_ALL}, {3, 3}, ClipboardSentinel, Sample, ClipboardSentinel, drive::Selection{0, 10}},
    {"Copy", {IDM_COPY}, {2, 7}, ClipboardSentinel, Sample, "cdefg", drive::Selection{2, 7}},
    {"Cut", {IDM_CUT}, {2, 7}, ClipboardSentinel, "abhij", "cdefg", drive::Selection{2, 2}},
    {"UndoAfterCut", {IDM_CUT, IDM_UNDO}, {2, 7}, ClipboardSentinel, Sample, "cdefg", std::nullopt},
    {"PasteAtTheCaret", {IDM_PASTE}, {4, 4}, "XY", "abcdXYefghij", "XY", drive::Selection{6, 6}},
    {"PasteOverTheSelection", {IDM_PASTE}, {2, 7}, "XY", "abXYhij", "XY", drive::Selection{4, 4}},
    {"ClearCutsTheWholeText", {IDM_CLEAR}, {4, 4}, ClipboardSentinel, "", Sample, drive::Selection{0, 0}},
};

class EditCommands : public testing::TestWithParam<Situation> {};

TEST_P(EditCommands, ActOnTheirTargetAndLeaveTheOtherEdit) {
    Quorvel quorvel;
    const Targets targets = GetParam().prepare(quorvel);
    // Set once and compared after each step, so a stray change shows up at the step that first
    // made it.
    if (targets.other != nullptr) {
        drive::setWindowText(targets.other, OtherSample);
    }

    for (const EditStep& step : EditSteps) {
        SCOPED_TRACE(step.name);
        // One program serves the whole table, so text, selection and clipboard are set anew for
        // each step. The selection must follow the text, because setting an edit's text resets its
        // selection.
        drive::setWindowText(targets.target, Sample);
        drive::send(targets.target, EM_SETSEL, step.selection.start, step.selection.end);
        drive::setClipboardText(step.clipboardBefore);

        for (int command : step.commands) {
            // The dialog gets the command, not the edit, so the program itself has to find the
            // target.
            drive::sendCommand(quorvel.dialog, command);
        }

        EXPECT_EQ(drive::windowText(targets.target), step.textAfter);
        EXPECT_EQ(drive::clipboardText(), step.clipboardAfter);
        if (step.selectionAfter) {
            EXPECT_EQ(drive::editSelection(targets.target), *step.selectionAfter);
        }
        EXPECT_EQ(drive::focusedWindow(quorvel.dialog), targets.target);
        if (targets.other != nullptr) {
            EXPECT_EQ(drive::windowText(targets.other), OtherSample);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, EditCommands, testing::ValuesIn(Situations), RowName());

}  // namespace
