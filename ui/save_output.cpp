#include "ui/save_output.h"

#include <commdlg.h>

#include "engine/output_text.h"
#include "ui/failure_report.h"
#include "ui/file_content.h"
#include "ui/focus_after_command.h"
#include "ui/joined_text.h"
#include "ui/program_state.h"

using namespace quorvel::engine;

namespace {

constexpr DWORD SaveFileNameSize = 256;

// Kept between saves, so each save dialog offers the name chosen last.
char SaveFileName[SaveFileNameSize];

enum class NameChoice { Chosen, Cancelled, Failed };

// Asks for the file name in the system's save dialog. The dialog works on a
// copy, since a failed dialog leaves its buffer holding something other than
// a name (the size it needed); SaveFileName changes only when a name is chosen.
NameChoice askForFileName(HWND dialog, DWORD& dialogError) {
    char name[SaveFileNameSize];
    joinText(name, {SaveFileName});
    OPENFILENAMEA request{};
    // The size without the later fields, which older systems reject.
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    request.hwndOwner = dialog;
    request.hInstance = programInstance;
    request.lpstrFilter = "Text Files\0*.txt\0All Files\0*.*\0";
    request.lpstrFile = name;
    request.nMaxFile = SaveFileNameSize;
    request.lpstrTitle = "Save File As";
    request.Flags = OFN_OVERWRITEPROMPT;
    request.lpstrDefExt = "txt";
    if (systemFunctions.getSaveFileNameA(&request) != 0) {
        joinText(SaveFileName, {name});
        return NameChoice::Chosen;
    }
    // Zero when the user cancelled.
    dialogError = systemFunctions.commDlgExtendedError();
    return dialogError == 0 ? NameChoice::Cancelled : NameChoice::Failed;
}

void reportDialogFailure(HWND dialog, DWORD dialogError) {
    if (dialogError == FNERR_BUFFERTOOSMALL) {
        reportFailure(dialog, {"The passwords were not saved: the file name is too long.\n\n"
                               "The name, with its folder, may have at most 255 characters."});
        return;
    }
    char code[16];
    wsprintfA(code, "0x%04lX", dialogError);
    reportFailure(dialog, {"The passwords were not saved: the save dialog failed (error ", code, ")."});
}

void reportWriteFailure(HWND dialog, const FileWriteResult& result) {
    const char* state = "";
    if (result.keptIn[0] != '\0') {
        state = "\n\nThe file may now hold part of them. What it held before is kept in\n";
    } else if (result.mayBeDamaged) {
        state = "\n\nThe file may now hold part of them.";
    }
    reportFailure(dialog, {"The passwords were not saved to\n", SaveFileName, "\n\n", systemReason(result.error).text,
                           state, result.keptIn});
}

}  // namespace

void saveOutput(HWND dialog) {
    const HWND focusBefore = GetFocus();
    DWORD dialogError = 0;
    switch (askForFileName(dialog, dialogError)) {
    case NameChoice::Chosen: {
        const FileWriteResult result = writeFileContent(SaveFileName, OutputText);
        if (!result.written) {
            reportWriteFailure(dialog, result);
        }
        break;
    }
    case NameChoice::Failed: reportDialogFailure(dialog, dialogError); break;
    case NameChoice::Cancelled: break;
    }
    restoreFocusAfterCommand(focusBefore);
}
