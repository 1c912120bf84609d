// The toolbar along the top of the main dialog: its ten buttons, and that
// clicking them with the mouse sends their commands.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "resources/resource_ids.h"
#include "tests/ui/main_dialog/clipboard_sentinel.h"
#include "tests/ui/quorvel/quorvel.h"

namespace {

struct ToolbarButton {
    int image;
    int command;
    BYTE style;
};

constexpr BYTE Separator = BTNS_SEP;
constexpr BYTE Button = BTNS_BUTTON;

// Images in the strip's order: floppy disk, printer, bent arrow, scissors,
// two pages, clipboard, red cross, question mark.
const ToolbarButton ToolbarButtons[] = {
    {0, IDM_SAVE, Button},  {1, IDM_PRINT, Button}, {0, 0, Separator},     {2, IDM_UNDO, Button},
    {3, IDM_CUT, Button},   {4, IDM_COPY, Button},  {5, IDM_PASTE, Button}, {6, IDM_CLEAR, Button},
    {0, 0, Separator},      {7, IDM_HELP, Button},
};

HWND toolbarOf(const Quorvel& quorvel) {
    return quorvel.toolbar();
}

TEST(Toolbar, HasTheTenButtonsWithTheirImagesAndCommands) {
    Quorvel quorvel;
    const HWND toolbar = toolbarOf(quorvel);

    ASSERT_EQ(drive::send(toolbar, TB_BUTTONCOUNT, 0, 0), 10);
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE(testing::Message() << "position " << index + 1);
        const ToolbarButton& expected = ToolbarButtons[index];
        TBBUTTON button{};
        ASSERT_TRUE(drive::sendWithStructure(toolbar, TB_GETBUTTON, index, button));
        EXPECT_EQ(button.fsStyle, expected.style);
        EXPECT_EQ(button.fsState & TBSTATE_ENABLED, TBSTATE_ENABLED);
        if (expected.style == Button) {
            EXPECT_EQ(button.iBitmap, expected.image);
            EXPECT_EQ(button.idCommand, expected.command);
            EXPECT_EQ(drive::send(toolbar, TB_COMMANDTOINDEX, expected.command, 0), index);
        }
    }
    EXPECT_EQ(drive::send(toolbar, TB_COMMANDTOINDEX, IDM_SELECT_ALL, 0), -1);
}

// Clicks the toolbar's button for `command`: the mouse's messages, at its middle.
void clickToolbarButton(const Quorvel& quorvel, int command) {
    drive::postClickAt(toolbarOf(quorvel), quorvel.toolbarButtonMiddle(command));
}

// One click per edit button, each on the result of the one before. Save,
// print and help open boxes of their own and are tested with them.
TEST(Toolbar, ItsEditButtonsActOnTheResult) {
    Quorvel quorvel;
    const HWND resultEdit = quorvel.resultEdit();
    quorvel.generate();
    const std::string shown = quorvel.resultText();
    drive::setClipboardText(ClipboardSentinel);

    clickToolbarButton(quorvel, IDM_CLEAR);
    drive::waitForText(resultEdit, "");
    EXPECT_EQ(drive::clipboardText(), shown);

    clickToolbarButton(quorvel, IDM_UNDO);
    drive::waitForText(resultEdit, shown);

    drive::setClipboardText(ClipboardSentinel);
    drive::send(resultEdit, EM_SETSEL, 0, 4);
    clickToolbarButton(quorvel, IDM_COPY);
    drive::waitUntil([&] { return drive::clipboardText() == shown.substr(0, 4); }, "the copy on the clipboard");

    clickToolbarButton(quorvel, IDM_CUT);
    drive::waitForText(resultEdit, shown.substr(4));

    drive::setClipboardText("XY");
    drive::send(resultEdit, EM_SETSEL, 0, 0);
    clickToolbarButton(quorvel, IDM_PASTE);
    drive::waitForText(resultEdit, "XY" + shown.substr(4));
}

}  // namespace
