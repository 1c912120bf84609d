#include <windows.h>

#include "resources/resource_ids.h"
#include "ui/failure_report.h"
#include "ui/main_dialog.h"
#include "ui/program_state.h"
#include "ui/system_libraries.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Before any DLL is loaded: from now on none is looked for beside the
    // program, where anyone may have put one, nor elsewhere outside the
    // system folder; this holds for the DLLs that the system's own load too.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    programInstance = instance;
    if (!loadSystemFunctions()) {
        reportFailure(nullptr, {"Quorvel cannot start: the system folder lacks the common controls or dialogs."});
        return 0;
    }
    systemFunctions.initCommonControls();
    DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_DIALOG1), nullptr, mainDialogProc, 0);
    return 0;
}
