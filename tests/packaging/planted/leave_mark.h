#pragma once

#include <windows.h>

// Leaves the file "<module's own file>.ran" beside `module`, holding the
// command line of the process it runs in: the sign that a planted file ran.
inline void leaveMark(HMODULE module) {
    char name[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameA(module, name, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    lstrcpyA(name + length, ".ran");
    const HANDLE mark = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) {
        return;
    }
    const char* commandLine = GetCommandLineA();
    DWORD written = 0;
    WriteFile(mark, commandLine, static_cast<DWORD>(lstrlenA(commandLine)), &written, nullptr);
    CloseHandle(mark);
}
