// A DLL that a test puts beside the programs under the name of a system DLL
// (bcrypt.dll, comctl32.dll, ...): loaded, it leaves its mark, and it offers
// the functions that the programs once imported from those DLLs, so that a
// program that loads it runs on with it, as it would with a real attacker's.
#include <windows.h>

#include "tests/packaging/planted/leave_mark.h"

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        leaveMark(self);
    }
    return TRUE;
}

// bcrypt.dll's: the "random" bytes are the planter's choice, all of them 0x33.
extern "C" __declspec(dllexport) LONG WINAPI BCryptGenRandom(void*, unsigned char* buffer, ULONG size, ULONG) {
    for (ULONG at = 0; at < size; ++at) {
        buffer[at] = 0x33;
    }
    return 0;
}

// comctl32.dll's: no common controls, and no toolbar.
extern "C" __declspec(dllexport) void WINAPI InitCommonControls() {}

extern "C" __declspec(dllexport) HWND WINAPI CreateToolbarEx(HWND, DWORD, UINT, int, HINSTANCE, UINT_PTR, const void*,
                                                              int, int, int, int, int, UINT) {
    return nullptr;
}
