#include "print_output.h"

#include <commdlg.h>

#include "focus_after_command.h"
#include "output_text.h"
#include "program.h"

namespace {

constexpr DWORD PrintSetupFlags =
    PD_PRINTSETUP | PD_RETURNDC | PD_COLLATE | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;

// Extra room below the dialog's outline, so long results keep wrapping down the page.
constexpr LONG PageRectangleExtension = 1000;

void printPage(HWND dialog, HDC printer) {
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = "Quorvel";
    StartDocA(printer, &document);
    if (StartPage(printer) > 0) {
        // The dialog's screen rectangle, taken as printer units: the text stands
        // where the dialog stands, in the printer's default font.
        RECT area{};
        GetWindowRect(dialog, &area);
        area.bottom += PageRectangleExtension;
        DrawTextA(printer, OutputText, lstrlenA(OutputText), &area, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS);
        EndPage(printer);
    }
    EndDoc(printer);
}

}  // namespace

void printOutput(HWND dialog) {
    const HWND focusBefore = GetFocus();
    PRINTDLGA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = dialog;
    request.Flags = PrintSetupFlags;
    request.hInstance = programInstance;
    if (PrintDlgA(&request) != 0) {
        printPage(dialog, request.hDC);
        DeleteDC(request.hDC);
    }
    // The dialog hands these back even when it is cancelled.
    if (request.hDevMode != nullptr) {
        GlobalFree(request.hDevMode);
    }
    if (request.hDevNames != nullptr) {
        GlobalFree(request.hDevNames);
    }
    restoreFocusAfterCommand(focusBefore);
}
