#include "ui/help_about.h"

#include <shellapi.h>

#include "generated/build_settings.h"
#include "ui/joined_text.h"
#include "ui/program_state.h"

namespace {

constexpr char HelpFileName[] = "qvl.hlp";

// The class of the help viewer's window, to which WinHelpA hands the file.
constexpr char HelpViewerClass[] = "MS_WINHELP";

// WinHelpA starts a viewer, when none runs, by the bare name "winhlp32.exe",
// and a bare name is looked for first in the starting program's own folder,
// where anyone may have put a program of that name. So the viewer is started
// here by its full name: from the Windows folder, the system folder's parent,
// where Windows keeps it, or else from the system folder, where Wine does.
// True once a viewer's window is there to take the file; the notice-only
// viewer of Windows 10 and 11 opens none.
bool helpViewerReady() {
    char systemFolder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(systemFolder, MAX_PATH);
    for (const char* folder : {"\\..", ""}) {
        if (FindWindowA(HelpViewerClass, nullptr) != nullptr) {
            return true;
        }
        if (length > 0 && length < MAX_PATH) {
            char command[MAX_PATH + 24];
            joinText(command, {"\"", systemFolder, folder, "\\winhlp32.exe\" -x"});
            // Returns once the viewer waits for messages, its window made.
            WinExec(command, SW_SHOWNORMAL);
        }
    }
    return FindWindowA(HelpViewerClass, nullptr) != nullptr;
}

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
    if (!helpViewerReady()) {
        return;
    }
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
