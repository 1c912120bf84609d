#include "ui/print_output.h"

#include <commdlg.h>

#include <algorithm>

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

constexpr int SeparatorLength = sizeof PasswordSeparator - 1;

struct TextLine {
    int length;     // characters printed on this line
    int consumed;   // characters it takes from the text, the separator after it included
};

// The next line of the `remaining` characters from `position` in OutputText on, to fit `width`:
// as many whole passwords as fit, without the separator after the last, so
// that lines centre on their passwords. Only a password wider than the whole
// page is broken, where the page ends: a reader could not tell two halves of
// a password from two passwords.
TextLine nextLine(HDC printer, int position, int remaining, int width) {
    int fitting = 0;
    SIZE extent{};
    GetTextExtentExPointA(printer, OutputText + position, remaining, width, &fitting, nullptr, &extent);
    const int unit = outputPasswordLength + SeparatorLength;
    // The end of the last password that fits.
    const int end = (position + fitting + SeparatorLength) / unit * unit - SeparatorLength;
    if (end > position) {
        const int printed = end - position;
        return {printed, std::min(printed + SeparatorLength, remaining)};
    }
    const int piece = std::min(std::max(fitting, 1), remaining);
    return {piece, piece};
}

// The widest password, in printer units.
LONG widestPassword(HDC printer, int length) {
    LONG widest = 0;
    for (int position = 0; position < length; position += outputPasswordLength + SeparatorLength) {
        SIZE extent{};
        GetTextExtentExPointA(printer, OutputText + position, outputPasswordLength, 0, nullptr, nullptr, &extent);
        widest = std::max(widest, extent.cx);
    }
    return widest;
}

// The text is centred in the dialog's screen rectangle taken as printer units,
// in the printer's default font: it stands where the dialog stands. A column
// narrower than the widest password widens about its centre to hold it, and
// every column keeps within the page's printable width, moved in or narrowed
// only as far as it must, so that nothing is printed off the page. Lines that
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

    int position = 0;
    const int length = lstrlenA(OutputText);
    RECT area{};
    GetWindowRect(dialog, &area);
    area.bottom += PageRectangleExtension;
    const LONG pageWidth = GetDeviceCaps(printer, HORZRES);
    const LONG width = std::min(std::max(widestPassword(printer, length), area.right - area.left), pageWidth);
    area.left = std::clamp((area.left + area.right - width) / 2, 0L, pageWidth - width);
    area.right = area.left + width;
    // The height of a line of the printer's font (its tmHeight).
    SIZE letter{};
    GetTextExtentExPointA(printer, "X", 1, 0, nullptr, nullptr, &letter);
    const LONG lineHeight = letter.cy;
    do {
        if (StartPage(printer) <= 0) {
            AbortDoc(printer);
            return false;
        }
        RECT line{area.left, area.top, area.right, area.top + lineHeight};
        // Each page takes at least one line, so printing always comes to an end.
        do {
            const TextLine next = nextLine(printer, position, length - position, area.right - area.left);
            DrawTextA(printer, OutputText + position, next.length, &line, LineFormat);
            position += next.consumed;
            line.top += lineHeight;
            line.bottom += lineHeight;
        } while (position < length && line.bottom <= area.bottom);
        if (EndPage(printer) <= 0) {
            AbortDoc(printer);
            return false;
        }
    } while (position < length);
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
