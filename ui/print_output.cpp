#include "ui/print_output.h"

#include <commdlg.h>

#include "engine/output_text.h"
#include "ui/failure_report.h"
#include "ui/focus_after_command.h"
#include "ui/program_state.h"

using namespace quorvel::engine;

namespace {

constexpr DWORD PrintSetupFlags =
    PD_PRINTSETUP | PD_RETURNDC | PD_COLLATE | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;

// Extra room below the dialog's outline, so long results keep wrapping down the page.
constexpr LONG PageRectangleExtension = 1000;

// One line of the page; its characters are printed as they are ("&" included).
constexpr UINT LineFormat = DT_CENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;

struct TextLine {
    int length;     // characters printed on this line
    int consumed;   // characters it takes from the text, the spaces it breaks at included
};

// The next line of `text`, broken between words to fit `width`; spaces at the
// break and at the end are not printed, so lines centre on their characters.
// A password wider than the column is broken inside rather than cut off at
// its edge: a printed password must be whole.
TextLine nextLine(HDC printer, const char* text, int length, int width) {
    int fitting = 0;
    SIZE extent{};
    GetTextExtentExPointA(printer, text, length, width, &fitting, nullptr, &extent);
    int consumed = length;
    if (fitting < length) {
        int breakAt = fitting;
        while (breakAt > 0 && text[breakAt] != ' ') {
            --breakAt;
        }
        if (breakAt == 0) {
            const int piece = fitting > 0 ? fitting : 1;
            return {piece, piece};
        }
        consumed = breakAt;
        while (consumed < length && text[consumed] == ' ') {
            ++consumed;
        }
    }
    int printed = consumed;
    while (printed > 0 && text[printed - 1] == ' ') {
        --printed;
    }
    return {printed, consumed};
}

// The text is centred in the dialog's screen rectangle taken as printer units,
// in the printer's default font: it stands where the dialog stands. Lines that
// do not fit continue on the next page, in the same place, rather than being
// lost below it; an empty text still gives its one page. False, with the
// document abandoned, as soon as the printer refuses a step.
bool printPages(HWND dialog, HDC printer) {
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = "Quorvel";
    if (StartDocA(printer, &document) <= 0) {
        return false;
    }

    RECT area{};
    GetWindowRect(dialog, &area);
    area.bottom += PageRectangleExtension;
    TEXTMETRICA font{};
    GetTextMetricsA(printer, &font);
    const LONG lineHeight = font.tmHeight;

    const char* rest = OutputText;
    int restLength = lstrlenA(OutputText);
    do {
        if (StartPage(printer) <= 0) {
            AbortDoc(printer);
            return false;
        }
        RECT line{area.left, area.top, area.right, area.top + lineHeight};
        // Each page takes at least one line, so printing always comes to an end.
        do {
            const TextLine next = nextLine(printer, rest, restLength, area.right - area.left);
            DrawTextA(printer, rest, next.length, &line, LineFormat);
            rest += next.consumed;
            restLength -= next.consumed;
            line.top += lineHeight;
            line.bottom += lineHeight;
        } while (restLength > 0 && line.bottom <= area.bottom);
        if (EndPage(printer) <= 0) {
            AbortDoc(printer);
            return false;
        }
    } while (restLength > 0);
    return EndDoc(printer) > 0;
}

// A print that stopped part-way must not pass for one that worked. The
// system's error code says little here (Wine gives "invalid handle" for a
// printer that refuses the job), so the text names none.
void reportPrintFailure(HWND dialog) {
    reportFailure(dialog, {"Printing failed: the passwords were not printed, or not all of them.\n\n"
                           "Check the printer, then print again."});
}

}  // namespace

void printOutput(HWND dialog) {
    const HWND focusBefore = GetFocus();
    PRINTDLGA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = dialog;
    request.Flags = PrintSetupFlags;
    request.hInstance = programInstance;
    if (systemFunctions.printDlgA(&request) != 0) {
        const bool printed = printPages(dialog, request.hDC);
        DeleteDC(request.hDC);
        if (!printed) {
            reportPrintFailure(dialog);
        }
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
