#pragma once

#include <windows.h>

#include <initializer_list>

// Tells the user, in the program's message box owned by `owner`, that what
// they asked for did not happen; `pieces` are joined into its text. A failure
// that looked like success would leave them trusting a file, a page or a
// clipboard that does not hold their passwords.
void reportFailure(HWND owner, std::initializer_list<const char*> pieces);

// The system's words for `error`, for the text of such a report.
struct SystemReason {
    char text[512];
};
SystemReason systemReason(DWORD error);
