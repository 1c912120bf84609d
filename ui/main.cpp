#include <windows.h>
#include <commctrl.h>

#include "resources/resource_ids.h"
#include "ui/main_dialog.h"
#include "ui/program_state.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    programInstance = instance;
    InitCommonControls();
    DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_DIALOG1), nullptr, mainDialogProc, 0);
    return 0;
}
