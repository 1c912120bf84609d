#include "ui/help_about.h"

#include <shellapi.h>

#include "generated/build_settings.h"
#include "ui/joined_text.h"
#include "ui/program_state.h"

namespace {

constexpr char HelpFileName[] = "qvl.hlp";

// The help file lies beside the program; a bare name would be looked for in
// the working folder, which need not be the program's.
void findHelpFile(char (&path)[MAX_PATH]) {
    const DWORD length = GetModuleFileNameA(programInstance, path, MAX_PATH);
    // Keep the folder with its last backslash; a path that did not fit leaves the bare name.
    DWORD folderLength = length < MAX_PATH ? length : 0;
    while (folderLength > 0 && path[folderLength - 1] != '\\') {
        --folderLength;
    }
    joinText(path + folderLength, MAX_PATH - folderLength, {HelpFileName});
}

// Eight lines, joined by single line feeds.
void composeAboutText(char (&text)[1024]) {
    joinText(text, {
        "Quorvel  v", QuorvelVersion, ".", "\n",
        MakerNotice, "\n",
        "  ", "\n",
        "All comments, suggestions, questions send", "\n",
        "        to ", ContactAddress, "  .", "\n",
        HomepageAddress, "\n",
        " ", "\n",
        "                Do you wish go to the Homepage now?",
    });
}

}  // namespace

void showHelp(HWND dialog) {
    char path[MAX_PATH];
    findHelpFile(path);
    WinHelpA(dialog, path, HELP_CONTENTS, 0);
}

void showAbout(HWND dialog) {
    char text[1024];
    composeAboutText(text);
    if (MessageBoxA(dialog, text, "Quorvel", MB_YESNO | MB_ICONINFORMATION) == IDYES) {
        // Shown normally: a page opened for the user must be seen.
        ShellExecuteA(nullptr, nullptr, HomepageAddress, nullptr, nullptr, SW_SHOWNORMAL);
    }
}
