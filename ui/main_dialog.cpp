/*
 * Runs the main dialog: sets it up on creation, then turns each command message into a call.
 * onCommand tries the generate button first, then the Commands table, and hands whatever is left
 * to storeSettingsOption. Every handler in the table takes the dialog, so a new command needs only
 * a function of that shape and a row.
 */
#include "ui/main_dialog.h"

#include "resources/resource_ids.h"
#include "ui/help_about.h"
#include "ui/main_toolbar.h"
#include "ui/print_output.h"
#include "ui/program_state.h"
#include "ui/result_presentation.h"
#include "ui/run_generation.h"
#include "ui/save_output.h"
#include "ui/settings_options.h"

namespace {

HFONT createResultFont() {
    return CreateFontA(32, 8, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

// The result is the toolbar: non-zero lets the system focus the first tab stop.
INT_PTR onInitDialog(HWND dialog) {
    // Stored before any command can arrive, since editTarget() finds the result edit through it.
    MainDialog = dialog;
    ResultFont = createResultFont();
    SendDlgItemMessageA(dialog, IDC_RESULT_EDIT, WM_SETFONT, reinterpret_cast<WPARAM>(ResultFont), FALSE);
    return reinterpret_cast<INT_PTR>(createMainToolbar(dialog));
}

// Generation must come first, as it fills the OutputText that showOutput displays. The dialog's
// result edit is emptied even when the big-screen window will show the passwords.
void onGenerate(HWND dialog) {
    runGeneration(ResultEdit(dialog));
    showOutput(dialog);
}

void onExit(HWND dialog) {
    EndDialog(dialog, 0);
}

struct Command {
    WORD id;
    void (*handler)(HWND dialog);
};

// Matched on the whole command word, so only clicks, menu choices and toolbar
// buttons act, never other notifications.
constexpr Command Commands[] = {
    {IDM_GENERATE, onGenerate},
    {IDM_EXIT, onExit},
    {IDM_SAVE, saveOutput},
    {IDM_PRINT, printOutput},
    {IDM_UNDO, undoInTarget},
    {IDM_CUT, cutInTarget},
    {IDM_COPY, copyInTarget},
    {IDM_PASTE, pasteInTarget},
    {IDM_CLEAR, clearTarget},
    {IDM_SELECT_ALL, selectAllInTarget},
    {IDC_AUTO_COPY, toggleAutoCopy},
    {IDC_BIG_SCREEN, toggleBigScreen},
    {IDM_HELP, showHelp},
    {IDM_ABOUT, showAbout},
};

void onCommand(HWND dialog, WPARAM command) {
    // The generate button alone acts whatever its notification code.
    if (LOWORD(command) == IDC_GENERATE) {
        onGenerate(dialog);
        return;
    }
    for (const Command& entry : Commands) {
        // The notification code sits in the high word: id 5 with code 1 arrives as 0x10005, which
        // no 16-bit id equals.
        if (command == entry.id) {
            entry.handler(dialog);
            return;
        }
    }
    // Unknown commands end here harmlessly, as storeSettingsOption ignores what it does not find.
    storeSettingsOption(command);
}

}  // namespace

INT_PTR CALLBACK mainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return onInitDialog(dialog);
    case WM_COMMAND: onCommand(dialog, wParam); return TRUE;
    case WM_CLOSE:
    case WM_DESTROY: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
    }
}
