#include <windows.h>
#include <commctrl.h>

#include "main_dialog.h"
#include "program.h"
#include "resource_ids.h"

HINSTANCE programInstance = nullptr;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    programInstance = GetModuleHandleA(nullptr);
    InitCommonControls();
    DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_DIALOG1), nullptr, mainDialogProc, 0);
    return 0;
}
