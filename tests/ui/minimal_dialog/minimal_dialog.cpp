// A reference program for the driving library's own tests and for start-up
// comparisons with quorvel.exe.
//
// "Tick" reads the tick count, shows it in a message box ("Tick N", Yes/No)
// and writes the answer ("Yes" or "No") into the edit. The close box and
// Alt+F4 end the program with exit code 0, Esc with exit code 2 (IDCANCEL),
// so a test can tell which of them arrived.
#include <windows.h>

#include "tests/ui/minimal_dialog/minimal_dialog_ids.h"

namespace {

void onTick(HWND dialog) {
    char text[32];
    wsprintfA(text, "Tick %lu", GetTickCount());
    const int answer = MessageBoxA(dialog, text, "Minimal Dialog", MB_YESNO);
    SetDlgItemTextA(dialog, IDC_NOTE_EDIT, answer == IDYES ? "Yes" : "No");
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_TICK_BUTTON: onTick(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return static_cast<int>(DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_MINIMAL), nullptr, dialogProc, 0));
}
