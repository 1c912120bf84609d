/*
 * Builds the main dialog's toolbar from a constant table whose rows pair a picture with the
 * command id that a click sends. The clicks reach mainDialogProc as WM_COMMAND, just as menu
 * choices do.
 */
#include "ui/main_toolbar.h"

#include <commctrl.h>
#include <iterator>

#include "resources/resource_ids.h"
#include "ui/program_state.h"

namespace {

constexpr int ToolbarImageCount = 8;
constexpr int ToolbarImageWidth = 16;
constexpr int ToolbarImageHeight = 15;

// Each value is an index into the IDB_TOOLBAR pictures, so the order here must follow the bitmap,
// and ToolbarImageCount must change with it.
enum ToolbarImage { FloppyDisk, Printer, BentArrow, Scissors, TwoPages, Clipboard, RedCross, QuestionMark };

constexpr TBBUTTON button(int image, int command) {
    return TBBUTTON{image, command, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
}

// For a separator the first field is a width, not a picture index.
constexpr TBBUTTON separator() {
    return TBBUTTON{0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0};
}

const TBBUTTON ToolbarButtons[] = {
    button(FloppyDisk, IDM_SAVE), button(Printer, IDM_PRINT), separator(),
    button(BentArrow, IDM_UNDO),  button(Scissors, IDM_CUT),  button(TwoPages, IDM_COPY),
    button(Clipboard, IDM_PASTE), button(RedCross, IDM_CLEAR), separator(),
    button(QuestionMark, IDM_HELP),
};

}  // namespace

HWND createMainToolbar(HWND dialog) {
    constexpr DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS | CCS_ADJUSTABLE;
    // Called through systemFunctions, so loadSystemFunctions() must have succeeded before.
    return systemFunctions.createToolbarEx(dialog, style, IDC_TOOLBAR, ToolbarImageCount, programInstance, IDB_TOOLBAR,
                           ToolbarButtons, static_cast<int>(std::size(ToolbarButtons)), ToolbarImageWidth,
                           ToolbarImageHeight, ToolbarImageWidth, ToolbarImageHeight, sizeof(TBBUTTON));
}
