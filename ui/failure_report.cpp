/*
 * Shows failure messages to the user and looks up the system's text for error codes.
 */
#include "ui/failure_report.h"

#include "ui/joined_text.h"

void reportFailure(HWND owner, std::initializer_list<const char*> pieces) {
    char text[1024];
    joinText(text, pieces);
    MessageBoxA(owner, text, "Quorvel", MB_OK | MB_ICONERROR);
}

SystemReason systemReason(DWORD error) {
    SystemReason reason{};
    // Inserts are ignored because no arguments are passed for placeholders such as %1.
    if (error == ERROR_SUCCESS
        || FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason.text,
                          sizeof reason.text, nullptr)
               == 0) {
        joinText(reason.text, {"The system gave no reason."});
    }
    return reason;
}
