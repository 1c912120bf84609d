#include <windows.h>
#include <commctrl.h>

#include "main_dialog.h"
#include "program_state.h"
#include "resource_ids.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    programInstance = instance;
    InitCommonControls();
    DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_DIALOG1), nullptr, mainDialogProc, 0);
    return 0;
}
